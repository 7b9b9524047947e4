/*
 * Shows one panel for two kinds of message: a pending notice goes first, and a failure reported by
 * the preferences store is looked at in a later frame. Update compares the store's failure count
 * with the last one told, so a panel the player closed stays closed until that count changes.
 */
#include "game/core/SaveFailureNotice.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/OneAcrossScenes.h"

namespace sky {

void SaveFailureNotice::Reflect(ClassBuilder<SaveFailureNotice>& c) {
    c.Action("CloseNotice", &SaveFailureNotice::CloseNotice);
    c.Field("NoticePanel", &SaveFailureNotice::NoticePanel);
    c.Field("MessageText", &SaveFailureNotice::MessageText);
}

void SaveFailureNotice::Awake() { duplicate_ = !KeepOneAcrossScenes(*this, Instance, NoticePanel); }

void SaveFailureNotice::Update() {
    if (duplicate_ || !NoticePanel) return;
    if (!PendingNotice.empty()) {
        if (MessageText) MessageText->text = PendingNotice;
        NoticePanel->SetActive(true);
        PendingNotice.clear();
        return;
    }
    const PreferencesStore& prefs = engine().prefs();
    // A count still at 0 means no failure was told, so a pending notice on the panel is not hidden
    // here.
    if (prefs.SaveFailure().empty()) {
        // Saving works again: what the notice says no longer holds.
        if (shownFailures_ > 0 && NoticePanel->activeSelf()) NoticePanel->SetActive(false);
        return;
    }
    if (prefs.SaveFailureCount() == shownFailures_) return;
    shownFailures_ = prefs.SaveFailureCount();
    if (MessageText) MessageText->text = std::string(kPrefix) + prefs.SaveFailure();
    NoticePanel->SetActive(true);
}

void SaveFailureNotice::CloseNotice() {
    if (NoticePanel) NoticePanel->SetActive(false);
}

void SaveFailureNotice::OnDestroy() {
    // A duplicate that goes away must leave the kept object's Instance alone.
    if (Instance.Get() == this) Instance = nullptr;
}

}  // namespace sky
