#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "app/EngineScriptHost.h"
#include "app/script/ScriptRunner.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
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

// The int keys the game reads, fixed and built, in a fixed order.
std::vector<std::string> StoredIntKeys() {
    using namespace keys;
    std::vector<std::string> all;
    for (std::string_view k : {kPoints,
                               kMode,
                               kCurrentLevel,
                               kSelectedPlane,
                               kClickedPlane,
                               kIfMode,
                               kAudioBG,
                               kPlan,
                               kOneTime,
                               kCP,
                               kJet,
                               kDPlane,
                               kVPlane,
                               kBoeing747,
                               kHeli,
                               kPriceIndex,
                               kTalentUp,
                               kPlayerTalentsUnlock,
                               kCombatVal,
                               kShowCombatLevelUpBadges,
                               kCurrentStreak,
                               kIsFirstTimePlaying,
                               kPannelTimer_TrackIndex,
                               kFirstTimeKey,
                               kSelectedProfile,
                               kInvertPitch,
                               kFullscreen,
                               kVsync,
                               kFlightHints}) {
        all.emplace_back(k);
    }
    for (int mode = 1; mode <= 6; ++mode) {
        all.push_back(UnLockLevelsKey(mode));
        all.push_back(FillerKey(mode));
        all.push_back(ModeHR(mode - 1));
        all.push_back(EnvHR(mode - 1));
    }
    for (int n = 0; n < 15; ++n) {
        for (auto key : {GunDamage, GunRange, GunAcc, GunMagzine, GunDamageVid, GunRangeVid, GunAccVid, GunMagzineVid,
                         GunSkin, Plane, TalentLevelNumber, HighlighterUnlocked}) {
            all.push_back(key(n));
        }
    }
    for (int n = 0; n <= 16; ++n) all.push_back(MissionDone(n));
    return all;
}

// "#stored BYTES" as an input's first line (a comment to the script) starts the
// game from a store where the i-th key above holds the extreme the i-th byte
// picks: what a damaged or edited save may hold.
void StoreExtremes(std::string_view bytes, PreferencesStore& prefs) {
    constexpr std::string_view kTag = "#stored ";
    if (bytes.substr(0, kTag.size()) != kTag) return;
    static const std::vector<std::string> kKeys = StoredIntKeys();
    static constexpr int kExtremes[] = {INT_MIN, INT_MIN + 1, -1000, -2,   -1,      0,           1,      2,  3,
                                        4,       5,           6,     9,    10,      13,          14,     15, 39,
                                        40,      99,          100,   1000, 2000000, INT_MAX - 1, INT_MAX};
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    for (std::size_t i = kTag.size(); i < end && i - kTag.size() < kKeys.size(); ++i) {
        const auto pick = static_cast<unsigned char>(bytes[i]) % std::size(kExtremes);
        prefs.SetInt(kKeys[i - kTag.size()], kExtremes[pick]);
    }
}

}  // namespace

// The game as main() builds it, headless: fresh per input, so no input sees another's
// state. The store stays in memory (its file is the prefs target's business) and
// analytics keeps its events in the log.
void ScriptRunnerInput(std::string_view bytes) {
    Engine engine;
    engine.log().SetEcho(false, false);
    StoreExtremes(bytes, engine.prefs());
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
