/*
 * Carries input from the race's buttons to the car and the player's values back to the screen. The
 * button actions only set inputType and isInputBeingGiven; FixedUpdate reads them to lean and push
 * the car, and ResetInput takes them over for a quarter second. In the other direction a spawned
 * player becomes handler, a coroutine rewrites the texts about 25 times a second, and Update
 * slides the panels and switches those that belong to one race mode.
 */
#include "game/racing/RacingDashboardDisplay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "kits/racing/RaceController.h"
#include "kits/racing/RaceHooks.h"
#include "kits/racing/RacePlayer.h"

namespace sky {

namespace {

std::string Fixed(float value, int decimals) {
    // snprintf stays within the buffer: a text of more than 31 characters is cut short.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

RectTransform* RectOf(const Ref<Image>& image) {
    return image ? image->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 PositionOf(RectTransform* rect) { return rect ? rect->anchoredPosition : Vec2(0.0f); }

// One frame of a panel's ease towards its target.
void Ease(RectTransform* rect, Vec2 target, float fraction) {
    // Covers a share of the remaining gap, so the panel slows as it nears: with a fraction of 0.1
    // a gap of 500 shrinks to 450, then to 405.
    if (rect) rect->anchoredPosition += (target - rect->anchoredPosition) * fraction;
}

Ref<Image> PanelOf(const Ref<Text>& text) {
    return text ? Ref<Image>(text->gameObject().GetComponentInParent<Image>()) : Ref<Image>();
}

}  // namespace

void RacingDashboardDisplay::Reflect(ClassBuilder<RacingDashboardDisplay>& c) {
    c.Field("maxTiltAngle", &RacingDashboardDisplay::maxTiltAngle);
    c.Field("tiltSensitivity", &RacingDashboardDisplay::tiltSensitivity);
    c.Field("returningTimeToZero", &RacingDashboardDisplay::returningTimeToZero);
    c.Field("movementSensitivity", &RacingDashboardDisplay::movementSensitivity);
    c.Field("score", &RacingDashboardDisplay::score);
    c.Field("speed", &RacingDashboardDisplay::speed);
    c.Field("distance", &RacingDashboardDisplay::distance);
    c.Field("highSpeed", &RacingDashboardDisplay::highSpeed);
    c.Field("oppositeDirection", &RacingDashboardDisplay::oppositeDirection);
    c.Field("timeLeft", &RacingDashboardDisplay::timeLeft);
    c.Field("combo", &RacingDashboardDisplay::combo);
    c.Field("bombSlider", &RacingDashboardDisplay::bombSlider);
    c.Field("Go", &RacingDashboardDisplay::Go);
    c.Field("maxLimitMessageObject", &RacingDashboardDisplay::maxLimitMessageObject);
    c.Field("inputType", &RacingDashboardDisplay::inputType);
    c.Field("isInputBeingGiven", &RacingDashboardDisplay::isInputBeingGiven);
    c.Field("tiltAngle", &RacingDashboardDisplay::tiltAngle);
    c.Field("maxTiltValueBackup", &RacingDashboardDisplay::maxTiltValueBackup);
    c.Field("isResetting", &RacingDashboardDisplay::isResetting);
    c.Field("isReturning", &RacingDashboardDisplay::isReturning);
    c.Field("handler", &RacingDashboardDisplay::handler);
    c.Field("comboMImage", &RacingDashboardDisplay::comboMImage);
    c.Field("highSpeedImage", &RacingDashboardDisplay::highSpeedImage);
    c.Field("oppositeDirectionImage", &RacingDashboardDisplay::oppositeDirectionImage);
    c.Field("timeAttackImage", &RacingDashboardDisplay::timeAttackImage);
    c.Action("LeftInput", &RacingDashboardDisplay::LeftInput);
    c.Action("PositiveInput", &RacingDashboardDisplay::PositiveInput);
    c.Action("NoInput", &RacingDashboardDisplay::NoInput);
    c.Action("ResetInput", &RacingDashboardDisplay::ResetInput);
    c.Action("ShowMaxLimitMessage", &RacingDashboardDisplay::ShowMaxLimitMessage);
    c.Action("Play321", &RacingDashboardDisplay::Play321);
}

void RacingDashboardDisplay::Awake() {
    // Kept so that ResetRoutine can restore the limit it halves.
    maxTiltValueBackup = maxTiltAngle;
    Current = this;
    racing::SetDashboard(*this);
    Invoke("Play321", 0.5f);
    comboMImage = PanelOf(combo);
    highSpeedImage = PanelOf(highSpeed);
    oppositeDirectionImage = PanelOf(oppositeDirection);
    timeAttackImage = PanelOf(timeLeft);
    // The places the panels have now become their shown positions. SlidePanels measures from them,
    // so they must be read before the first Update moves a panel.
    comboDefPos = PositionOf(RectOf(comboMImage));
    highSpeedDefPos = PositionOf(RectOf(highSpeedImage));
    oppositeDirectionDefPos = PositionOf(RectOf(oppositeDirectionImage));
    if (bombSlider) bombRect = bombSlider->gameObject().GetComponent<RectTransform>();
    bombDefPos = bombRect ? bombRect->anchoredPosition : Vec2(0.0f);
    StartCoroutine(LateDisplay());
}

void RacingDashboardDisplay::OnEnable() {
    RacePlayer::Subscribe(*this, [this](RacePlayer& player) { OnPlayerSpawned(player); });
    // Ends any LateDisplay still running, so that a single refresh loop remains after the start
    // below.
    StopAllCoroutines();
    // A stopped LerpInputToZero does not reach the line that clears this flag; left set, it would
    // keep TiltInput from ever starting another return.
    isReturning = false;
    StartCoroutine(LateDisplay());
}

void RacingDashboardDisplay::OnDisable() { RacePlayer::Unsubscribe(*this); }

void RacingDashboardDisplay::OnDestroy() {
    // Only the dashboard in the slot empties it, so one that has replaced this one stays
    // reachable.
    if (Current.Get() == this) Current = nullptr;
    racing::ClearDashboard(*this);
}

void RacingDashboardDisplay::LeftInput(bool state) {
    // During a reset the press is dropped, or it would overwrite the direction ResetRoutine has
    // chosen.
    if (isResetting) return;
    isInputBeingGiven = state;
    inputType = InputType::negative;
}

void RacingDashboardDisplay::PositiveInput(bool state) {
    if (isResetting) return;
    isInputBeingGiven = state;
    inputType = InputType::positive;
}

void RacingDashboardDisplay::NoInput() {
    isInputBeingGiven = false;
    inputType = InputType::zero;
}

void RacingDashboardDisplay::ResetInput(int /*turnType*/) { StartCoroutine(ResetRoutine()); }

Routine RacingDashboardDisplay::ResetRoutine() {
    // With the default limit of 30, TiltInput now clamps the lean to 15 degrees either way.
    maxTiltAngle *= 0.5f;
    isResetting = true;
    ShowMaxLimitMessage();
    // Swapping the held side turns the push of ForceInput around until the wait is over.
    if (inputType == InputType::negative) {
        inputType = InputType::positive;
    } else if (inputType == InputType::positive) {
        inputType = InputType::negative;
    }
    isInputBeingGiven = true;
    co_await wait::Seconds(0.25);
    isInputBeingGiven = false;
    inputType = InputType::zero;
    // Taken from the backup and not doubled back, so two overlapping resets that halved the limit
    // twice still end at the full value.
    maxTiltAngle = maxTiltValueBackup;
    isResetting = false;
}

void RacingDashboardDisplay::ShowMaxLimitMessage() { StartCoroutine(MaxLimitMessage()); }

Routine RacingDashboardDisplay::MaxLimitMessage() {
    SetActive(maxLimitMessageObject, true);
    co_await wait::Seconds(2.0);
    SetActive(maxLimitMessageObject, false);
}

void RacingDashboardDisplay::Play321() { SetActive(Go, true); }

void RacingDashboardDisplay::OnPlayerSpawned(RacePlayer& player) { handler = player; }

void RacingDashboardDisplay::FixedUpdate() {
    TiltInput();
    ForceInput();
}

void RacingDashboardDisplay::TiltInput() {
    RacePlayer* player = RacePlayer::Current.Get();
    if (!player) return;
    // With the default sensitivity and a physics step of 0.02 s this is 0.1 degrees, so a lean
    // from 0 to 30 takes 300 steps, or 6 s.
    const float step = engine().time().fixedDeltaTime() * tiltSensitivity;
    if (isInputBeingGiven) {
        if (inputType == InputType::positive) tiltAngle -= step;
        if (inputType == InputType::negative) tiltAngle += step;
    } else if (tiltAngle != 0.0f && !isReturning) {
        // isReturning keeps further steps from starting a second return while this one runs. A
        // finished return leaves exactly 0, which ends the condition.
        StartCoroutine(LerpInputToZero(tiltAngle, 0.0f, returningTimeToZero));
    }
    // Clamped on every path, so a limit halved by a reset takes hold at once, even on a lean that
    // was already larger.
    tiltAngle = std::clamp(tiltAngle, -maxTiltAngle, maxTiltAngle);
    player->tiltAngle = tiltAngle;
}

void RacingDashboardDisplay::ForceInput() {
    RacePlayer* player = RacePlayer::Current.Get();
    if (!isInputBeingGiven || !player || !player->body) return;
    Rigidbody& body = *player->body;
    const Vec3 right = body.transform().right();
    const Vec3 push = inputType == InputType::positive ? right : -right;
    // VelocityChange leaves the body's mass out, so the sensitivity is the speed added in each
    // step.
    body.AddForce(push * movementSensitivity, ForceMode::VelocityChange);
}

Routine RacingDashboardDisplay::LerpInputToZero(float source, float dest, float time) {
    isReturning = true;
    float elapsed = 0.0f;
    while (elapsed < time) {
        elapsed += engine().time().deltaTime();
        // Linear in time: from 20 to 0 over 0.5 s the angle is 10 after 0.25 s. The clamp makes a
        // last frame that runs past the end land on dest.
        tiltAngle = source + (dest - source) * std::clamp(elapsed / time, 0.0f, 1.0f);
        // New input ends the return where it stands, and TiltInput leans on from that angle.
        if (isInputBeingGiven) break;
        co_await wait::NextFrame();
    }
    isReturning = false;
}

Routine RacingDashboardDisplay::LateDisplay() {
    for (;;) {
        co_await wait::Seconds(0.04);
        RefreshTexts();
    }
}

void RacingDashboardDisplay::RefreshTexts() {
    if (!handler) return;
    const RacePlayer& p = *handler;
    SetText(score, Fixed(p.currentScore, 0));
    SetText(speed, Fixed(p.currentSpeed, 0));
    SetText(distance, Fixed(p.currentDistance, 2));
    SetText(highSpeed, Fixed(p.currentHighSpeed, 1));
    SetText(oppositeDirection, Fixed(p.currentOppositeDirection, 1));
    SetText(timeLeft, Fixed(p.timeLeft, 1));
    SetText(combo, std::to_string(p.combo));
    const RaceController* race = RaceController::Current.Get();
    if (race && race->mode() == static_cast<int>(racing::RaceMode::Bomb) && bombSlider) {
        // The slider gets the health as a share of 100: 40 becomes 0.4.
        bombSlider->SetValue(p.bombHealth / 100.0f);
    }
}

void RacingDashboardDisplay::Update() {
    if (!handler) return;
    SlidePanels();
    SwitchModePanels();
}

void RacingDashboardDisplay::SlidePanels() {
    const RacePlayer& p = *handler;
    // Capped at 1 so that a long frame lands on the target and does not overshoot: 0.02 s gives
    // 0.1, and 0.2 s or more gives 1.
    const float fraction = std::clamp(engine().time().deltaTime() * 5.0f, 0.0f, 1.0f);
    // A panel with nothing to show rests beside its place: combo and high speed 500 to the right,
    // opposite direction 500 to the left, the bomb slider 125 down. A combo of 1 still counts as
    // nothing.
    Ease(RectOf(comboMImage), p.combo > 1 ? comboDefPos : comboDefPos + Vec2(500.0f, 0.0f), fraction);
    Ease(RectOf(highSpeedImage), p.currentHighSpeed > 0.1f ? highSpeedDefPos : highSpeedDefPos + Vec2(500.0f, 0.0f),
         fraction);
    Ease(RectOf(oppositeDirectionImage),
         p.currentOppositeDirection > 0.1f ? oppositeDirectionDefPos : oppositeDirectionDefPos - Vec2(500.0f, 0.0f),
         fraction);
    if (bombRect) Ease(bombRect.Get(), p.bombTriggered ? bombDefPos : bombDefPos - Vec2(0.0f, 125.0f), fraction);
}

void RacingDashboardDisplay::SwitchModePanels() {
    const RaceController* race = RaceController::Current.Get();
    const int mode = race ? race->mode() : 0;
    if (timeLeft) {
        // The text is shown and hidden through its panel, so its own active flag would not tell;
        // the state in the hierarchy does.
        const bool shown = timeLeft->gameObject().activeInHierarchy();
        if (mode == static_cast<int>(racing::RaceMode::TimeAttack) && !shown) SetActive(timeAttackImage, true);
        if (mode != static_cast<int>(racing::RaceMode::TimeAttack) && shown) SetActive(timeAttackImage, false);
    }
    if (bombSlider) {
        const bool bomb = mode == static_cast<int>(racing::RaceMode::Bomb);
        if (bombSlider->gameObject().activeSelf() != bomb) bombSlider->gameObject().SetActive(bomb);
    }
}

}  // namespace sky
