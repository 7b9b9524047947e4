/*
 * Searches the engine's components for each action name in turn when the input button goes down,
 * and clicks the first match that is live and interactable.
 */
#include "game/core/CancelShortcut.h"

#include "engine/ui/Button.h"

namespace sky {

void CancelShortcut::Reflect(ClassBuilder<CancelShortcut>& c) {
    c.Field("inputButton", &CancelShortcut::inputButton);
    c.Field("actions", &CancelShortcut::actions);
}

void CancelShortcut::Update() {
    if (!engine().input().GetButtonDown(inputButton)) return;
    for (const std::string& action : actions) {
        Button* target = nullptr;
        engine().VisitComponents([&](Component& c) {
            auto* button = dynamic_cast<Button*>(&c);
            if (!target && button && button->IsLive() && button->interactable && button->IsBoundTo(action)) {
                target = button;
            }
        });
        if (target) {
            target->Click();
            // One press gives one click: later actions are tried only when the earlier ones found
            // no button.
            return;
        }
    }
}

}  // namespace sky
