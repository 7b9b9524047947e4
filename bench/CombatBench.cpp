// Costs of ground combat: 20 trucks firing at an aircraft, alone and inside a
// frame of career play, headless.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/combat/AircraftHits.h"
#include "game/combat/EnemyFireGrounded.h"
#include "game/core/PrefsKeys.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/levels/CombatBuilder.h"

namespace sky {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEnemies = 20;

// Twenty single trucks with two guns each on a ring of 250 m round `centre`, every
// one in range of an aircraft circling above it.
std::vector<levels::EnemyDef> Ring(Vec3 centre) {
    std::vector<levels::EnemyDef> out;
    for (int i = 0; i < kEnemies; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kEnemies;
        levels::EnemyDef e{.kind = "convoy", .position = centre + Vec3(250.0f * std::sin(a), 0, 250.0f * std::cos(a))};
        e.loop = Vec3(40.0f, 0.0f, 20.0f);
        e.range = 600.0f;
        e.health = 1e9f;  // they keep firing for the whole run
        out.push_back(e);
    }
    return out;
}

// Only the trucks, their rounds and a moving target.
void BM_GroundEnemiesFiring(benchmark::State& state) {
    Engine engine;
    engine.log().SetEcho(false, false);
    clips::RegisterStandardClips(engine.audio());
    GameObject& ground = engine.CreateObject("Ground");
    ground.AddComponent<BoxCollider>().size = {4000.0f, 2.0f, 4000.0f};
    ground.transform().SetPosition({0, -1, 0});
    GameObject& aircraft = engine.CreateObject("Aircraft");
    aircraft.SetLayer(levels::kAircraftLayer);
    aircraft.AddComponent<Rigidbody>().isKinematic = true;
    aircraft.AddComponent<BoxCollider>().size = {10, 3, 10};
    aircraft.AddComponent<AircraftHits>().maxHits = 1 << 30;
    GameObject& level = engine.CreateObject("Level");
    levels::BuildEnemies(engine, level, Ring(Vec3(0.0f)));
    for (EnemyFireGrounded* enemy : engine.FindObjectsOfType<EnemyFireGrounded>()) enemy->target = aircraft;
    double t = 0.0;
    auto step = [&] {
        t += kFrame;
        aircraft.transform().SetPosition({200.0f * std::sin(0.3 * t), 150.0f, 200.0f * std::cos(0.3 * t)});
        engine.Frame(kFrame);
    };
    for (int i = 0; i < 300; ++i) step();  // rounds in the air from every truck
    for (auto _ : state) step();
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["hits"] = aircraft.GetComponent<AircraftHits>()->hits;
}
BENCHMARK(BM_GroundEnemiesFiring)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// Career level 2 on the runway (its own convoy and truck) with twenty more trucks
// round the aircraft, all firing: the whole frame of play.
void BM_CareerFrameWithGroundEnemies(benchmark::State& state) {
    Engine engine;
    engine.log().SetEcho(false, false);
    engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    engine.prefs().SetInt(keys::kMode, 2);
    engine.prefs().SetInt(keys::kCurrentLevel, 1);
    engine.scenes().LoadScene("GamePlay");
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    if (UIManager::instance) UIManager::instance->CloseInstruction();
    engine.Frame(kFrame);
    GameManager* gm = GameManager::instance.Get();
    if (!gm || !gm->activePlayer || !gm->currentLevelObject) {
        state.SkipWithError("no play scene");
        return;
    }
    if (AircraftHits* hits = gm->activePlayer->GetComponent<AircraftHits>()) hits->maxHits = 1 << 30;
    engine.Construct(
        [&] { levels::BuildEnemies(engine, *gm->currentLevelObject, Ring(gm->activePlayer->transform().position())); });
    for (int i = 0; i < 300; ++i) engine.Frame(kFrame);
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_CareerFrameWithGroundEnemies)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky
