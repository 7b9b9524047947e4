// Costs of the engine's frame and scheduler with many live components and waits.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"

namespace sky {
namespace {

class Idle : public Component {
    SKY_COMPONENT(Idle)
public:
    static void Reflect(ClassBuilder<Idle>& c) { c.Action("Nothing", &Idle::Nothing); }
    void Update() override {}
    void Nothing() {}
    Routine Loop() {
        for (;;) co_await wait::Seconds(0.0);
    }
    Routine Sleep() { co_await wait::Seconds(1e9); }
};

class Silent : public Component {
    SKY_COMPONENT(Silent)
public:
    static void Reflect(ClassBuilder<Silent>&) {}
};

// A frame with N live components whose Update is empty (and as many that have none).
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = engine.CreateObject("o");
        o.AddComponent<Idle>();
        o.AddComponent<Silent>();
    }
    engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// One delayed call scheduled and fired while 100,000 others wait.
void BM_DelayedCallWith100kPending(benchmark::State& state) {
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    Idle& idle = o.AddComponent<Idle>();
    Silent& silent = o.AddComponent<Silent>();
    (void)silent;
    for (int i = 0; i < 100000; ++i) idle.Invoke("Nothing", 1e6f + static_cast<float>(i));
    const ActionInfo& action = *idle.Class().FindAction("Nothing");
    for (auto _ : state) {
        engine.scheduler().Invoke(idle, action, 0.0, -1.0);
        engine.scheduler().RunDueCalls();
    }
}
BENCHMARK(BM_DelayedCallWith100kPending);

// One routine parked and resumed each frame while 100,000 others sleep; compare
// with the empty frame below to see the wait's own cost.
void BM_RoutineWaitWith100kPending(benchmark::State& state) {
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    Idle& idle = o.AddComponent<Idle>();
    for (int i = 0; i < 100000; ++i) idle.StartCoroutine(idle.Sleep());
    idle.StartCoroutine(idle.Loop());
    idle.SetEnabled(false);  // keep Update out of the measurement
    for (auto _ : state) engine.Frame(0.0);
}
BENCHMARK(BM_RoutineWaitWith100kPending);

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Frame(0.0);
}
BENCHMARK(BM_EmptyFrame);

// Leaving a scene of N objects (the engine's own teardown at exit does the same):
// as N roots with a component each, and as one root holding N children.
void BM_TearDownRoots(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        for (int i = 0; i < state.range(0); ++i) engine->CreateObject("o").AddComponent<Silent>();
        state.ResumeTiming();
        engine.reset();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TearDownRoots)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_TearDownChildren(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        GameObject& root = engine->CreateObject("root");
        for (int i = 0; i < state.range(0); ++i) engine->CreateObject("o", &root.transform()).AddComponent<Silent>();
        state.ResumeTiming();
        engine.reset();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TearDownChildren)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace sky
