/*
 * Each frame the axis value becomes a share of the slider's travel, added to its normalized
 * position.
 */
#include "game/flight/ThrottleLever.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"

namespace sky {

void ThrottleLever::Reflect(ClassBuilder<ThrottleLever>& c) {
    c.Field("axis", &ThrottleLever::axis);
    c.Field("fullTravelSeconds", &ThrottleLever::fullTravelSeconds);
}

void ThrottleLever::Update() {
    const float push = engine().input().GetAxis(axis);
    Slider* slider = gameObject().GetComponent<Slider>();
    // Written as a negated comparison so that a NaN travel time is refused along with zero and
    // negative ones.
    if (push == 0.0f || !slider || !slider->IsInteractable() || !(fullTravelSeconds > 0.0f)) return;
    // Full push over 2 s with a 0.02 s frame gives a step of 0.01.
    const float step = push * engine().time().deltaTime() / fullTravelSeconds;
    if (step != 0.0f) slider->SetNormalizedValue(slider->normalizedValue() + step);
}

}  // namespace sky
