/*
 * Turns a needle to match the number its HudReadout last showed, already scaled to the player's
 * unit. LateUpdate reads that number and NeedleAngle maps it onto the arc.
 */
#include "game/level/HudDial.h"

#include <algorithm>
#include <cmath>

#include "game/level/HudReadout.h"

namespace sky {

void HudDial::Reflect(ClassBuilder<HudDial>& c) {
    c.Field("readout", &HudDial::readout);
    c.Field("needle", &HudDial::needle);
    c.Field("low", &HudDial::low);
    c.Field("high", &HudDial::high);
    c.Field("lowAngle", &HudDial::lowAngle);
    c.Field("highAngle", &HudDial::highAngle);
    c.Field("wraps", &HudDial::wraps);
}

float HudDial::NeedleAngle(float value, float low, float high, float lowAngle, float highAngle, bool wraps) {
    const float span = high - low;
    // A zero-width scale would divide by zero; it rests at the low end, as does NaN.
    if (!(std::fabs(span) > 0.0f) || value != value) return lowAngle;
    float t = (value - low) / span;
    // On a 0 to 360 compass, -90 gives -0.25, which wraps to 0.75.
    t = wraps ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    return lowAngle + (highAngle - lowAngle) * t;
}

void HudDial::LateUpdate() {
    if (!readout || !needle) return;
    const float value = static_cast<float>(readout->shownValue);
    needle->transform().SetLocalEulerAngles({0.0f, 0.0f, NeedleAngle(value, low, high, lowAngle, highAngle, wraps)});
}

}  // namespace sky
