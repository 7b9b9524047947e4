#pragma once

#include <array>
#include <vector>

#include "engine/anim/TweenAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sky {

// Seven day buttons that pay a growing amount for consecutive days of play: one
// day per calendar day, strictly in order; a missed day starts again at day 1,
// and after day 7 a new cycle starts on a later day. Dates are the device's local
// wall clock. Sits on its panel: it loads when the panel first shows.
class DailyRewardManager : public Component {
    SKY_COMPONENT(DailyRewardManager)
public:
    static constexpr int kDays = 7;
    static void Reflect(ClassBuilder<DailyRewardManager>& c);

    // Each button: its image is tinted by state, first child the claimed mark,
    // second child the celebration effect.
    std::vector<Ref<Button>> dayButtons;
    std::vector<Ref<TweenAnimation>> dayButtonAnimations;
    std::vector<int> rewardCoins{100, 150, 200, 250, 300, 400, 500};
    Ref<Text> totalCoinText;
    Ref<Text> nextRewardTimerText;
    Ref<Text> deltaCoinText;
    float coinAnimationDuration = 0.5f;
    float deltaTextShowDuration = 1.5f;
    Ref<GameObject> coinParticle;
    Ref<AudioSource> coinSound;
    float particleDuration = 6.0f;

    // The minimum date stands for "never claimed".
    DateTime lastClaimDate;
    int currentStreak = 0;
    std::array<bool, kDays> claimedDays{};
    int previousCoinsAmount = 0;
    bool isAnimating = false;

    void LoadData();
    void SaveData();
    void ResetAllData();
    void CheckDayReset();
    bool CanClaimDay(int dayIndex) const;
    void OnDayButtonClicked(int dayIndex);
    void ClaimDay(int dayIndex);
    void AddCoinsWithAnimation(int coinsToAdd);
    void UpdateUI();
    void UpdateButtonVisual(int dayIndex);
    void PlayAvailableButtonAnimation();
    void StopAllButtonAnimations();
    void PlayButtonAnimation(int dayIndex);
    void OnDayClaimedUpdateAnimation(int dayIndex);
    void UpdateNextRewardTimer();
    void RefreshCoinDisplay();
    int GetPoints() const;
    void NotifyOtherManagers();

    // Developer commands (the developer tools only; no screen binds them).
    void DebugResetProgress();
    void DebugSkipDay();
    void DebugAddCoins();
    void DebugShowCash();
    void DebugTestAnimation();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupButtons();
    void RestartStatusRefresh();
    bool ClaimedToday() const;
    TweenAnimation* Animation(int dayIndex) const;
    void FinishCountUp();
    Routine StatusRefresh();
    Routine Celebrate(int dayIndex);
    Routine CountUp(int from, int to);
    Routine PunchDelta();
    Routine FadeDelta();
    Routine HideParticleLater();

    RoutineId statusRefresh_;
    std::vector<RoutineId> countUps_;
    int countUpTarget_ = 0;
    DateTime uiDay_;  // the calendar day the buttons were last built for
    bool started_ = false;
};

}  // namespace sky
