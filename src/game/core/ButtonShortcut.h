#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sky {

class Button;

// A key for a screen's buttons ("Cancel": Esc or Start pauses and resumes;
// "Submit": Enter or A takes a dialog's OK): presses the screen's own button for
// the first of `actions` that has a live, interactable one (a pause screen's Resume
// before the play screen's Pause), so the key does exactly what a tap would. A press
// that clicks a button is used up: no other shortcut acts on it in the same frame.
class ButtonShortcut : public Component {
    SKY_COMPONENT(ButtonShortcut)
public:
    static void Reflect(ClassBuilder<ButtonShortcut>& c);

    std::string inputButton = "Cancel";
    std::vector<std::string> actions;
    // Only the buttons under this object count (a panel's own CLOSE, not another
    // panel's button bound to the same action).
    bool ownButtonsOnly = false;
    // Only a button a tap could reach counts: not one lying under a dialog or its
    // dimmed backdrop (the play screen's pause under a mission briefing).
    bool reachableOnly = false;
    // A "Cancel" shortcut also answers the gamepad's B ("Back"), with these actions
    // (empty: `actions`): a shortcut that also opens something (the play screen's
    // pause) lists only its ways back here, so B, the air brakes in flight, never pauses.
    std::vector<std::string> backActions;

    void Update() override;

private:
    bool Reachable(const Button& button) const;
    // Clicks the screen's own button for the first of `list` that has one; true when one did.
    bool Press(const std::vector<std::string>& list, const std::string& input);
};

}  // namespace sky
