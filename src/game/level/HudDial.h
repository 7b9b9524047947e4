#pragma once

#include "engine/core/Engine.h"

namespace sky {

class HudReadout;

// A dial's needle over its read-out's number: the cockpit's own needles keep their
// rules (the speed needle reads the throttle lever), this one shows what its caption
// says. Angles are the UI's turns, counterclockwise for positive degrees, 0 pointing up.
class HudDial : public Component {
    SKY_COMPONENT(HudDial)
public:
    static void Reflect(ClassBuilder<HudDial>& c);

    Ref<HudReadout> readout;
    Ref<GameObject> needle;
    float low = 0.0f;
    float high = 1.0f;
    float lowAngle = 135.0f;    // lower left
    float highAngle = -135.0f;  // lower right, clockwise over the top
    bool wraps = false;         // a compass: the value goes round, the needle with it

    // The needle's angle for a value: pinned at the ends of the scale, or round and
    // round for a dial that wraps.
    static float NeedleAngle(float value, float low, float high, float lowAngle, float highAngle, bool wraps);

    void LateUpdate() override;
};

}  // namespace sky
