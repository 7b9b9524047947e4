#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

// A talent's level label: "Level: " and the stored level, when it first shows.
class CheckLevelNo : public Component {
    SKY_COMPONENT(CheckLevelNo)
public:
    static void Reflect(ClassBuilder<CheckLevelNo>& c);

    int levelNo = 0;
    Ref<Text> levelText;

    void Start() override;
};

}  // namespace sky
