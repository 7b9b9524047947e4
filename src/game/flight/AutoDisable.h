#pragma once

#include "engine/core/Engine.h"

namespace sky {

// An effect that goes by itself: every time it is switched on it hides its object
// TimeToDisable seconds of game time later.
class AutoDisable : public Component {
    SKY_COMPONENT(AutoDisable)
public:
    static void Reflect(ClassBuilder<AutoDisable>& c);

    float TimeToDisable = 4.0f;

    void OnEnable() override;
    void Disable();
};

}  // namespace sky
