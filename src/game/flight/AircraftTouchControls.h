#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Offers the touch controls the active aircraft's controller reads, and no dead
// ones: the tilt, stick and recentre buttons steer only the arcade controller, the
// air brakes exist only on the aerodynamic one; the pilot on foot gets neither.
class AircraftTouchControls : public Component {
    SKY_COMPONENT(AircraftTouchControls)
public:
    static void Reflect(ClassBuilder<AircraftTouchControls>& c);

    Ref<GameObject> arcadeControls;
    Ref<GameObject> aerodynamicControls;

    void Update() override;
};

}  // namespace sky
