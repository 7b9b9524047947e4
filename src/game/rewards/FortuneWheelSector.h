#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Text.h"

namespace sky {

// One sector of the fortune wheel, on the sector's own object: its weight in the
// draw, the value printed on it and what runs when it wins.
class FortuneWheelSector : public Component {
    SKY_COMPONENT(FortuneWheelSector)
public:
    static void Reflect(ClassBuilder<FortuneWheelSector>& c);

    Ref<Text> ValueTextObject;
    int RewardValue = 100;
    int Probability = 100;  // 0..100
    std::vector<ActionBinding> RewardCallback;
};

}  // namespace sky
