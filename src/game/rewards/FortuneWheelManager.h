#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/FortuneWheelSector.h"

namespace sky {

// The fortune wheel: a free spin once per waiting period (wall clock, so the
// period passes while the game is closed) or a paid one for TurnCost. The winner
// is drawn by weight before the wheel moves; the wheel then turns five times in
// 4 s and comes to rest on it, and the sector's reward runs.
//
// The winner's coins (its RewardValue, what a coin sector pays) are noted as due
// ("WheelPrizeDue") in the same flush as the spin's cost or free-spin stamp, and the
// note goes in the same flush as the payment. A spin still turning when the menu is
// left or the game quits pays at once; one cut short by a crash pays at the next
// start (SettleUnfinishedPayments).
class FortuneWheelManager : public Component {
    SKY_COMPONENT(FortuneWheelManager)
public:
    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kExtraTurnsDegrees = 1800.0f;
    static constexpr float kCountUpSeconds = 0.5f;
    static void Reflect(ClassBuilder<FortuneWheelManager>& c);

    Ref<Button> PaidTurnButton;
    Ref<Button> FreeTurnButton;
    Ref<GameObject> Circle;
    Ref<Text> DeltaCoinsText;
    Ref<Text> CurrentCoinsText;
    Ref<GameObject> NextTurnTimerWrapper;
    Ref<Text> NextFreeTurnTimerText;
    int TurnCost = 300;
    std::vector<Ref<FortuneWheelSector>> Sectors;
    int TimerMaxHours = 24;
    int TimerMaxMinutes = 0;
    int TimerMaxSeconds = 0;
    bool IsPaidTurnEnabled = true;
    bool IsFreeTurnEnabled = true;
    Ref<GameObject> Particle;

    bool isStarted = false;
    int finalSector = 0;
    float finalAngle = 0.0f;
    float startAngle = 0.0f;
    float currentLerpRotationTime = 0.0f;
    int previousCoinsAmount = 0;
    DateTime nextFreeTurnTime;  // the zero date: none set yet
    bool isFreeTurnAvailable = false;
    int timerRemainingHours = 0;
    int timerRemainingMinutes = 0;
    int timerRemainingSeconds = 0;

    void TurnWheelButtonClick();
    void TurnWheel(bool isFree);
    void TurnWheelForFree() { TurnWheel(true); }
    void TurnWheelForCoins() { TurnWheel(false); }
    void RewardCoins(int awardCoins);
    void RefreshCoinsDisplay();
    int CurrentCoinsAmount() const;
    void SetCurrentCoinsAmount(int coins);

    void ShowTurnButtons();
    void ShowFreeTurnButton();
    void ShowPaidTurnButton();
    void EnableButton(Button* button);
    void DisableButton(Button* button);
    void EnableFreeTurnButton() { EnableButton(FreeTurnButton.Get()); }
    void DisableFreeTurnButton() { DisableButton(FreeTurnButton.Get()); }
    void EnablePaidTurnButton() { EnableButton(PaidTurnButton.Get()); }
    void DisablePaidTurnButton() { DisableButton(PaidTurnButton.Get()); }

    void CheckAndSetTimer();
    void StartTimer();
    void SetNextFreeTime();
    void UpdateFreeTurnTimer();
    void ResetTimer();

    // The angle that brings sector i (from 0) under the pointer: whole degrees.
    static int SectorAngle(int sectorCount, int i) { return 360 / sectorCount * (i + 1); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    double WaitingSeconds() const;
    void SetTimerText(const std::string& text);
    void AdvanceSpin();
    void StartCountUp(int target);
    Routine CountUp(int target);
    Routine HideDelta();
};

}  // namespace sky
