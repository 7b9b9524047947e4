#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// Shows the first three ring groups of a mission when the mission starts.
class MissionRingsopen : public Component {
    SKY_COMPONENT(MissionRingsopen)
public:
    static void Reflect(ClassBuilder<MissionRingsopen>& c);

    std::vector<Ref<GameObject>> MissionRingstoShow;

    void Start() override;
};

}  // namespace sky
