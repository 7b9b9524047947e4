/*
 * Polls one input button each frame and turns its press into a click on the first usable button
 * bound to one of the listed actions, unless an ad covers the screen.
 */
#include "game/core/ButtonShortcut.h"

#include "engine/ui/Button.h"
#include "kits/ads/AdsManager.h"

namespace sky {

void ButtonShortcut::Reflect(ClassBuilder<ButtonShortcut>& c) {
    c.Field("inputButton", &ButtonShortcut::inputButton);
    c.Field("actions", &ButtonShortcut::actions);
}

void ButtonShortcut::Update() {
    if (!engine().input().GetButtonDown(inputButton)) return;
    // A full-screen ad takes the keys while it is up (and in the frame it closes).
    if (const AdsManager* ads = AdsManager::Of(engine()); ads && ads->CoversScreen()) return;
    for (const std::string& action : actions) {
        Button* target = nullptr;
        engine().VisitComponents([&](Component& c) {
            auto* button = dynamic_cast<Button*>(&c);
            if (!target && button && button->IsLive() && button->interactable && button->IsBoundTo(action)) {
                target = button;
            }
        });
        // The click waits until the visit is over, so nothing it sets off runs while the
        // components are being walked.
        if (target) {
            target->Click();
            return;
        }
    }
}

}  // namespace sky
