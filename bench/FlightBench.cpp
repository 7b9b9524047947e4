// Costs of flying: a frame of free-flight play with the aircraft in the air, with
// and without the autopilot at the stick, and whole modes flown by the autopilot.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/Autopilot.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/levels/LevelCheck.h"

namespace sky {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Loads the level, closes its briefing and lets the aircraft take off.
void StartLevel(Engine& engine, int mode, int level, bool autopilot) {
    engine.log().SetEcho(false, false);
    engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    engine.prefs().SetInt(keys::kMode, mode);
    engine.prefs().SetInt(keys::kCurrentLevel, level);
    engine.prefs().SetInt(keys::kSelectedPlane, level % 10);
    engine.scenes().LoadScene("GamePlay");
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    if (UIManager::instance) UIManager::instance->CloseInstruction();
    engine.Frame(kFrame);
    if (GameManager::instance && !autopilot) GameManager::instance->PlaneForward(1.0f);
    if (autopilot) SwitchAutopilot(engine, true);
}

bool Ended() {
    const UIManager* ui = UIManager::instance.Get();
    return !ui || ui->gameWinDialogue->activeInHierarchy() || ui->gameOverDialogue->activeInHierarchy();
}

// Free-flight level 1 with the aircraft climbing out on full throttle: the
// controller, the chase camera, the level's triggers and crash objects.
void BM_FreeFlightFrame(benchmark::State& state) {
    Engine engine;
    const bool autopilot = state.range(0) != 0;
    StartLevel(engine, 1, 0, autopilot);
    for (int i = 0; i < 300; ++i) engine.Frame(kFrame);  // up and flying
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.SetLabel(autopilot ? "autopilot" : "player's throttle");
}
BENCHMARK(BM_FreeFlightFrame)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// Every level of a mode flown by the autopilot to its end; simulated_s counts
// seconds of play flown per second of real time.
void BM_AutopilotMode(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    double simulated = 0.0;
    for (auto _ : state) {
        for (int level = 0; level < levels::LevelCountOf(mode); ++level) {
            Engine engine;
            StartLevel(engine, mode, level, true);
            if (mode == 4 && GameManager::instance) GameManager::instance->PlaneEnter();
            for (int frame = 0; frame < 60 * 600 && !Ended(); ++frame) {
                engine.Frame(kFrame);
                simulated += kFrame;
            }
        }
    }
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutopilotMode)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky
