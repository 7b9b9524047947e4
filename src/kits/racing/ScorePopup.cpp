/*
 * Shows one label that rises and fades after each Show(), which restarts the timer, so a new score
 * replaces the one on screen. Awake stores the label's resting place, and every frame's position
 * is worked out from it, so repeated pop-ups don't drift.
 */
#include "kits/racing/ScorePopup.h"

#include <string>

#include "engine/ui/RectTransform.h"

namespace sky {

void ScorePopup::Reflect(ClassBuilder<ScorePopup>& c) {
    c.Field("label", &ScorePopup::label);
    c.Field("lastShown", &ScorePopup::lastShown);
    c.Action("Show", &ScorePopup::Show);
}

void ScorePopup::Awake() {
    Current = this;
    if (label) {
        if (auto* rect = label->gameObject().GetComponent<RectTransform>()) home_ = rect->anchoredPosition;
        label->gameObject().SetActive(false);
    }
}

void ScorePopup::OnDestroy() {
    if (Current.Get() == this) Current = nullptr;
}

void ScorePopup::Show(int points) {
    lastShown = points;
    left_ = showFor;
    if (!label) return;
    label->text = "+" + std::to_string(points);
    label->gameObject().SetActive(true);
}

void ScorePopup::Update() {
    if (left_ <= 0.0f || !label) return;
    left_ -= engine().time().deltaTime();
    // Runs from 0 to 1, clamped when the last frame overshoots. Halfway, the default label is 60
    // units up with alpha 0.75.
    const float t = 1.0f - std::max(0.0f, left_) / showFor;
    if (auto* rect = label->gameObject().GetComponent<RectTransform>())
        rect->anchoredPosition = home_ + Vec2(0.0f, rise * t);
    label->color.a = 1.0f - t * t;
    if (left_ <= 0.0f) label->gameObject().SetActive(false);
}

}  // namespace sky
