#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Text.h"

namespace sky {

// Starts a rewarded video for a numbered purpose and grants it once the ads
// service reports the video watched (through the rewarded relay):
//   0..3  one video toward the weapon power of that gun stat (accuracy, damage,
//         range, magazine): logs "Index k" and passes k to the power panel's receiver;
//   4     double coins of a won level: the coin line shows twice the gained coins
//         and the gained coins are paid a second time;
//   other nothing.
// `Index` is read when the reward arrives; the reward goes to whichever giver asked last.
class RewardedVideo : public Component {
    SKY_COMPONENT(RewardedVideo)
public:
    static void Reflect(ClassBuilder<RewardedVideo>& c);

    static constexpr int kDoubleCoins = 4;
    static constexpr int kDoublePointsBonus = 1000;

    int Index = 0;
    Ref<Text> CoinText;
    // Hidden once the double coins are paid, so a level's coins double once.
    Ref<GameObject> DoubleCoinsButton;

    // The giver of the scene, found on first use and kept.
    static RewardedVideo* Instance(Engine& engine);

    // Where videos for weapon powers are paid: the power panel registers its own
    // action taking the purpose (its WatchAdRewardCalls) when it starts and clears it
    // as it goes; a panel that is gone reads as none. The last one to register wins.
    // Kept by the engine's rewarded relay, so it never outlives that engine.
    static void SetPowerVideoReceiver(Component& panel, std::string action = "WatchAdRewardCalls");
    static void ClearPowerVideoReceiver(const Component& panel);
    static ActionBinding PowerVideoReceiver(Engine& engine);

    void ShowRewardedVideo(int index);
    void ShowRewardedVideoNamed(const std::string& name);
    void ShowrewardAD();
    void ShowAD();
    void RewardAfterAd();
    void DoublePointsReward();

    void OnDestroy() override;

private:
    static inline Ref<RewardedVideo> instance_;
};

}  // namespace sky
