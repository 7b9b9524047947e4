/*
 * Runs a prize wheel whose outcome is settled when the spin starts; the turning afterwards is
 * display. TurnWheel draws a weighted sector, records its prize in the preferences store and
 * charges either coins or the free turn, then Update moves the wheel each frame until AdvanceSpin
 * invokes the winner's reward callback. If the component is destroyed mid-spin, OnDestroy pays the
 * recorded prize instead. isStarted guards the spin, isFreeTurnAvailable selects the button and
 * the price, and previousCoinsAmount is the number from which the coin text counts. The free turn
 * depends on a stored tick count plus the configured wait, so it survives a restart.
 */
#include "game/rewards/FortuneWheelManager.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"

namespace sky {
namespace {

constexpr const char* kReady = "Ready!";
constexpr float kDeltaSeconds = 1.0f;
// Counted from the moment the delta text is hidden, so the particle goes 1 + 5 = 6 seconds after
// HideDelta starts.
constexpr float kParticleAfterDeltaSeconds = 5.0f;

// Slow start, slow stop: 0 at 0 and 1 at 1 with flat ends.
float Quintic(float p) { return p * p * p * (p * (6.0f * p - 15.0f) + 10.0f); }

// Yields a time only when the whole stored text is one integer that fits 64 bits. A missing key,
// empty text, an out-of-range number or trailing characters such as "123abc" give nullopt, and
// callers choose their own fallback.
std::optional<DateTime> StoredTicks(const PreferencesStore& prefs) {
    if (!prefs.HasKey(keys::kLastFreeTurnTimeTicks)) return std::nullopt;
    const std::string text = prefs.GetString(keys::kLastFreeTurnTimeTicks, "");
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return DateTime{ticks};
}

}  // namespace

// The quoted names are registered separately from the C++ identifiers, so renaming a member need
// not change the name it is registered under. nextFreeTurnTime is not registered; its default
// value tells UpdateFreeTurnTimer that no deadline has been worked out yet.
void FortuneWheelManager::Reflect(ClassBuilder<FortuneWheelManager>& c) {
    c.Action("TurnWheelButtonClick", &FortuneWheelManager::TurnWheelButtonClick);
    c.Action("TurnWheel", &FortuneWheelManager::TurnWheel);
    c.Action("TurnWheelForFree", &FortuneWheelManager::TurnWheelForFree);
    c.Action("TurnWheelForCoins", &FortuneWheelManager::TurnWheelForCoins);
    c.Action("RewardCoins", &FortuneWheelManager::RewardCoins);
    c.Action("RefreshCoinsDisplay", &FortuneWheelManager::RefreshCoinsDisplay);
    c.Action("ShowTurnButtons", &FortuneWheelManager::ShowTurnButtons);
    c.Action("CheckAndSetTimer", &FortuneWheelManager::CheckAndSetTimer);
    c.Action("StartTimer", &FortuneWheelManager::StartTimer);
    c.Action("SetNextFreeTime", &FortuneWheelManager::SetNextFreeTime);
    c.Action("ResetTimer", &FortuneWheelManager::ResetTimer);
    c.Field("PaidTurnButton", &FortuneWheelManager::PaidTurnButton);
    c.Field("FreeTurnButton", &FortuneWheelManager::FreeTurnButton);
    c.Field("Circle", &FortuneWheelManager::Circle);
    c.Field("DeltaCoinsText", &FortuneWheelManager::DeltaCoinsText);
    c.Field("CurrentCoinsText", &FortuneWheelManager::CurrentCoinsText);
    c.Field("NextTurnTimerWrapper", &FortuneWheelManager::NextTurnTimerWrapper);
    c.Field("NextFreeTurnTimerText", &FortuneWheelManager::NextFreeTurnTimerText);
    c.Field("TurnCost", &FortuneWheelManager::TurnCost);
    c.Field("Sectors", &FortuneWheelManager::Sectors);
    c.Field("TimerMaxHours", &FortuneWheelManager::TimerMaxHours);
    c.Field("TimerMaxMinutes", &FortuneWheelManager::TimerMaxMinutes);
    c.Field("TimerMaxSeconds", &FortuneWheelManager::TimerMaxSeconds);
    c.Field("IsPaidTurnEnabled", &FortuneWheelManager::IsPaidTurnEnabled);
    c.Field("IsFreeTurnEnabled", &FortuneWheelManager::IsFreeTurnEnabled);
    c.Field("Particle", &FortuneWheelManager::Particle);
    c.Field("isStarted", &FortuneWheelManager::isStarted);
    c.Field("finalSector", &FortuneWheelManager::finalSector);
    c.Field("finalAngle", &FortuneWheelManager::finalAngle);
    c.Field("startAngle", &FortuneWheelManager::startAngle);
    c.Field("currentLerpRotationTime", &FortuneWheelManager::currentLerpRotationTime);
    c.Field("previousCoinsAmount", &FortuneWheelManager::previousCoinsAmount);
    c.Field("isFreeTurnAvailable", &FortuneWheelManager::isFreeTurnAvailable);
}

// ---- lifecycle -------------------------------------------------------------------

void FortuneWheelManager::Awake() {
    RefreshCoinsDisplay();
    for (const Ref<FortuneWheelSector>& sector : Sectors) {
        if (sector && sector->ValueTextObject) sector->ValueTextObject->text = std::to_string(sector->RewardValue);
    }
    if (!IsFreeTurnEnabled) {
        if (NextTurnTimerWrapper) NextTurnTimerWrapper->SetActive(false);
        return;
    }
    // The presence of the key matters, not its value: a free spin writes it and ResetTimer deletes
    // it. No deadline is needed here, because the free spin itself sets one through StartTimer.
    if (!engine().prefs().HasKey(keys::kIsFirstTimePlaying)) {
        isFreeTurnAvailable = true;
        SetTimerText(kReady);
        engine().log().Info("First time playing - Free spin available!");
    } else {
        CheckAndSetTimer();
    }
}

// Reading the store again shows a balance that changed while the panel was hidden, and resets the
// number from which the next count-up begins.
void FortuneWheelManager::OnEnable() { RefreshCoinsDisplay(); }

void FortuneWheelManager::OnDisable() {
    // Its timed hides end with the panel; a spin itself goes on when it is shown again.
    if (DeltaCoinsText) DeltaCoinsText->gameObject().SetActive(false);
    if (Particle) Particle->SetActive(false);
}

void FortuneWheelManager::OnDestroy() {
    if (!isStarted) return;
    // Leaving the menu while the wheel turns: the prize was won when the spin began.
    isStarted = false;
    PreferencesStore& prefs = engine().prefs();
    // TurnWheel writes no note when the chosen sector entry is null, so a spin can end with
    // nothing to pay.
    if (!prefs.HasKey(keys::kWheelPrizeDue)) return;
    const int prize = prefs.GetInt(keys::kWheelPrizeDue, 0);
    // Removing the note and adding the coins share the one flush below, so the saved state does
    // not hold both the paid prize and a note still owing it. The sector's callback is not run on
    // this path; its RewardValue is paid as coins.
    prefs.DeleteKey(keys::kWheelPrizeDue);
    AddCoins(prefs, prize);
    prefs.Flush();
    engine().log().Info("Coins added: " + std::to_string(prize) +
                        ", Total now: " + std::to_string(CurrentCoinsAmount()));
}

void FortuneWheelManager::Update() {
    // Buttons are set before the timer and the spin advance, so a turn that becomes available or a
    // spin that ends in this frame changes them on the next one.
    ShowTurnButtons();
    if (IsFreeTurnEnabled) UpdateFreeTurnTimer();
    if (isStarted) AdvanceSpin();
}

// ---- spinning ----------------------------------------------------------------------

void FortuneWheelManager::TurnWheelButtonClick() {
    // The checks for a running spin and for enough coins are made here; TurnWheel repeats neither,
    // so code calling it directly has to make them first. A waiting free turn is used before any
    // coins are spent.
    if (isStarted) return;
    RefreshCoinsDisplay();
    if (isFreeTurnAvailable) {
        TurnWheel(true);
    } else if (IsPaidTurnEnabled && CurrentCoinsAmount() >= TurnCost) {
        TurnWheel(false);
    }
}

void FortuneWheelManager::TurnWheel(bool isFree) {
    // Sector 0 is indexed below even when no sector carries weight, so the list needs at least one
    // entry.
    assert(!Sectors.empty());
    currentLerpRotationTime = 0.0f;
    const int n = static_cast<int>(Sectors.size());
    int total = 0;
    for (const Ref<FortuneWheelSector>& s : Sectors) total += s ? s->Probability : 0;
    // The first sector stands when nothing carries weight.
    finalSector = 0;
    if (total > 0) {
        // The draw is from 1 to the total weight, and the first sector whose running sum reaches
        // it wins. With weights 10, 20 and 70, a draw of 30 stops at index 1 (10 + 20) and 31 goes
        // on to index 2. Starting at 1 rather than 0 keeps a leading sector of weight 0 from
        // winning.
        const int r = engine().random().Range(1, total + 1);
        int running = 0;
        for (int i = 0; i < n; ++i) {
            running += Sectors[static_cast<std::size_t>(i)] ? Sectors[static_cast<std::size_t>(i)]->Probability : 0;
            if (running >= r) {
                finalSector = i;
                break;
            }
        }
    }
    isStarted = true;
    finalAngle = static_cast<float>(SectorAngle(n, finalSector)) + kExtraTurnsDegrees;
    // Taken before the cost is deducted, so the text counts down: with 1000 coins and a cost of
    // 300 it runs from 1000 to 700.
    previousCoinsAmount = CurrentCoinsAmount();
    PreferencesStore& prefs = engine().prefs();
    // Set before either branch flushes, so the prize owed is saved together with the used free
    // turn or the coins spent.
    if (const Ref<FortuneWheelSector>& winner = Sectors[static_cast<std::size_t>(finalSector)])
        prefs.SetInt(keys::kWheelPrizeDue, winner->RewardValue);
    if (isFree) {
        prefs.SetInt(keys::kIsFirstTimePlaying, 1);
        // The time is stored as decimal text, the form StoredTicks parses, and it must be saved
        // for the wait to carry on after a restart.
        prefs.SetString(keys::kLastFreeTurnTimeTicks, std::to_string(engine().clock().Now().ticks));
        prefs.Flush();
        StartTimer();
        engine().log().Info("Free spin used - 24 hour timer started!");
    } else {
        // This call also flushes the store, which is what saves the prize note on the paid path.
        SetCurrentCoinsAmount(CurrentCoinsAmount() - TurnCost);
        if (DeltaCoinsText) {
            DeltaCoinsText->text = "-" + std::to_string(TurnCost);
            DeltaCoinsText->gameObject().SetActive(true);
        }
        StartCoroutine(HideDelta());
        StartCountUp(CurrentCoinsAmount());
    }
}

void FortuneWheelManager::AdvanceSpin() {
    currentLerpRotationTime += engine().time().deltaTime();
    if (currentLerpRotationTime > kSpinSeconds) {
        // Cleared before the callback runs, so if the callback leads to this component being
        // destroyed, OnDestroy returns early and does not pay a second time.
        isStarted = false;
        currentLerpRotationTime = kSpinSeconds;
        // The next spin starts from the same position without carrying over full turns: 1890
        // degrees becomes 90.
        startAngle = std::fmod(finalAngle, 360.0f);
        // The note goes in the payment's own flush (RewardCoins saves at once).
        engine().prefs().DeleteKey(keys::kWheelPrizeDue);
        if (const Ref<FortuneWheelSector>& winner = Sectors[static_cast<std::size_t>(finalSector)]) {
            InvokeBindings(winner->RewardCallback, ActionArg{}, *winner);
        }
        // Needed for callbacks that save nothing themselves, and for a null winner; otherwise the
        // removal of the note would not be flushed here.
        engine().prefs().Flush();
        StartCoroutine(HideDelta());
        return;
    }
    // Time is turned into eased progress: halfway through the spin Quintic(0.5) is 0.125 * (0.5 *
    // -12 + 10) = 0.5, so half the angle is covered. The clamp keeps rounding near the end from
    // pushing the wheel past finalAngle.
    const float s = std::clamp(Quintic(currentLerpRotationTime / kSpinSeconds), 0.0f, 1.0f);
    if (Circle) Circle->transform().SetLocalEulerAngles({0.0f, 0.0f, startAngle + (finalAngle - startAngle) * s});
}

void FortuneWheelManager::RewardCoins(int awardCoins) {
    previousCoinsAmount = CurrentCoinsAmount();
    // The coin rule saturates; a sum taken here first would overflow a full purse.
    PreferencesStore& prefs = engine().prefs();
    AddCoins(prefs, awardCoins);
    prefs.Flush();
    if (DeltaCoinsText) {
        DeltaCoinsText->text = "+" + std::to_string(awardCoins);
        DeltaCoinsText->gameObject().SetActive(true);
    }
    if (Particle) Particle->SetActive(true);
    // The target is read back from the store, so the count ends on the balance actually held even
    // when the coin rule capped the award shown in the delta text.
    StartCountUp(CurrentCoinsAmount());
    engine().log().Info("Coins added: " + std::to_string(awardCoins) +
                        ", Total now: " + std::to_string(CurrentCoinsAmount()));
}

// ---- coins -------------------------------------------------------------------------

int FortuneWheelManager::CurrentCoinsAmount() const { return engine().prefs().GetInt(keys::kPoints, 0); }

void FortuneWheelManager::SetCurrentCoinsAmount(int coins) {
    PreferencesStore& prefs = engine().prefs();
    // The new balance is expressed as a difference for AddCoins: going from 300 to 250 adds -50.
    // It is taken in 64 bits because the difference of two ints may not fit an int, and clamped
    // before narrowing.
    AddCoins(prefs, static_cast<int>(std::clamp<std::int64_t>(std::int64_t{coins} - CurrentCoinsAmount(),
                                                              std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())));
    prefs.Flush();
}

// Shows the balance at once, with no count-up. It also moves the start value that a running
// CountUp reads each frame, so the rest of that animation starts from the stored balance.
void FortuneWheelManager::RefreshCoinsDisplay() {
    previousCoinsAmount = CurrentCoinsAmount();
    if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(previousCoinsAmount);
}

void FortuneWheelManager::StartCountUp(int target) { StartCoroutine(CountUp(target)); }

Routine FortuneWheelManager::CountUp(int target) {
    float elapsed = 0.0f;
    while (elapsed < kCountUpSeconds) {
        const float t = std::clamp(elapsed / kCountUpSeconds, 0.0f, 1.0f);
        // Linear from the previous amount to the target: from 300 to 500, a quarter of the way
        // shows 350. The work is in double because a float cannot hold every whole number above
        // 16,777,216.
        const double shown = previousCoinsAmount + static_cast<double>(target - previousCoinsAmount) * t;
        if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(static_cast<long long>(std::floor(shown)));
        elapsed += engine().time().deltaTime();
        co_await wait::EndOfFrame();
    }
    // The exact target is written after the loop, since the last frame inside it falls short of
    // the end, and it becomes the starting point for the next count.
    previousCoinsAmount = target;
    if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(target);
}

Routine FortuneWheelManager::HideDelta() {
    co_await wait::Seconds(kDeltaSeconds);
    if (DeltaCoinsText) DeltaCoinsText->gameObject().SetActive(false);
    co_await wait::Seconds(kParticleAfterDeltaSeconds);
    if (Particle) Particle->SetActive(false);
}

// ---- buttons -------------------------------------------------------------------------

void FortuneWheelManager::ShowTurnButtons() {
    // A free turn takes priority, then a paid one. With neither on offer the free button stays
    // visible but disabled, so the panel still shows a button. During a spin whichever button is
    // shown is disabled.
    if (isFreeTurnAvailable) {
        ShowFreeTurnButton();
        isStarted ? DisableFreeTurnButton() : EnableFreeTurnButton();
    } else if (IsPaidTurnEnabled) {
        ShowPaidTurnButton();
        !isStarted&& CurrentCoinsAmount() >= TurnCost ? EnablePaidTurnButton() : DisablePaidTurnButton();
    } else {
        ShowFreeTurnButton();
        DisableFreeTurnButton();
    }
}

void FortuneWheelManager::ShowFreeTurnButton() {
    if (FreeTurnButton) FreeTurnButton->gameObject().SetActive(true);
    if (PaidTurnButton) PaidTurnButton->gameObject().SetActive(false);
}

void FortuneWheelManager::ShowPaidTurnButton() {
    if (PaidTurnButton) PaidTurnButton->gameObject().SetActive(true);
    if (FreeTurnButton) FreeTurnButton->gameObject().SetActive(false);
}

void FortuneWheelManager::EnableButton(Button* button) {
    if (!button) return;
    button->interactable = true;
    // Full strength of the button's own colour (the painted face takes the tint's place).
    if (auto* image = button->gameObject().GetComponent<Image>()) image->color = image->color.WithAlpha(1.0f);
}

void FortuneWheelManager::DisableButton(Button* button) {
    if (!button) return;
    button->interactable = false;
    // Halving only the alpha dims the button while keeping its colour, which lets EnableButton
    // restore it by setting alpha back to 1.
    if (auto* image = button->gameObject().GetComponent<Image>()) image->color = image->color.WithAlpha(0.5f);
}

// ---- the free-spin timer ----------------------------------------------------------------

double FortuneWheelManager::WaitingSeconds() const {
    // The three parts simply add up, so 1 hour, 30 minutes and 15 seconds give 3600 + 1800 + 15 =
    // 5415. The decimal literals make the sum a double, as AddSeconds is given.
    return TimerMaxHours * 3600.0 + TimerMaxMinutes * 60.0 + TimerMaxSeconds;
}

void FortuneWheelManager::SetTimerText(const std::string& text) {
    if (NextFreeTurnTimerText) NextFreeTurnTimerText->text = text;
}

void FortuneWheelManager::CheckAndSetTimer() {
    const std::optional<DateTime> last = StoredTicks(engine().prefs());
    if (!last) {
        // StoredTicks returns nothing both for an absent key and for unreadable text. Only the
        // second is logged as an error; both offer a free spin.
        if (engine().prefs().HasKey(keys::kLastFreeTurnTimeTicks)) {
            engine().log().Error("FortuneWheelManager: LastFreeTurnTimeTicks \"" +
                                 engine().prefs().GetString(keys::kLastFreeTurnTimeTicks, "") +
                                 "\" is not a tick count; a free spin is offered");
        }
        isFreeTurnAvailable = true;
        SetTimerText(kReady);
        return;
    }
    // Recomputed from the saved spin time, so time spent with the game closed counts towards the
    // wait. A spin at 10:00 with a wait of 3 hours 30 minutes allows the next at 13:30.
    nextFreeTurnTime = last->AddSeconds(WaitingSeconds());
    if (engine().clock().Now() >= nextFreeTurnTime) {
        isFreeTurnAvailable = true;
        SetTimerText(kReady);
        engine().log().Info("24 hours passed - Free spin available!");
    } else {
        isFreeTurnAvailable = false;
        engine().log().Info("Timer still running - Wait for free spin");
    }
}

void FortuneWheelManager::StartTimer() {
    timerRemainingHours = TimerMaxHours;
    timerRemainingMinutes = TimerMaxMinutes;
    timerRemainingSeconds = TimerMaxSeconds;
    // Measured from now, which suits TurnWheel because it has just stored the same moment.
    // SetNextFreeTime measures from the stored time instead, so calling it again does not push the
    // deadline back.
    nextFreeTurnTime = engine().clock().Now().AddSeconds(WaitingSeconds());
    isFreeTurnAvailable = false;
}

void FortuneWheelManager::SetNextFreeTime() {
    timerRemainingHours = TimerMaxHours;
    timerRemainingMinutes = TimerMaxMinutes;
    timerRemainingSeconds = TimerMaxSeconds;
    // Without a readable stored time the wait runs in full from now, unlike CheckAndSetTimer,
    // which offers a free spin in that case.
    const DateTime last = StoredTicks(engine().prefs()).value_or(engine().clock().Now());
    nextFreeTurnTime = last.AddSeconds(WaitingSeconds());
    isFreeTurnAvailable = false;
}

void FortuneWheelManager::UpdateFreeTurnTimer() {
    if (isFreeTurnAvailable) {
        SetTimerText(kReady);
        return;
    }
    // A default date means no deadline has been set in this session, so it is worked out from the
    // store before any countdown is shown.
    if (nextFreeTurnTime == DateTime{}) {
        CheckAndSetTimer();
        return;
    }
    const std::int64_t left = nextFreeTurnTime.ticks - engine().clock().Now().ticks;
    const std::int64_t remaining = left / DateTime::kTicksPerSecond;
    // The test uses ticks rather than whole seconds: with half a second left, remaining is already
    // 0, yet the text reads 00:00:00 and the turn stays locked until the deadline is reached.
    if (left <= 0) {
        SetTimerText(kReady);
        isFreeTurnAvailable = true;
        engine().log().Info("Timer complete - Free spin now available!");
        return;
    }
    // Whole seconds are split by division and remainder: 3725 gives 1 hour, 2 minutes and 5
    // seconds, shown as 01:02:05. Hours are not wrapped at 24, so longer waits display in full.
    timerRemainingHours = static_cast<int>(remaining / 3600);
    timerRemainingMinutes = static_cast<int>(remaining / 60 % 60);
    timerRemainingSeconds = static_cast<int>(remaining % 60);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", timerRemainingHours, timerRemainingMinutes, timerRemainingSeconds);
    SetTimerText(buf);
}

void FortuneWheelManager::ResetTimer() {
    PreferencesStore& prefs = engine().prefs();
    // Both keys go so that the next Awake takes the first-time path again. The flag and text below
    // are set as well, because the running panel does not reread the keys while a free turn is
    // available.
    prefs.DeleteKey(keys::kLastFreeTurnTimeTicks);
    prefs.DeleteKey(keys::kIsFirstTimePlaying);
    prefs.Flush();
    isFreeTurnAvailable = true;
    SetTimerText(kReady);
    engine().log().Info("Timer reset - Free spin available!");
}

}  // namespace sky
