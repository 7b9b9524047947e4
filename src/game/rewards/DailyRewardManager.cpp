/*
 * Runs a seven-day reward cycle in which one day can be claimed per calendar date, in order, with
 * its state kept in the preferences store. Start reads that state, applies the reset rules and
 * only then builds the buttons, because every later decision rests on the streak, the claimed
 * flags and the last claim date. A click passes through CanClaimDay to ClaimDay, which changes the
 * state, pays the coins, saves and redraws. A routine repeating each second keeps the status line
 * current and notices a change of date. Animations are only a display of balances already stored,
 * so disabling the panel can cut them short.
 */
#include "game/rewards/DailyRewardManager.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Image.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"
#include "game/rewards/ClaimDateText.h"
#include "game/rewards/FortuneWheelManager.h"

namespace sky {
namespace {

constexpr Color kClaimedTint{0.5f, 1.0f, 0.5f, 1.0f};
constexpr Color kClaimableTint{1.0f, 0.9f, 0.3f, 1.0f};
constexpr Color kLockedTint{0.7f, 0.7f, 0.7f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};  // 255, 235, 4
// The coin label grows to this scale in one half and returns to 1 in the other, so the whole punch
// lasts 0.4 s.
constexpr float kPunchScale = 1.3f;
constexpr float kPunchHalfSeconds = 0.2f;
constexpr float kFadeSeconds = 0.3f;
// Applies to the shared coin effect; the effect on a day's own button lasts for the
// particleDuration field instead.
constexpr float kCoinParticleSeconds = 2.0f;

// The format may hold at most three conversions, all for int. Arguments it doesn't use are
// ignored, and text beyond 127 characters is cut off.
std::string Fill(const char* format, int a, int b = 0, int c = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

// A null label is accepted, so UpdateNextRewardTimer still applies the date rules on a panel
// without a status text.
void SetStatus(Text* text, std::string line, Color color) {
    if (!text) return;
    text->text = std::move(line);
    text->color = color;
}

// Fast at first, slow at the end: t = 0.5 gives 0.75. Past t = 1 the curve falls again (1.2 gives
// 0.96), so callers must not take its value there as the end.
float EaseOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

void DailyRewardManager::Reflect(ClassBuilder<DailyRewardManager>& c) {
    c.Action("LoadData", &DailyRewardManager::LoadData);
    c.Action("SaveData", &DailyRewardManager::SaveData);
    c.Action("ResetAllData", &DailyRewardManager::ResetAllData);
    c.Action("CheckDayReset", &DailyRewardManager::CheckDayReset);
    // SetupButtons binds the day buttons by this name, so the two strings must stay the same.
    c.Action("OnDayButtonClicked", &DailyRewardManager::OnDayButtonClicked);
    c.Action("ClaimDay", &DailyRewardManager::ClaimDay);
    c.Action("AddCoinsWithAnimation", &DailyRewardManager::AddCoinsWithAnimation);
    c.Action("UpdateUI", &DailyRewardManager::UpdateUI);
    c.Action("UpdateButtonVisual", &DailyRewardManager::UpdateButtonVisual);
    c.Action("PlayAvailableButtonAnimation", &DailyRewardManager::PlayAvailableButtonAnimation);
    c.Action("StopAllButtonAnimations", &DailyRewardManager::StopAllButtonAnimations);
    c.Action("PlayButtonAnimation", &DailyRewardManager::PlayButtonAnimation);
    c.Action("OnDayClaimedUpdateAnimation", &DailyRewardManager::OnDayClaimedUpdateAnimation);
    c.Action("UpdateNextRewardTimer", &DailyRewardManager::UpdateNextRewardTimer);
    c.Action("RefreshCoinDisplay", &DailyRewardManager::RefreshCoinDisplay);
    c.Action("NotifyOtherManagers", &DailyRewardManager::NotifyOtherManagers);
    c.Action("DebugResetProgress", &DailyRewardManager::DebugResetProgress);
    c.Action("DebugSkipDay", &DailyRewardManager::DebugSkipDay);
    c.Action("DebugAddCoins", &DailyRewardManager::DebugAddCoins);
    c.Action("DebugShowCash", &DailyRewardManager::DebugShowCash);
    c.Action("DebugTestAnimation", &DailyRewardManager::DebugTestAnimation);
    c.Field("dayButtons", &DailyRewardManager::dayButtons);
    c.Field("dayButtonAnimations", &DailyRewardManager::dayButtonAnimations);
    c.Field("rewardCoins", &DailyRewardManager::rewardCoins);
    c.Field("totalCoinText", &DailyRewardManager::totalCoinText);
    c.Field("nextRewardTimerText", &DailyRewardManager::nextRewardTimerText);
    c.Field("deltaCoinText", &DailyRewardManager::deltaCoinText);
    c.Field("coinAnimationDuration", &DailyRewardManager::coinAnimationDuration);
    c.Field("deltaTextShowDuration", &DailyRewardManager::deltaTextShowDuration);
    c.Field("coinParticle", &DailyRewardManager::coinParticle);
    c.Field("coinSound", &DailyRewardManager::coinSound);
    c.Field("particleDuration", &DailyRewardManager::particleDuration);
    // LoadData replaces this value with the stored streak at Start, so a value set with the panel
    // does not last.
    c.Field("currentStreak", &DailyRewardManager::currentStreak);
    c.Field("previousCoinsAmount", &DailyRewardManager::previousCoinsAmount);
    c.Field("isAnimating", &DailyRewardManager::isAnimating);
}

// ---- lifecycle -----------------------------------------------------------------

void DailyRewardManager::Start() {
    // The status line indexes rewardCoins by day without a check of its own, so the list needs an
    // entry for each of the kDays days.
    assert(rewardCoins.size() >= static_cast<std::size_t>(kDays));
    started_ = true;
    LoadData();
    // Needs the date and streak LoadData has just read, and must come before UpdateUI so that the
    // buttons are not drawn from a streak that has ended.
    CheckDayReset();
    SetupButtons();
    UpdateUI();
    RefreshCoinDisplay();
    // Comes after UpdateUI has recorded today's date; otherwise the first refresh would take the
    // day as new and rebuild the buttons again.
    RestartStatusRefresh();
    if (deltaCoinText) deltaCoinText->gameObject().SetActive(false);
    PlayAvailableButtonAnimation();
}

void DailyRewardManager::OnEnable() {
    // Before the first Start the stored state is not read yet: Start does it all.
    if (!started_) return;
    RestartStatusRefresh();
    RefreshCoinDisplay();
    PlayAvailableButtonAnimation();
}

void DailyRewardManager::OnDisable() {
    // Routines end with the panel; the balance is already stored, so a count-up cut
    // short only has to show its end and let clicks through again.
    statusRefresh_ = {};
    // Without this, isAnimating would stay true after its routine is gone, and OnDayButtonClicked
    // would refuse each click from then on.
    FinishCountUp();
    StopAllButtonAnimations();
    for (const Ref<Button>& button : dayButtons) {
        if (button && button->transform().childCount() > 1)
            button->transform().GetChild(1)->gameObject().SetActive(false);
    }
    // The punch and the fade may have been stopped halfway, for example at scale 1.2 and alpha
    // 0.4. Both are put back so that the next gain starts from a normal label.
    if (Text* delta = deltaCoinText.Get()) {
        delta->gameObject().SetActive(false);
        delta->SetAlpha(1.0f);
        delta->transform().SetLocalScale(Vec3(1.0f));
    }
    if (coinParticle) coinParticle->SetActive(false);
}

// Appends to onClick without clearing it, so it must run once only; a second call would make one
// click call the handler twice.
void DailyRewardManager::SetupButtons() {
    for (std::size_t i = 0; i < dayButtons.size(); ++i) {
        if (Button* button = dayButtons[i].Get()) {
            button->onClick.push_back(Bind(*this, "OnDayButtonClicked", static_cast<int>(i)));
        }
    }
}

// Stopping the earlier routine first keeps a single refresh running, however often this is called.
void DailyRewardManager::RestartStatusRefresh() {
    if (statusRefresh_) StopCoroutine(statusRefresh_);
    statusRefresh_ = StartCoroutine(StatusRefresh());
}

Routine DailyRewardManager::StatusRefresh() {
    for (;;) {
        UpdateNextRewardTimer();
        co_await wait::Seconds(1.0);
    }
}

// ---- storage and the reset rules -------------------------------------------------

void DailyRewardManager::LoadData() {
    PreferencesStore& prefs = engine().prefs();
    const std::string stored = prefs.GetString(keys::kLastClaimDate, "");
    // With nothing stored the date keeps this default value, which CheckDayReset reads as "never
    // claimed".
    lastClaimDate = DateTime{};
    if (!stored.empty()) {
        const DateTime now = engine().clock().Now();
        if (auto parsed = claim_date::Parse(stored, now)) {
            lastClaimDate = *parsed;
        } else {
            // A date no reading fits: keep the streak and let today's day be claimed
            // rather than send a loyal player back to day 1.
            lastClaimDate = now.Date().AddSeconds(-86400.0);
            engine().log().Error("DailyRewardManager: LastClaimDate \"" + stored +
                                 "\" is no date it knows; taken as yesterday, the streak kept");
        }
    }
    // For an unreadable date with a streak of 3, yesterday's date gives a gap of one day and the
    // streak survives. With a streak of 7 the same gap ends the cycle, as it would after a normal
    // night.
    currentStreak = prefs.GetInt(keys::kCurrentStreak, 0);
    const std::string days = prefs.GetString(keys::kClaimedDays, keys::kDefaultClaimedDays);
    for (int i = 0; i < kDays; ++i) {
        // A stored text that is too short leaves the remaining days unclaimed, and any character
        // other than '1' counts as unclaimed.
        claimedDays[static_cast<std::size_t>(i)] =
            static_cast<std::size_t>(i) < days.size() && days[static_cast<std::size_t>(i)] == '1';
    }
}

void DailyRewardManager::SaveData() {
    PreferencesStore& prefs = engine().prefs();
    prefs.SetString(keys::kLastClaimDate, claim_date::Format(lastClaimDate));
    prefs.SetInt(keys::kCurrentStreak, currentStreak);
    // One character per day, first day first: days 1 and 2 claimed out of seven gives "1100000".
    // LoadData reads it back by position.
    std::string days;
    for (bool claimed : claimedDays) days += claimed ? '1' : '0';
    prefs.SetString(keys::kClaimedDays, days);
    prefs.Flush();
}

void DailyRewardManager::ResetAllData() {
    // Only the cycle is cleared; the coin balance is not touched. The cleared state is saved at
    // once.
    currentStreak = 0;
    claimedDays.fill(false);
    lastClaimDate = DateTime{};
    SaveData();
}

void DailyRewardManager::CheckDayReset() {
    // With no claim on record there is no cycle to continue, so a streak or flags stored without a
    // date are dropped too.
    if (lastClaimDate == DateTime{}) {
        ResetAllData();
        return;
    }
    const DateTime today = engine().clock().Now().Date();
    // Both sides are cut to midnight, so this counts calendar days, not spans of 24 hours: a claim
    // at 23:50 and a check at 00:10 are one day apart. Claimed on the 10th and checked on the 12th
    // gives 2, a missed day, and the streak is lost.
    const auto gap = (today.ticks - lastClaimDate.Date().ticks) / DateTime::kTicksPerDay;
    if (gap > 1) {
        engine().log().Info("Streak toot gaya! Reset ho raha hai...");
        ResetAllData();
    } else if (currentStreak >= kDays && gap >= 1) {
        engine().log().Info("7 Days complete! Sab reset ho raha hai...");
        ResetAllData();
    }
    // A gap of 1 keeps the streak; 0 or less (claimed today, or the clock set back)
    // keeps everything.
}

bool DailyRewardManager::ClaimedToday() const { return lastClaimDate.Date() == engine().clock().Now().Date(); }

bool DailyRewardManager::CanClaimDay(int dayIndex) const {
    // Must come first, since the index is used on claimedDays in the next step.
    if (dayIndex < 0 || dayIndex >= kDays) return false;
    // The streak is also the index of the next day to claim. With a streak of 2, days 1 and 2 are
    // done and only index 2 can pass, once the date has changed. At a streak of 7 no valid index
    // matches, so nothing can be claimed until the cycle resets.
    return !claimedDays[static_cast<std::size_t>(dayIndex)] && dayIndex == currentStreak && !ClaimedToday();
}

// ---- claiming --------------------------------------------------------------------

void DailyRewardManager::OnDayButtonClicked(int dayIndex) {
    // The lock lasts while the balance counts up, and CountUp or FinishCountUp releases it.
    if (isAnimating) {
        engine().log().Info("Animation in progress, please wait...");
        return;
    }
    if (CanClaimDay(dayIndex)) {
        ClaimDay(dayIndex);
    } else {
        // The day as the player counts it; a script's INT_MAX must not overflow it.
        const int day = dayIndex < std::numeric_limits<int>::max() ? dayIndex + 1 : dayIndex;
        engine().log().Info(Fill("Day %d abhi claim nahi ho sakta!", day));
    }
}

void DailyRewardManager::ClaimDay(int dayIndex) {
    // Bound here too: it is an action a button or a script may call with any day.
    if (dayIndex < 0 || dayIndex >= kDays || static_cast<std::size_t>(dayIndex) >= rewardCoins.size()) {
        engine().log().Error(Fill("DailyRewardManager: there is no day of index %d to claim", dayIndex));
        return;
    }
    const int reward = rewardCoins[static_cast<std::size_t>(dayIndex)];
    engine().log().Info(Fill("Day %d claimed! Reward: %d coins", dayIndex + 1, reward));
    // The three state changes come before any redraw, because CanClaimDay, the tints and the
    // status line all read them. Claiming index 2 makes the streak 3, and today's date then keeps
    // index 3 closed until tomorrow.
    currentStreak = dayIndex + 1;
    claimedDays[static_cast<std::size_t>(dayIndex)] = true;
    lastClaimDate = engine().clock().Now();
    OnDayClaimedUpdateAnimation(dayIndex);
    AddCoinsWithAnimation(reward);
    SaveData();
    UpdateUI();
    // Shows the countdown at once instead of at the next refresh, up to a second later.
    UpdateNextRewardTimer();
    // Must follow UpdateUI, which hides the second child of each button and would switch this
    // effect off again.
    StartCoroutine(Celebrate(dayIndex));
    NotifyOtherManagers();
}

Routine DailyRewardManager::Celebrate(int dayIndex) {
    Button* button = dayButtons[static_cast<std::size_t>(dayIndex)].Get();
    // The effect is the button's second child; the first is the claimed mark that UpdateUI shows.
    // A button without a second child has no celebration.
    if (!button || button->transform().childCount() < 2) co_return;
    Ref<GameObject> effect = button->transform().GetChild(1)->gameObject();
    effect->SetActive(true);
    engine().log().Info(Fill("Particle ON for Day %d", dayIndex + 1));
    co_await wait::Seconds(particleDuration);
    // Tested again because the object may have been destroyed during the wait.
    if (effect) effect->SetActive(false);
    engine().log().Info(Fill("Particle OFF for Day %d", dayIndex + 1));
}

// ---- coins -------------------------------------------------------------------------

void DailyRewardManager::AddCoinsWithAnimation(int coinsToAdd) {
    PreferencesStore& prefs = engine().prefs();
    const int old = GetPoints();
    previousCoinsAmount = old;
    // The balance is changed and flushed before anything is shown, so an interrupted animation
    // costs no coins. The count-up ends on the value returned here, not on a sum of its own.
    const int now = AddCoins(prefs, coinsToAdd);
    prefs.Flush();
    if (Text* delta = deltaCoinText.Get()) {
        delta->text = "+" + std::to_string(coinsToAdd);
        delta->color = kGreen;
        delta->gameObject().SetActive(true);
        StartCoroutine(PunchDelta());
        StartCoroutine(FadeDelta());
    }
    // Kept outside the routine so that FinishCountUp can show the final balance after stopping it.
    countUpTarget_ = now;
    countUps_.push_back(StartCoroutine(CountUp(old, now)));
    if (coinParticle) {
        coinParticle->SetActive(true);
        StartCoroutine(HideParticleLater());
    }
    if (coinSound) coinSound->Play();
    engine().log().Info(Fill("Coins added: +%d, Previous: %d, New: %d", coinsToAdd, old, now));
}

Routine DailyRewardManager::CountUp(int from, int to) {
    isAnimating = true;
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, which also avoids dividing by it; the final
    // balance then appears at once.
    while (elapsed < coinAnimationDuration) {
        elapsed += engine().time().deltaTime();
        const float e = std::clamp(EaseOutQuad(elapsed / coinAnimationDuration), 0.0f, 1.0f);
        if (totalCoinText) {
            // From 100 to 200, half the time gives an eased 0.75 and shows 175. The product is
            // taken in double because a float can't hold every whole number above 16,777,216.
            totalCoinText->text = std::to_string(static_cast<int>(from + static_cast<double>(to - from) * e));
        }
        co_await wait::NextFrame();
    }
    // The last frame usually overshoots the duration and its eased value can fall short of 1, so
    // the exact balance is written here.
    if (totalCoinText) totalCoinText->text = std::to_string(to);
    isAnimating = false;
    previousCoinsAmount = to;
}

void DailyRewardManager::FinishCountUp() {
    // The routines are stopped before the text is set, so none of them can write an intermediate
    // number over the final one.
    for (RoutineId id : countUps_) StopCoroutine(id);
    countUps_.clear();
    if (!isAnimating) return;
    if (totalCoinText) totalCoinText->text = std::to_string(countUpTarget_);
    previousCoinsAmount = countUpTarget_;
    isAnimating = false;
}

Routine DailyRewardManager::PunchDelta() {
    Ref<Text> delta = deltaCoinText;
    for (int half = 0; half < 2; ++half) {
        float elapsed = 0.0f;
        while (elapsed < kPunchHalfSeconds && delta) {
            elapsed += engine().time().deltaTime();
            const float t = std::clamp(elapsed / kPunchHalfSeconds, 0.0f, 1.0f);
            // The first half runs from 1 to 1.3 and the second from 1.3 back to 1; the middle of
            // either gives 1.15.
            const float s = half == 0 ? 1.0f + (kPunchScale - 1.0f) * t : kPunchScale - (kPunchScale - 1.0f) * t;
            delta->transform().SetLocalScale(Vec3(s));
            co_await wait::NextFrame();
        }
    }
    if (delta) delta->transform().SetLocalScale(Vec3(1.0f));
}

Routine DailyRewardManager::FadeDelta() {
    Ref<Text> delta = deltaCoinText;
    // The label stays fully visible for this time, and the fade follows it: 0.15 s into the fade,
    // alpha is 0.5.
    co_await wait::Seconds(deltaTextShowDuration);
    float elapsed = 0.0f;
    while (elapsed < kFadeSeconds && delta) {
        elapsed += engine().time().deltaTime();
        delta->SetAlpha(1.0f - std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f));
        co_await wait::NextFrame();
    }
    if (!delta) co_return;
    // Hidden before its alpha is restored, so the full-strength label does not flash up after the
    // fade.
    delta->gameObject().SetActive(false);
    delta->SetAlpha(1.0f);
}

Routine DailyRewardManager::HideParticleLater() {
    co_await wait::Seconds(kCoinParticleSeconds);
    if (coinParticle) coinParticle->SetActive(false);
}

void DailyRewardManager::RefreshCoinDisplay() {
    previousCoinsAmount = GetPoints();
    if (totalCoinText) totalCoinText->text = std::to_string(previousCoinsAmount);
}

int DailyRewardManager::GetPoints() const { return engine().prefs().GetInt(keys::kPoints, 0); }

void DailyRewardManager::NotifyOtherManagers() {
    if (auto* wheel = engine().FindObjectOfType<FortuneWheelManager>(true)) wheel->RefreshCoinsDisplay();
}

// ---- buttons and their highlight -----------------------------------------------------

void DailyRewardManager::UpdateUI() {
    // Records the date these buttons were drawn for; UpdateNextRewardTimer compares it with today
    // to find out that they are stale.
    uiDay_ = engine().clock().Now().Date();
    for (int i = 0; i < kDays && static_cast<std::size_t>(i) < dayButtons.size(); ++i) {
        Button* button = dayButtons[static_cast<std::size_t>(i)].Get();
        if (!button) continue;
        Transform& t = button->transform();
        if (t.childCount() > 0) t.GetChild(0)->gameObject().SetActive(claimedDays[static_cast<std::size_t>(i)]);
        if (t.childCount() > 1) t.GetChild(1)->gameObject().SetActive(false);
        button->interactable = CanClaimDay(i);
        UpdateButtonVisual(i);
    }
    PlayAvailableButtonAnimation();
}

void DailyRewardManager::UpdateButtonVisual(int dayIndex) {
    if (dayIndex < 0 || static_cast<std::size_t>(dayIndex) >= dayButtons.size()) return;
    Button* button = dayButtons[static_cast<std::size_t>(dayIndex)].Get();
    Image* image = button ? button->gameObject().GetComponent<Image>() : nullptr;
    if (!image) return;
    // A claimed day is tested first, then the same conditions as in CanClaimDay, so tint and
    // clickability agree. With a streak of 3 claimed today, days 1 to 3 are green and the rest
    // grey; tomorrow day 4 turns yellow.
    if (claimedDays[static_cast<std::size_t>(dayIndex)]) {
        image->color = kClaimedTint;
    } else if (dayIndex == currentStreak && !ClaimedToday()) {
        image->color = kClaimableTint;
    } else {
        image->color = kLockedTint;
    }
}

TweenAnimation* DailyRewardManager::Animation(int dayIndex) const {
    // A missing entry and an index out of range both give null, so the animation list may be
    // shorter than the week and callers need only one test.
    if (dayIndex < 0 || static_cast<std::size_t>(dayIndex) >= dayButtonAnimations.size()) return nullptr;
    return dayButtonAnimations[static_cast<std::size_t>(dayIndex)].Get();
}

void DailyRewardManager::StopAllButtonAnimations() {
    for (int i = 0; i < kDays; ++i) {
        if (TweenAnimation* tween = Animation(i)) {
            tween->DOPause();
            // Pausing alone would leave the button in the middle of its motion; rewinding returns
            // it to its starting look.
            tween->DORewind();
        }
    }
}

void DailyRewardManager::PlayAvailableButtonAnimation() {
    // Clearing every highlight first means that yesterday's button does not go on moving beside
    // today's.
    StopAllButtonAnimations();
    for (int i = 0; i < kDays; ++i) {
        if (!CanClaimDay(i)) continue;
        if (TweenAnimation* tween = Animation(i)) {
            tween->DORestart();
            engine().log().Info(Fill("Available Day %d Animation PLAY", i + 1));
        }
        // At most one day can be claimable, so the search ends here even if that day has no
        // animation.
        return;
    }
}

void DailyRewardManager::PlayButtonAnimation(int dayIndex) {
    // Claims are not consulted here. An index outside the week matches no day, so it stops every
    // animation and starts none.
    for (int i = 0; i < kDays; ++i) {
        TweenAnimation* tween = Animation(i);
        if (!tween) continue;
        if (i == dayIndex) {
            tween->DORestart();
            engine().log().Info(Fill("Day %d Animation PLAY", i + 1));
        } else {
            tween->DOPause();
            tween->DORewind();
            engine().log().Info(Fill("Day %d Animation STOP", i + 1));
        }
    }
}

void DailyRewardManager::OnDayClaimedUpdateAnimation(int dayIndex) {
    if (TweenAnimation* tween = Animation(dayIndex)) {
        tween->DOPause();
        tween->DORewind();
    }
}

// ---- the status line -------------------------------------------------------------------

void DailyRewardManager::UpdateNextRewardTimer() {
    Text* status = nextRewardTimerText.Get();
    const DateTime now = engine().clock().Now();
    // A new calendar day since the buttons were built (midnight passed with the panel
    // open, or it was opened again on a later day): the reset rules hold for it too,
    // so a finished cycle or a missed day starts again at day 1 without a new menu.
    if (started_ && now.Date() != uiDay_) {
        // The rules run before the redraw, which then stores the new date, so this block runs once
        // per date change. A finished streak of 7 becomes 0 here and the line below offers day 1.
        CheckDayReset();
        UpdateUI();
    }
    // Must precede the next test: on the evening of the seventh claim both are true, and no
    // further day is left to count down to.
    if (currentStreak > kDays - 1) {
        SetStatus(status, "All Rewards Claimed!\nResets Tomorrow", kGreen);
    } else if (ClaimedToday()) {
        const DateTime midnight{now.Date().ticks + DateTime::kTicksPerDay};
        const std::int64_t left = midnight.ticks - now.ticks;
        if (left <= 0) {
            SetStatus(status, "Reward Available!", kGreen);
            UpdateUI();
            PlayAvailableButtonAnimation();
        } else {
            const int s = static_cast<int>(left / DateTime::kTicksPerSecond);
            // At 21:30:15 there are 8985 seconds left: 8985 / 3600 is 2, 8985 / 60 % 60 is 29 and
            // 8985 % 60 is 45, shown as 02:29:45. Fractions of a second are dropped.
            SetStatus(status, Fill("Next Reward In:\n%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60), kYellow);
        }
    } else {
        // Keeps the index within the reward list. A streak of 2 shows "Day 3" with the coins at
        // index 2.
        const int day = std::clamp(currentStreak, 0, kDays - 1);
        SetStatus(status, Fill("Claim Now!\nDay %d: +%d Coins", day + 1, rewardCoins[static_cast<std::size_t>(day)]),
                  kGreen);
    }
}

// ---- developer commands ------------------------------------------------------------------

void DailyRewardManager::DebugResetProgress() {
    PreferencesStore& prefs = engine().prefs();
    prefs.DeleteKey(keys::kLastClaimDate);
    prefs.DeleteKey(keys::kCurrentStreak);
    prefs.DeleteKey(keys::kClaimedDays);
    prefs.Flush();
    // Clears the fields in memory as well and writes the three keys again with their starting
    // values.
    ResetAllData();
    UpdateUI();
    RefreshCoinDisplay();
    engine().log().Info("Sab kuch reset ho gaya!");
}

void DailyRewardManager::DebugSkipDay() {
    // Yesterday's date makes today free to claim and still counts as a gap of one, so the streak
    // is kept. After claiming day 3 today, day 4 opens at once.
    lastClaimDate = engine().clock().Now().Date().AddSeconds(-86400.0);
    SaveData();
    UpdateUI();
    engine().log().Info("Next day pe skip ho gaya!");
}

void DailyRewardManager::DebugAddCoins() {
    // These are real coins: they are added to the stored balance the same way as a claimed reward.
    AddCoinsWithAnimation(500);
    engine().log().Info("500 coins add huay with animation!");
}

void DailyRewardManager::DebugShowCash() { engine().log().Info(Fill("Current Points: %d", GetPoints())); }

void DailyRewardManager::DebugTestAnimation() {
    PlayButtonAnimation(0);
    engine().log().Info("Day 1 animation test!");
}

}  // namespace sky
