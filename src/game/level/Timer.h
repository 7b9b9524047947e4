#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

class UIManager;

// The level clock: counts the level's time down on game time and loses the level
// when it runs out. Stopped until the instructions are closed.
class Timer : public Component {
    SKY_COMPONENT(Timer)
public:
    static void Reflect(ClassBuilder<Timer>& c);

    float timeLeft = 300.0f;
    bool stop = true;
    float totalTime = 0.0f;
    float minutes = 0.0f;
    float seconds = 0.0f;
    std::string minuteText;
    std::string secondsText;
    Ref<Text> timerText;
    Ref<UIManager> UI;

    void StartTimer(float from);
    // Shows the time the level will start with while the clock still stands (the
    // briefing), so the bar never reads a clock already run out.
    void ShowTime(float from);
    void Update() override;

    // "07", "59", "1666": whole numbers, a leading "0" below 10.
    static std::string TwoDigits(float value);
};

}  // namespace sky
