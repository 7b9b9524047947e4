#pragma once

#include "engine/core/Engine.h"

namespace sky {

// The pilot on foot in the open world: the stick's axes ("Vertical" forward and
// back, "Horizontal" turning) walk it over the airfield, from the keys, a gamepad's
// stick or the on-screen stick alike. It keeps its height; game time moves it.
class PilotWalk : public Component {
    SKY_COMPONENT(PilotWalk)
public:
    static void Reflect(ClassBuilder<PilotWalk>& c);

    float walkSpeed = 7.0f;    // metres a second at full stick
    float turnSpeed = 100.0f;  // degrees a second at full stick

    void Update() override;
};

}  // namespace sky
