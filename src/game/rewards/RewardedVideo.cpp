/*
 * Carries a rewarded video from request to payout. ShowRewardedVideo stores the purpose in Index,
 * and ShowrewardAD registers this giver with RewardedManager before it asks AdsManager for the
 * video. RewardAfterAd then pays by Index, either through the power panel's binding or in coins.
 * That binding is held by RewardedManager, and the static receiver methods read and write it
 * there.
 */
#include "game/rewards/RewardedVideo.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/ads/RewardedManager.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"
#include "game/level/UIManager.h"
#include "kits/ads/AdsManager.h"

namespace sky {

void RewardedVideo::Reflect(ClassBuilder<RewardedVideo>& c) {
    c.Action("ShowRewardedVideo", &RewardedVideo::ShowRewardedVideo);
    c.Action("ShowRewardedVideoNamed", &RewardedVideo::ShowRewardedVideoNamed);
    c.Action("ShowrewardAD", &RewardedVideo::ShowrewardAD);
    c.Action("ShowAD", &RewardedVideo::ShowAD);
    c.Action("RewardAfterAd", &RewardedVideo::RewardAfterAd);
    c.Action("DoublePointsReward", &RewardedVideo::DoublePointsReward);
    c.Field("Index", &RewardedVideo::Index);
    c.Field("CoinText", &RewardedVideo::CoinText);
    c.Field("DoubleCoinsButton", &RewardedVideo::DoubleCoinsButton);
}

RewardedVideo* RewardedVideo::Instance(Engine& engine) {
    RewardedVideo* found = instance_.Get();
    // A kept giver counts only for the engine it belongs to. A search that finds nothing is
    // repeated on the next call.
    if (!found || &found->engine() != &engine) {
        found = engine.FindObjectOfType<RewardedVideo>(true);
        instance_ = found;
    }
    return found;
}

void RewardedVideo::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void RewardedVideo::SetPowerVideoReceiver(Component& panel, std::string action) {
    RewardedManager::Get(panel.engine()).powerVideos = Bind(panel, std::move(action));
}

void RewardedVideo::ClearPowerVideoReceiver(const Component& panel) {
    RewardedManager* relay = RewardedManager::instance.Get();
    // The binding is cleared only while it still points at this panel, so a panel that goes late
    // leaves a newer one's registration in place.
    if (relay && &relay->engine() == &panel.engine() && relay->powerVideos.target.Get() == &panel) {
        relay->powerVideos = {};
    }
}

ActionBinding RewardedVideo::PowerVideoReceiver(Engine& engine) { return RewardedManager::Get(engine).powerVideos; }

void RewardedVideo::ShowRewardedVideo(int index) {
    Index = index;
    ShowrewardAD();
}

// Kept for buttons that name their purpose; no purpose is named so far.
void RewardedVideo::ShowRewardedVideoNamed(const std::string&) {}

void RewardedVideo::ShowrewardAD() {
    RewardedManager::Get(engine()).Register(*this, Index);
    if (AdsManager* ads = AdsManager::Of(engine())) ads->ShowRewarded(Ref<Component>(this));
}

void RewardedVideo::ShowAD() {
    if (AdsManager* ads = AdsManager::Of(engine())) ads->ShowInterstitial();
}

void RewardedVideo::RewardAfterAd() {
    if (Index >= 0 && Index < kDoubleCoins) {
        engine().log().Info("Index " + std::to_string(Index));
        // The target is tested first, so with no live panel the video is logged and nothing is
        // credited.
        if (const ActionBinding receiver = PowerVideoReceiver(engine()); receiver.target) {
            InvokeBindings({receiver}, ActionArg(Index), *this);
        } else {
            engine().log().Info("RewardedVideo: no weapon power panel to credit");
        }
        return;
    }
    if (Index != kDoubleCoins) return;
    const UIManager* ui = UIManager::instance.Get();
    const int gained = ui ? ui->GainedScore : 0;
    // With 250 gained the text reads 500 and 250 are added; without a UIManager both are 0.
    if (CoinText) CoinText->text = std::to_string(2 * gained);
    AddCoins(engine().prefs(), gained);
    SetActive(DoubleCoinsButton, false);
}

void RewardedVideo::DoublePointsReward() {
    // A fixed bonus, paid whatever Index holds.
    AddCoins(engine().prefs(), kDoublePointsBonus);
    engine().prefs().Flush();
}

}  // namespace sky
