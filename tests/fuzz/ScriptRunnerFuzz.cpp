#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "FuzzTargets.h"
#include "app/EngineScriptHost.h"
#include "app/script/ScriptRunner.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "game/flight/Autopilot.h"
#include "kits/ads/AdsManager.h"
#include "kits/analytics/Analytics.h"
#include "scenes/GameScenes.h"

namespace sky::fuzz {

namespace {

// Frames one input may run in all, so `wait 1e9` ends quickly: enough to reach a
// level and fly a little. A script past it stops as if the window had closed.
constexpr std::int64_t kFrameBudget = 900;
constexpr double kFps = 60.0;

}  // namespace

// The game as main() builds it, headless: fresh per input, so no input sees another's
// state. The store stays in memory (its file is the prefs target's business) and
// analytics keeps its events in the log.
void ScriptRunnerInput(std::string_view bytes) {
    Engine engine;
    engine.log().SetEcho(false, false);
    engine.random().Seed(1);
    clips::RegisterStandardClips(engine.audio());
    Analytics::Install(engine, {});
    AdsManager::Install(engine);
    RegisterGameScenes(engine);
    Require(engine.scenes().LoadScene(0), "the first scene does not load");
    engine.Frame(0.0);

    std::int64_t frames = 0;
    EngineScriptHost::Hooks hooks;
    hooks.afterFrame = [&frames] { ++frames; };
    hooks.shouldStop = [&frames] { return frames >= kFrameBudget; };
    hooks.autopilot = [&engine](bool on) { return SwitchAutopilot(engine, on); };
    EngineScriptHost host(engine, kFps, hooks);
    std::ostringstream out;
    std::ostringstream err;
    script::ScriptRunner runner(host, out, err);
    (void)runner.Run(bytes, "fuzz");
    if (std::getenv("SKY_FUZZ_VERBOSE")) std::fprintf(stderr, "%s", err.str().c_str());
}

}  // namespace sky::fuzz
