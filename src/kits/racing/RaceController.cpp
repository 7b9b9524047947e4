/*
 * Runs one race on three flags: started, raceOver and paused. Start holds the engine off and
 * schedules BeginRace; Update then adds up raceTime and polls the player until it has finished,
 * and hands the reason to Finish. Finish stops the car, pays the coins, stores the best score and
 * fills the result panel. Pausing works through the engine's time scale, so EndRace, Retry and
 * BackToMenu go through Resume first.
 */
#include "kits/racing/RaceController.h"

#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "kits/racing/RaceAutopilot.h"
#include "kits/racing/RaceCar.h"
#include "kits/racing/RaceHooks.h"
#include "kits/racing/RacePlayer.h"
#include "kits/racing/RaceRules.h"

namespace sky {

void RaceController::Reflect(ClassBuilder<RaceController>& c) {
    c.Field("started", &RaceController::started);
    c.Field("raceOver", &RaceController::raceOver);
    c.Field("paused", &RaceController::paused);
    c.Field("coinsEarned", &RaceController::coinsEarned);
    c.Field("raceTime", &RaceController::raceTime);
    c.Field("endReason", &RaceController::endReason);
    c.Field("resultPanel", &RaceController::resultPanel);
    c.Field("pausePanel", &RaceController::pausePanel);
    c.Action("BeginRace", &RaceController::BeginRace);
    c.Action("Pause", &RaceController::Pause);
    c.Action("Resume", &RaceController::Resume);
    c.Action("EndRace", &RaceController::EndRace);
    c.Action("Retry", &RaceController::Retry);
    c.Action("BackToMenu", &RaceController::BackToMenu);
    c.Action("SetAutopilot", &RaceController::SetAutopilot);
    c.Action("HideStartSignal", &RaceController::HideStartSignal);
}

// Without a player this falls back to 0, which still serves as an index into kModeRules and as a
// best score key.
int RaceController::mode() const { return player ? static_cast<int>(player->mode) : 0; }

void RaceController::Awake() {
    Current = this;
    SetActive(pausePanel, false);
    SetActive(resultPanel, false);
}

void RaceController::OnDestroy() {
    // Another controller may have taken Current in its own Awake by now; its entry must stay.
    if (Current.Get() == this) Current = nullptr;
    // A race left paused must not leave the next scene standing still.
    engine().time().SetTimeScale(1.0f);
}

void RaceController::Start() {
    // The car's engineOn defaults to true, so it is held off here until BeginRace.
    if (car) car->engineOn = false;
    Invoke("BeginRace", startDelay);
}

void RaceController::BeginRace() {
    // BeginRace is a registered action as well as the delayed call, so it can come twice or after
    // EndRace; both cases do nothing.
    if (started || raceOver) return;
    started = true;
    if (car) car->engineOn = true;
    if (player) player->running = true;
    Invoke("HideStartSignal", 1.5f);
    engine().log().Info("Race started: " + std::string(racing::kModeRules[static_cast<std::size_t>(mode())].name));
}

void RaceController::Update() {
    if (!started || raceOver || !player) return;
    raceTime += engine().time().deltaTime();
    if (!player->Finished()) return;
    // The crash is tested first, so it names the reason whatever the mode.
    if (player->crashed) {
        Finish("CRASHED");
    } else if (player->mode == racing::RaceMode::TimeAttack) {
        Finish("TIME UP");
    } else {
        Finish("BOOM");
    }
}

void RaceController::Pause() {
    // The raceOver test keeps the pause panel from opening over the result and freezing it.
    if (raceOver || paused) return;
    paused = true;
    engine().time().SetTimeScale(0.0f);
    SetActive(pausePanel, true);
}

void RaceController::Resume() {
    if (!paused) return;
    paused = false;
    engine().time().SetTimeScale(1.0f);
    SetActive(pausePanel, false);
}

void RaceController::EndRace() {
    Resume();
    if (!raceOver) Finish("FINISHED");
}

// Does not test raceOver itself: callers must, since a second call would pay the coins again.
void RaceController::Finish(const std::string& reason) {
    raceOver = true;
    endReason = reason;
    if (autopilot) autopilot->SetEngaged(false);
    if (car) car->engineOn = false;
    if (player) player->running = false;
    const int score = player ? static_cast<int>(player->currentScore) : 0;
    // A part coin is dropped: at 100 points a coin, a score of 250 would pay 2.
    coinsEarned = score / racing::kScorePerCoin;
    racing::PayCoins(engine(), coinsEarned);
    // Each mode has its own record: mode 2 is kept under "HRBest2".
    const std::string bestKey = std::string(racing::kBestScoreKey) + std::to_string(mode());
    // Takes in this race's score, so on a new record the panel shows the same number twice.
    const int best = std::max(score, engine().prefs().GetInt(bestKey));
    engine().prefs().SetInt(bestKey, best);
    engine().log().Info("Race over: " + reason + ", score " + std::to_string(score) + ", coins " +
                        std::to_string(coinsEarned));
    if (sfx) sfx->PlayOneShot(reason == "CRASHED" || reason == "BOOM" ? "explosion" : "win");
    ShowResult(score, best);
}

void RaceController::ShowResult(int score, int best) {
    SetActive(hud, false);
    SetActive(resultPanel, true);
    if (resultTitle) resultTitle->text = endReason;
    if (resultScore) resultScore->text = "Score " + std::to_string(score);
    if (resultCoins) resultCoins->text = "+" + std::to_string(coinsEarned) + " HOURS";
    if (resultBest) resultBest->text = "Best " + std::to_string(best);
}

void RaceController::Retry() {
    Resume();
    engine().scenes().LoadScene(kRaceScene);
}

void RaceController::BackToMenu() {
    Resume();
    engine().scenes().LoadScene(kMenuScene);
}

void RaceController::SetAutopilot(bool on) {
    if (autopilot) autopilot->SetEngaged(on);
}

}  // namespace sky
