#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace sky {

// Moves the throttle slider it sits on by the "Throttle" axis (R/F, PageUp/PageDown,
// the triggers), as a hand on the lever would: the slider's own change actions run,
// so every aircraft reads the keys exactly as it reads a drag. Only while the slider
// is live and interactable, and on game time, so a paused game's lever stays put.
class ThrottleLever : public Component {
    SKY_COMPONENT(ThrottleLever)
public:
    static void Reflect(ClassBuilder<ThrottleLever>& c);

    std::string axis = "Throttle";
    float fullTravelSeconds = 2.0f;  // held all the way, from closed to open

    void Update() override;
};

}  // namespace sky
