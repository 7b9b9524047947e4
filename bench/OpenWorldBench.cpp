// A frame of open-world play with every mission's objects out at once and the
// radar following the boarded plane.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/Missin1Start.h"
#include "game/flight/Mission2Start.h"
#include "game/flight/Mission3Start.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "kits/minimap/MiniMap.h"
#include "scenes/SceneBuilders.h"

namespace sky {
namespace {

void BM_OpenWorldFrameWithAllMissions(benchmark::State& state) {
    Engine engine;
    engine.log().SetEcho(false, false);
    engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    engine.prefs().SetInt(keys::kMode, 4);
    engine.prefs().SetInt(keys::kCurrentLevel, 0);
    engine.scenes().LoadScene("GamePlay");
    for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60.0);
    GameManager* gm = GameManager::instance.Get();
    if (UIManager::instance) UIManager::instance->CloseInstruction();
    engine.Frame(1.0 / 60.0);
    if (gm) {
        gm->dummyPlane = 0;
        gm->PlaneEnter();
        if (gm->throttel) gm->throttel->SetValue(1.0f);
        // All three missions running at once: every balloon, donut and finish is out.
        gm->Mission1Ring->GetComponent<Missin1Start>()->Mission1StartMethod();
        gm->Mission2Ring->GetComponent<Mission2Start>()->Mission2StartMethod();
        gm->Mission3Ring->GetComponent<Mission3Start>()->Mission3StartMethod();
    }
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    if (gm && gm->miniMap) state.counters["radar_dots"] = gm->miniMap->shown;
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_OpenWorldFrameWithAllMissions)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
