/*
 * Switches a buy button off as it is enabled if the stored flag of its mode or environment is 1;
 * isMode picks which of the two keys is read.
 */
#include "game/racing/CheckButtonStatus.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void CheckButtonStatus::Reflect(ClassBuilder<CheckButtonStatus>& c) {
    c.Field("index_", &CheckButtonStatus::index_);
    c.Field("isMode", &CheckButtonStatus::isMode);
    c.Action("CheckStatus", &CheckButtonStatus::CheckStatus);
    c.Action("CheckEnvStatus", &CheckButtonStatus::CheckEnvStatus);
}

void CheckButtonStatus::Awake() { instance = this; }

void CheckButtonStatus::OnDestroy() {
    // Another instance may have taken the slot since, so only the one it holds clears it.
    if (instance.Get() == this) instance = nullptr;
}

void CheckButtonStatus::OnEnable() {
    if (isMode) {
        CheckStatus();
    } else {
        CheckEnvStatus();
    }
}

void CheckButtonStatus::CheckStatus() {
    if (isMode && engine().prefs().GetInt(keys::ModeHR(index_)) == 1) gameObject().SetActive(false);
}

void CheckButtonStatus::CheckEnvStatus() {
    if (!isMode && engine().prefs().GetInt(keys::EnvHR(index_)) == 1) gameObject().SetActive(false);
}

}  // namespace sky
