// One frame of the traffic race, headless: the road, 40 traffic cars driving, the
// player's car on its raycast vehicle with the autopilot steering, the dashboard.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "kits/racing/RaceController.h"
#include "kits/racing/TrafficSystem.h"
#include "scenes/racing/RaceSceneParts.h"

namespace sky {
namespace {

void BM_RaceFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    Engine engine;
    engine.log().SetEcho(false, false);
    engine.scenes().Register("RaceHR", 7, [cars](Engine& e) {
        const race_scene::RaceWorld world = race_scene::BuildWorld(e, racing::RaceMode::TwoWay, 0, cars);
        race_scene::BuildOverlay(e, world);
    });
    engine.scenes().LoadScene("RaceHR");
    engine.Frame(1.0 / 60.0);
    // Every car of the pool on the road at once.
    TrafficSystem* traffic = engine.FindObjectOfType<TrafficSystem>();
    traffic->spawnAhead = 1200.0f;
    RaceController::Current->SetAutopilot(true);
    for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["traffic"] = static_cast<double>(traffic->activeCars);
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_RaceFrame)->Arg(40)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
