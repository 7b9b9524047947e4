/*
 * Turns a key or pad press into a click on at most one UI button. Update settles which input fired
 * and which action list answers it; Press walks that list in order and clicks the first button
 * that passes the filters, then stops.
 */
#include "game/core/ButtonShortcut.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "kits/ads/AdsManager.h"

namespace sky {

void ButtonShortcut::Reflect(ClassBuilder<ButtonShortcut>& c) {
    c.Field("inputButton", &ButtonShortcut::inputButton);
    c.Field("actions", &ButtonShortcut::actions);
    c.Field("ownButtonsOnly", &ButtonShortcut::ownButtonsOnly);
    c.Field("reachableOnly", &ButtonShortcut::reachableOnly);
    c.Field("backActions", &ButtonShortcut::backActions);
}

// Collects the whole UI afresh on each call, without a screen size, so canvases count at their
// reference resolution. A button with no node in that list is unreachable.
bool ButtonShortcut::Reachable(const Button& button) const {
    const std::vector<ui::UiNode> nodes = ui::CollectUi(engine());
    const ui::UiNode* own = ui::FindNode(nodes, button.gameObject());
    return own && ui::CheckReach(nodes, *own, button).reach == ui::Reach::Pressable;
}

void ButtonShortcut::Update() {
    Input& input = engine().input();
    const bool pressed = input.GetButtonDown(inputButton);
    // When both inputs go down in one frame, inputButton wins and backActions is not consulted.
    const bool back = !pressed && inputButton == "Cancel" && input.GetButtonDown("Back");
    if (!pressed && !back) return;
    // A full-screen ad takes the keys while it is up (and in the frame it closes).
    if (const AdsManager* ads = AdsManager::Of(engine()); ads && ads->CoversScreen()) return;
    if (pressed) {
        Press(actions, inputButton);
    } else {
        Press(backActions.empty() ? actions : backActions, "Back");
    }
}

bool ButtonShortcut::Press(const std::vector<std::string>& list, const std::string& input) {
    for (const std::string& action : list) {
        Button* target = nullptr;
        engine().VisitComponents([&](Component& c) {
            auto* button = dynamic_cast<Button*>(&c);
            // The visit runs on after a match, so !target keeps the first one found. Reachable
            // stands last because it rebuilds the UI list.
            if (!target && button && button->IsLive() && button->interactable && button->IsBoundTo(action) &&
                (!ownButtonsOnly || button->transform().IsChildOf(transform())) &&
                (!reachableOnly || Reachable(*button))) {
                target = button;
            }
        });
        if (target) {
            engine().input().UseButtonDown(input);
            target->Click();
            return true;
        }
    }
    return false;
}

}  // namespace sky
