#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sky {

// A mode's progress bar: the mode's Next Level count out of 40.
class LevelFiller : public Component {
    SKY_COMPONENT(LevelFiller)
public:
    static void Reflect(ClassBuilder<LevelFiller>& c);

    static constexpr int kFullBar = 40;

    Ref<Image> Filler;
    Ref<Text> Percent;
    std::string MapNo = "Env_1";

    void OnEnable() override;

    // The bar's read-out for a stored count: "0%" below 2, else the share of 40 in whole percent.
    static std::string PercentText(int value);
};

}  // namespace sky
