#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// A key for a screen's buttons ("Cancel": Esc or Start pauses and resumes;
// "Submit": Enter or A takes a dialog's OK): presses the screen's own button for
// the first of `actions` that has a live, interactable one (a pause screen's Resume
// before the play screen's Pause), so the key does exactly what a tap would.
class ButtonShortcut : public Component {
    SKY_COMPONENT(ButtonShortcut)
public:
    static void Reflect(ClassBuilder<ButtonShortcut>& c);

    std::string inputButton = "Cancel";
    std::vector<std::string> actions;
    // Only the buttons under this object count (a panel's own CLOSE, not another
    // panel's button bound to the same action).
    bool ownButtonsOnly = false;

    void Update() override;
};

}  // namespace sky
