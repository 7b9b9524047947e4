// Costs of the play scene: building it with every level of every mode, and one
// frame of play once a level is running.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/UiQuery.h"
#include "game/core/PrefsKeys.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"

namespace sky {
namespace {

void Prepare(Engine& engine, int mode, int level) {
    engine.log().SetEcho(false, false);
    engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    engine.prefs().SetInt(keys::kMode, mode);
    engine.prefs().SetInt(keys::kCurrentLevel, level);
}

// Reading the level files and building all six containers, the planes and the screens.
void BM_LoadGamePlay(benchmark::State& state) {
    Engine engine;
    Prepare(engine, static_cast<int>(state.range(0)), 3);
    for (auto _ : state) {
        engine.scenes().LoadScene("GamePlay");
        engine.Frame(1.0 / 60.0);  // the switch happens at the end of this frame
    }
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_LoadGamePlay)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// A frame with the clock running and the instructions closed; 600 frames (10 s of
// play) keep every measured frame inside the level's clock.
void BM_FrameOfPlay(benchmark::State& state) {
    Engine engine;
    Prepare(engine, static_cast<int>(state.range(0)), 3);
    engine.scenes().LoadScene("GamePlay");
    for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60.0);
    if (UIManager::instance) UIManager::instance->CloseInstruction();
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameOfPlay)->DenseRange(1, 6)->Iterations(600)->Unit(benchmark::kMicrosecond);

// What the window pays for each mouse event on the play scene: the UI as it is on
// screen, collected and hit-tested at one point.
void BM_PointerOverPlay(benchmark::State& state) {
    Engine engine;
    Prepare(engine, static_cast<int>(state.range(0)), 3);
    engine.scenes().LoadScene("GamePlay");
    for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60.0);
    const Vec2 screen(1280.0f, 720.0f);
    for (auto _ : state) benchmark::DoNotOptimize(ui::Raycast(ui::CollectUi(engine, screen), Vec2(640.0f, 360.0f)));
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["nodes"] = static_cast<double>(ui::CollectUi(engine, screen).size());
}
BENCHMARK(BM_PointerOverPlay)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
