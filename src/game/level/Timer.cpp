#include "game/level/Timer.h"

#include <algorithm>
#include <cmath>

#include "game/level/GameManager.h"
#include "game/level/UIManager.h"

namespace sky {

void Timer::Reflect(ClassBuilder<Timer>& c) {
    c.Action("StartTimer", &Timer::StartTimer);
    c.Field("timeLeft", &Timer::timeLeft);
    c.Field("stop", &Timer::stop);
    c.Field("totalTime", &Timer::totalTime);
    c.Field("minutes", &Timer::minutes);
    c.Field("seconds", &Timer::seconds);
    c.Field("minuteText", &Timer::minuteText);
    c.Field("secondsText", &Timer::secondsText);
    c.Field("timerText", &Timer::timerText);
    c.Field("UI", &Timer::UI);
}

void Timer::StartTimer(float from) {
    stop = false;
    timeLeft = from;
    totalTime = from;
}

void Timer::ShowTime(float from) {
    timeLeft = from;
    totalTime = from;
    seconds = std::min(std::floor(std::fmod(from, 60.0f)), 59.0f);
    minutes = std::max(std::floor(from / 60.0f), 0.0f);
    minuteText = TwoDigits(minutes);
    secondsText = TwoDigits(seconds);
    if (timerText) timerText->text = minuteText + ":" + secondsText;
}

std::string Timer::TwoDigits(float value) {
    // A level's time comes from content: a wild one shows as many digits, never overflows.
    const float held = std::clamp(value, -1e9f, 1e9f);
    const long whole = held == held ? static_cast<long>(held) : 0;
    return (whole < 10 ? "0" : "") + std::to_string(whole);
}

void Timer::Update() {
    if (stop) return;
    timeLeft -= engine().time().deltaTime();
    // fmod keeps the sign of timeLeft, so a clock just past zero reads below 0.
    seconds = std::min(std::floor(std::fmod(timeLeft, 60.0f)), 59.0f);
    minutes = std::floor(timeLeft / 60.0f);
    // The open world's visit waits for a mission under way to be won or lost: its
    // countdown, not the visit's hidden clock, says how long the player has.
    const GameManager* gm = GameManager::instance.Get();
    if (minutes < 0.0f && gm && gm->MissionCountdownRunning()) {
        timeLeft = 0.0f;
        minutes = 0.0f;
        seconds = 0.0f;
    } else if (minutes < 0.0f) {
        minutes = 0.0f;
        seconds = 0.0f;
        stop = true;
        if (UI) UI->CrashInstructions("TimeUp");
        if (GameManager::instance) GameManager::instance->GameOver(0);
    }
    minuteText = TwoDigits(minutes);
    secondsText = TwoDigits(seconds);
    if (timerText) timerText->text = minuteText + ":" + secondsText;
}

}  // namespace sky
