#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Nose-wheel steering: near the ground the stick's sideways axis yaws the aircraft.
class AircraftMovementOnGround : public Component {
    SKY_COMPONENT(AircraftMovementOnGround)
public:
    static void Reflect(ClassBuilder<AircraftMovementOnGround>& c);

    static constexpr float kGroundHeight = 8.0f;

    void FixedUpdate() override;
};

}  // namespace sky
