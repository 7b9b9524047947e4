#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

class RacePlayer;
class RaceCar;
class RaceAutopilot;

// One race from the start signal to the result screen: the engine starts after
// `startDelay`, the race ends when the player's mode says so (a crash, the clock,
// the bomb) or when the player ends it from the pause screen; the result screen
// pays the race's coins into "Points" once and keeps the mode's best score.
class RaceController : public Component {
    SKY_COMPONENT(RaceController)
public:
    static void Reflect(ClassBuilder<RaceController>& c);

    static inline Ref<RaceController> Current;
    static constexpr const char* kRaceScene = "RaceHR";
    static constexpr const char* kMenuScene = "MainMenuHR";

    Ref<RacePlayer> player;
    Ref<RaceCar> car;
    Ref<RaceAutopilot> autopilot;
    Ref<GameObject> hud;
    Ref<GameObject> pausePanel;
    Ref<GameObject> resultPanel;
    Ref<Text> resultTitle;
    Ref<Text> resultScore;
    Ref<Text> resultCoins;
    Ref<Text> resultBest;
    Ref<GameObject> startSignal;  // hidden a moment after the start
    Ref<AudioSource> sfx;         // the crash or the finish
    float startDelay = 1.0f;

    bool started = false;
    bool raceOver = false;
    bool paused = false;
    int coinsEarned = 0;
    float raceTime = 0.0f;
    std::string endReason;

    int mode() const;

    void BeginRace();
    void Pause();
    void Resume();
    void EndRace();  // the player gives up from the pause screen
    void Retry();
    void BackToMenu();
    void SetAutopilot(bool on);
    void HideStartSignal() { SetActive(startSignal, false); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(const std::string& reason);
    void ShowResult(int score, int best);
};

}  // namespace sky
