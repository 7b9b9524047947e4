/*
 * Polls the level's checkpoint counter each frame and restarts one age whenever the count has
 * grown; the popup and the flash are both drawn from that age alone.
 */
#include "game/level/PassReaction.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/level/UIManager.h"

namespace sky {

void PassReaction::Reflect(ClassBuilder<PassReaction>& c) {
    c.Field("ui", &PassReaction::ui);
    c.Field("popup", &PassReaction::popup);
    c.Field("flash", &PassReaction::flash);
    c.Field("shownCount", &PassReaction::shownCount);
    c.Field("age", &PassReaction::age);
}

void PassReaction::Start() {
    // Adopts the count as it stands, so what was counted before this point raises no popup.
    if (ui) shownCount = ui->checkpointCounter;
    if (popup) popup->gameObject().SetActive(false);
    if (flash) flash->gameObject().SetActive(false);
}

void PassReaction::Update() {
    if (!ui) return;
    if (ui->checkpointCounter > shownCount) {
        const int gained = ui->checkpointCounter - shownCount;
        if (popup) popup->text = "+" + std::to_string(gained);
        age = 0.0f;
    }
    shownCount = ui->checkpointCounter;  // a new level starts again from 0
    age += engine().time().unscaledDeltaTime();
    if (popup) {
        const bool show = age < kPopupSeconds;
        popup->gameObject().SetActive(show);
        const float t = std::min(age / kPopupSeconds, 1.0f);
        // Fades slowly at first: halfway, at 0.6 s, t is 0.5, so alpha is still 0.75 while the
        // text has risen 30 of its 60 units.
        popup->color.a = 1.0f - t * t;
        if (auto* rect = popup->gameObject().GetComponent<RectTransform>()) rect->anchoredPosition.y = 60.0f * t;
    }
    if (flash) {
        const bool show = age < kFlashSeconds;
        flash->gameObject().SetActive(show);
        flash->color.a = kFlashAlpha * (1.0f - std::min(age / kFlashSeconds, 1.0f));
    }
}

}  // namespace sky
