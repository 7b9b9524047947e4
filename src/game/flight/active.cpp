/*
 * Keeps the button's active state opposite to the spinner's; an unset Spin counts as gone, so the
 * button shows.
 */
#include "game/flight/active.h"

namespace sky {

void active::Reflect(ClassBuilder<active>& c) {
    c.Field("NextButton", &active::NextButton);
    c.Field("Spin", &active::Spin);
}

void active::Update() {
    if (!NextButton) return;
    const bool spinning = Spin && Spin->activeSelf();
    // Equal states mean the button is out of step, so SetActive runs only on a change.
    if (NextButton->activeSelf() == spinning) NextButton->SetActive(!spinning);
}

}  // namespace sky
