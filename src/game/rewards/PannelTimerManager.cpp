/*
 * Shows a timed panel from one endless coroutine, Cycle: wait, show the current item, wait for the
 * panel to close, then step trackIndex and save it. Update watches the failure panels, stops the
 * coroutine when one appears and starts it afresh when they are gone. isWaiting links Cycle to the
 * action button, whose click counts while it is false. Start must load trackIndex before the cycle
 * begins, since Cycle uses it without a range check.
 */
#include "game/rewards/PannelTimerManager.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "kits/ads/AdsManager.h"

namespace sky {

void PannelTimerManager::Reflect(ClassBuilder<PannelTimerManager>& c) {
    c.Action("OnButtonClick", &PannelTimerManager::OnButtonClick);
    c.Action("ClosePannel", &PannelTimerManager::ClosePannel);
    c.Action("LoadTrackIndex", &PannelTimerManager::LoadTrackIndex);
    c.Action("SaveTrackIndex", &PannelTimerManager::SaveTrackIndex);
    c.Action("ResetSavedData", &PannelTimerManager::ResetSavedData);
    c.Action("ShowAd", &PannelTimerManager::ShowAd);
    c.Action("Volume", &PannelTimerManager::Volume);
    c.Field("Pannel", &PannelTimerManager::Pannel);
    c.Field("FailPannel", &PannelTimerManager::FailPannel);
    c.Field("Wing", &PannelTimerManager::Wing);
    c.Field("Spring", &PannelTimerManager::Spring);
    c.Field("ColorSpark", &PannelTimerManager::ColorSpark);
    c.Field("ColorBottle", &PannelTimerManager::ColorBottle);
    c.Field("Skin", &PannelTimerManager::Skin);
    c.Field("Pet", &PannelTimerManager::Pet);
    c.Field("Ad", &PannelTimerManager::Ad);
    c.Field("Close", &PannelTimerManager::Close);
    c.Field("waitTime", &PannelTimerManager::waitTime);
    c.Field("isWaiting", &PannelTimerManager::isWaiting);
    c.Field("trackObjects", &PannelTimerManager::trackObjects);
    c.Field("trackIndex", &PannelTimerManager::trackIndex);
    c.Field("remainingTime", &PannelTimerManager::remainingTime);
    c.Field("wasFailPannelActive", &PannelTimerManager::wasFailPannelActive);
}

void PannelTimerManager::Start() {
    // Replaces the button's earlier bindings; the name must match the action registered in
    // Reflect.
    if (Button* ad = Ad.Get()) ad->onClick = {Bind(*this, "OnButtonClick")};
    // This order is the cycle. trackIndex picks from this list and from functions alike, and the
    // length must stay equal to kItems.
    trackObjects = {Wing, Spring, ColorSpark, ColorBottle, Skin, Pet};
    if (Pannel) Pannel->SetActive(false);
    LoadTrackIndex();
    // Until this is set OnDisable saves nothing, so being disabled before Start cannot overwrite
    // the stored place.
    loaded_ = true;
    remainingTime = waitTime;
    StartCycle();
}

void PannelTimerManager::StartCycle() {
    if (cycle_) StopCoroutine(cycle_);
    cycle_ = StartCoroutine(Cycle());
}

Routine PannelTimerManager::Cycle() {
    for (;;) {
        co_await wait::Seconds(remainingTime);
        remainingTime = waitTime;
        co_await wait::While([this] { return AnyFailPannelShown(); });
        if (Pannel) Pannel->SetActive(true);
        for (const Ref<GameObject>& item : trackObjects) {
            if (item) item->SetActive(false);
        }
        if (const Ref<GameObject>& shown = trackObjects[static_cast<std::size_t>(trackIndex)]) shown->SetActive(true);
        isWaiting = false;
        // A missing Pannel counts as closed at once, so the cycle goes straight on to the next
        // item and wait.
        co_await wait::Until([this] { return !Pannel || !Pannel->activeSelf(); });
        isWaiting = true;
        // The step comes after the close, so an item cut short by a failure panel is shown again
        // next time. Index 5 wraps to 0.
        trackIndex = (trackIndex + 1) % kItems;
        SaveTrackIndex();
    }
}

void PannelTimerManager::Update() {
    if (FailPannel.empty()) return;
    const bool shown = AnyFailPannelShown();
    // Comparing with the last frame makes each branch run once per change. After the failure
    // panels close, a full waitTime starts again, whatever was left before.
    if (shown && !wasFailPannelActive) {
        if (cycle_) StopCoroutine(cycle_);
        cycle_ = {};
        if (Pannel) Pannel->SetActive(false);
    } else if (!shown && wasFailPannelActive) {
        isWaiting = true;
        remainingTime = waitTime;
        StartCycle();
    }
    wasFailPannelActive = shown;
}

bool PannelTimerManager::AnyFailPannelShown() const {
    for (const Ref<GameObject>& panel : FailPannel) {
        if (panel && panel->activeInHierarchy()) return true;
    }
    return false;
}

void PannelTimerManager::OnButtonClick() {
    if (isWaiting) return;
    // Set at once, so one showing runs at most one action. An index with no entry in functions
    // still uses up the click.
    isWaiting = true;
    if (trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < functions.size()) {
        InvokeBindings({functions[static_cast<std::size_t>(trackIndex)]}, ActionArg{}, *this);
    }
}

void PannelTimerManager::ClosePannel() {
    if (Pannel) Pannel->SetActive(false);
}

void PannelTimerManager::LoadTrackIndex() {
    trackIndex = engine().prefs().GetInt(keys::kPannelTimer_TrackIndex, 0);
    // A stored 6 or -1 falls back to the first item, which keeps the lookup in Cycle within
    // trackObjects.
    if (trackIndex < 0 || trackIndex >= kItems) trackIndex = 0;
    engine().log().Info("Loaded TrackIndex: " + std::to_string(trackIndex));
}

void PannelTimerManager::SaveTrackIndex() {
    PreferencesStore& prefs = engine().prefs();
    prefs.SetInt(keys::kPannelTimer_TrackIndex, trackIndex);
    prefs.Flush();
    engine().log().Info("Saved TrackIndex: " + std::to_string(trackIndex));
}

void PannelTimerManager::ResetSavedData() {
    PreferencesStore& prefs = engine().prefs();
    prefs.DeleteKey(keys::kPannelTimer_TrackIndex);
    prefs.Flush();
    trackIndex = 0;
}

void PannelTimerManager::OnDisable() {
    // The scene ending or the game quitting: the place in the cycle is kept.
    if (loaded_) SaveTrackIndex();
}

void PannelTimerManager::ShowAd() {
    if (AdsManager* ads = AdsManager::Of(engine())) ads->ShowInterstitial();
}

void PannelTimerManager::Volume() { engine().audio().SetMasterVolume(1.0f); }

}  // namespace sky
