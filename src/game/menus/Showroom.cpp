/*
 * Stateless helpers for the showroom screens: checked lookups in a list of plane models, label and
 * button writes that tolerate a missing widget, and the sale of plans. Balance and ownership are
 * read from the preferences on each call. BuyPlan and RestorePlanLocks both finish in
 * ShowPlanOwned, so a plan looks the same just bought as on a later visit.
 */
#include "game/menus/Showroom.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"

namespace sky::showroom {

// Null also when the model carries no PlaneStats, so one check by the caller covers every case.
PlaneStats* PlaneData(const std::vector<Ref<GameObject>>& planes, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= planes.size()) return nullptr;
    GameObject* model = planes[static_cast<std::size_t>(i)].Get();
    return model ? model->GetComponent<PlaneStats>() : nullptr;
}

bool IsPlaneIndex(Engine& engine, std::string_view screen, const std::vector<Ref<GameObject>>& planes, int i) {
    if (i >= 0 && static_cast<std::size_t>(i) < planes.size()) return true;
    engine.log().Error(std::string(screen) + ": no plane " + std::to_string(i) + " (the showroom has " +
                       std::to_string(planes.size()) + ")");
    return false;
}

void ShowOnly(const std::vector<Ref<GameObject>>& planes, int i) {
    for (std::size_t n = 0; n < planes.size(); ++n) {
        if (GameObject* model = planes[n].Get()) model->SetActive(static_cast<int>(n) == i);
    }
}

// Takes the parent of the first live model that has one; the remaining models are not compared
// with it.
GameObject* ModelsParent(const std::vector<Ref<GameObject>>& planes) {
    for (const Ref<GameObject>& model : planes) {
        if (model && model->transform().parent()) return &model->transform().parent()->gameObject();
    }
    return nullptr;
}

void ShowPoints(Engine& engine, const Ref<Text>& currentPoints, const Ref<Text>& price, int planeCount,
                int planePrice) {
    PreferencesStore& prefs = engine.prefs();
    SetText(currentPoints, "Hours Earned: " + std::to_string(prefs.GetInt(keys::kPoints, 0)));
    // Any non-zero value counts as owned. Otherwise planePrice is printed as given, so the caller
    // must keep it in step with planeCount.
    if (prefs.GetInt(keys::Plane(planeCount), 0) != 0) {
        SetActive(price, false);
    } else {
        SetActive(price, true);
        SetText(price, "Hours: " + std::to_string(planePrice));
    }
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}
void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

namespace {

// A bought plan's lock goes, and its button reads OWNED where it showed the price,
// so the player sees what the hours bought and that it is not for sale again.
void ShowPlanOwned(const Ref<GameObject>& lock) {
    SetActive(lock, false);
    const Transform* button = lock ? lock->transform().parent() : nullptr;
    Text* label = nullptr;
    // Looks only at direct children of the lock's parent and stops at the first one with a Text.
    for (int i = 0; button && !label && i < button->childCount(); ++i) {
        label = button->GetChild(i)->gameObject().GetComponent<Text>();
    }
    if (!label) return;
    const std::size_t line = label->text.find('\n');
    // Keeps the first line only: "Plan A\n50" becomes "Plan A\nOWNED", and a second pass yields
    // the same text.
    label->text = (line == std::string::npos ? label->text : label->text.substr(0, line)) + "\nOWNED";
}

}  // namespace

// False means either already bought or purchase refused; the lock and label are then untouched.
bool BuyPlan(Engine& engine, int price, const Ref<GameObject>& lock, const std::string& boughtKey) {
    PreferencesStore& prefs = engine.prefs();
    if (prefs.GetInt(boughtKey, 0) != 0) return false;
    if (!TryPurchase(prefs, price, boughtKey)) return false;
    ShowPlanOwned(lock);
    return true;
}

void RestorePlanLocks(Engine& engine, const std::vector<Ref<GameObject>>& locks, std::string (*boughtKey)(int plan)) {
    for (std::size_t i = 0; i < locks.size(); ++i) {
        if (engine.prefs().GetInt(boughtKey(static_cast<int>(i) + 1), 0) != 0) ShowPlanOwned(locks[i]);
    }
}

}  // namespace sky::showroom
