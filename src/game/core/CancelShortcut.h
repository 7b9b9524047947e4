#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// Esc on a keyboard, Start on a gamepad: presses the screen's own button for the
// first of `actions` that has a live, interactable one (a pause screen's Resume
// before the play screen's Pause), so the key does exactly what a tap would.
class CancelShortcut : public Component {
    SKY_COMPONENT(CancelShortcut)
public:
    static void Reflect(ClassBuilder<CancelShortcut>& c);

    std::string inputButton = "Cancel";
    std::vector<std::string> actions;

    void Update() override;
};

}  // namespace sky
