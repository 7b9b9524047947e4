// skyborne: the game's entry point. Parses the command line, opens the player's
// saved progress, registers the scenes and runs the window or the headless driver.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CrashReport.h"
#include "app/EngineScriptHost.h"
#include "app/HeadlessDriver.h"
#include "app/PrefsPrinter.h"
#include "app/SessionLog.h"
#include "app/script/ScriptRunner.h"
#include "desktop/DesktopApp.h"
#include "engine/audio/StandardClips.h"
#include "engine/base/FrameWatchdog.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SaveFailureNotice.h"
#include "game/core/SavedProgress.h"
#include "game/core/StoredSettings.h"
#include "game/flight/Autopilot.h"
#include "kits/ads/AdsManager.h"
#include "kits/analytics/Analytics.h"
#include "scenes/GameScenes.h"
#include "scenes/ads/AdPlacements.h"
#include "scenes/content/ContentFile.h"
#include "scenes/content/RequiredContent.h"
#include "scenes/menus/MenuContent.h"

namespace {

bool HaveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// The main loops call this as each frame begins. A frame the watchdog caught is
// written in the log once it ends (its stack went to stderr while it ran).
std::function<void()> WatchFrames(sky::Engine& engine, sky::FrameWatchdog* watchdog, const std::string& crashTest) {
    return [&engine, watchdog, crashTest] {
        sky::crash::NoteScene(engine.scenes().activeName());
        constexpr int kCrashTestFrame = 10;  // late enough for a scene and a script command
        if (!crashTest.empty() && engine.time().frameCount() >= kCrashTestFrame) sky::crash::CrashForTest(crashTest);
        if (!watchdog) return;
        const auto frame = static_cast<std::uint64_t>(engine.time().frameCount()) + 1;
        if (const auto stall = watchdog->Beat(frame, engine.scenes().activeName())) {
            const std::string line =
                "frame " + std::to_string(stall->frame) + " took " + std::to_string(stall->seconds) + " s in all";
            std::cerr << "[watchdog] " << line << "\n";
            engine.log().Info("Watchdog: " + line + "; its stack is on stderr");
        }
    };
}

void NoteCommand(std::string_view where, std::string_view source) {
    sky::crash::NoteCommand(std::string(where) + std::string(source));
}

// A script or the demo drives the window exactly as it drives the headless game:
// each frame advances the clock by 1/fps, and the window draws after it.
int RunWindowed(sky::Engine& engine, const sky::CommandLine& options, sky::desktop::DesktopApp& app,
                const std::function<void()>& beat) {
    const bool scripted = options.script || options.demo;
    if (!scripted) {
        while (!sky::StopSignal() && app.Step()) beat();
        return sky::StoppedCode(0, false);
    }
    sky::EngineScriptHost::Hooks hooks;
    hooks.afterFrame = [&app, &beat] {
        app.AfterScriptedFrame();
        beat();
    };
    hooks.screenshot = [&app](const std::string& file, std::string& error) { return app.Screenshot(file, error); };
    hooks.shouldStop = [&app] { return app.closeRequested() || sky::StopSignal() != 0; };
    hooks.autopilot = [&engine](bool on) { return sky::SwitchAutopilot(engine, on); };
    hooks.beginCommand = NoteCommand;
    sky::EngineScriptHost host(engine, options.fps, hooks);
    sky::script::ScriptRunner runner(host);
    if (options.script) return sky::StoppedCode(sky::script::ExitCode(runner.RunFile(options.script->string())), true);
    return sky::StoppedCode(sky::script::ExitCode(runner.Run(sky::kDemoScript, "demo")), true);
}

// The frame-time figures at exit: in the log, and beside the saves for a player's report.
void WriteFrameLog(sky::Engine& engine, const sky::desktop::DesktopApp& app, const std::filesystem::path& dataDir) {
    std::ofstream file(dataDir / "frames.log", std::ios::trunc);
    std::vector<std::string> lines = app.frameLog().Lines();
    lines.insert(lines.begin(), "Frames: the first on screen after " + std::to_string(app.firstFrameSeconds()) + " s");
    for (const std::string& line : lines) {
        engine.log().Info(line);
        file << line << "\n";
    }
    if (!file) engine.log().Error("Window: could not write " + (dataDir / "frames.log").string());
}

// The log file and the crash report, in the state folder; both are optional: a
// game that cannot write them plays on and says so on stderr.
std::unique_ptr<sky::SessionLog> OpenDiagnostics(sky::Engine& engine) {
    const std::optional<std::filesystem::path> dir = sky::ResolveStateDir();
    if (!dir) {
        std::cerr << "skyborne: no log file: HOME is not set and XDG_STATE_HOME is not an absolute path\n";
        return nullptr;
    }
    std::string error;
    std::unique_ptr<sky::SessionLog> file = sky::SessionLog::Open(*dir, error);
    if (!file) {
        std::cerr << "skyborne: no log file: " << error << "\n";
        return nullptr;
    }
    const std::optional<std::filesystem::path> earlier = sky::crash::TakePendingReport(*dir);
    sky::crash::Install(*dir, SKY_VERSION);
    engine.log().SetSink([log = file.get()](const sky::LogLine& line) {
        log->Write(line);
        sky::crash::NoteLine(line);
    });
    if (earlier) {
        const std::string told = "The last session crashed. Its report, for a bug report, is " + earlier->string();
        std::cerr << "skyborne: " << told << "\n";
        engine.log().Info("Crash: " + told);
        sky::SaveFailureNotice::PendingNotice = told;
    }
    return file;
}

// The window's size and mode: the command line, else what the player left.
sky::desktop::DesktopOptions WindowOptions(sky::Engine& engine, const sky::CommandLine& options) {
    namespace keys = sky::keys;
    sky::PreferencesStore& prefs = engine.prefs();
    sky::desktop::DesktopOptions desktop;
    if (options.width > 0) {
        prefs.SetInt(keys::kWindowWidth, options.width);
        prefs.SetInt(keys::kWindowHeight, options.height);
    }
    desktop.width = std::max(320, prefs.GetInt(keys::kWindowWidth, desktop.width));
    desktop.height = std::max(240, prefs.GetInt(keys::kWindowHeight, desktop.height));
    if (prefs.HasKey(keys::kWindowX) && prefs.HasKey(keys::kWindowY)) {
        desktop.x = prefs.GetInt(keys::kWindowX);
        desktop.y = prefs.GetInt(keys::kWindowY);
    }
    if (options.fullscreen) {
        prefs.SetInt(keys::kFullscreen, *options.fullscreen ? 1 : 0);
        engine.graphics().fullscreen = *options.fullscreen;
    }
#ifdef NDEBUG
    desktop.devTools = options.dev;
#else
    desktop.devTools = true;
#endif
    return desktop;
}

// What the window was at exit (F11 included), for the next start.
void RememberWindow(sky::Engine& engine, const sky::desktop::DesktopApp& app) {
    namespace keys = sky::keys;
    sky::PreferencesStore& prefs = engine.prefs();
    const sky::desktop::DesktopApp::Placement placed = app.WindowPlacement();
    prefs.SetInt(keys::kFullscreen, engine.graphics().fullscreen ? 1 : 0);
    if (placed.width > 0 && placed.height > 0) {
        prefs.SetInt(keys::kWindowWidth, placed.width);
        prefs.SetInt(keys::kWindowHeight, placed.height);
    }
    if (placed.x && placed.y) {
        prefs.SetInt(keys::kWindowX, *placed.x);
        prefs.SetInt(keys::kWindowY, *placed.y);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const sky::CommandLineResult parsed = sky::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "skyborne: " << parsed.error << "\n" << sky::CommandLine::kTryHelp << "\n";
        return 2;
    }
    sky::CommandLine options = *parsed.options;
    if (options.help) {
        std::cout << sky::CommandLine::kUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "skyborne " << SKY_VERSION << "\n";
        return 0;
    }
    const std::optional<std::filesystem::path> dataDir = sky::ResolveDataDir(options);
    if (!dataDir) {
        std::cerr << "skyborne: no place for saved progress: HOME is not set and XDG_DATA_HOME is not an absolute "
                     "path; set one of them or pass --data-dir DIR\n";
        return 3;
    }
    if (options.printPrefs) {
        std::string error;
        if (sky::PrintPrefs(*dataDir, std::cout, error)) return 0;
        std::cerr << "skyborne: " << error << "\n";
        return 3;
    }
    // With no display there is no window to play in: say so rather than run unseen.
    if (!options.headless && !HaveDisplay()) {
        std::cerr << "skyborne: no display (DISPLAY and WAYLAND_DISPLAY are not set); the game needs one, or run it "
                     "with --headless\n";
        return 2;
    }
    // With no aircraft or no menus there is no game to play: say why and stop.
    if (const std::string broken = sky::content::RequiredContentProblems(); !broken.empty()) {
        std::cerr << "skyborne: cannot start, its content is broken:\n" << broken;
        return 2;
    }

    sky::Engine engine;
    engine.log().SetEcho(true, options.verbose);
    const std::unique_ptr<sky::SessionLog> logFile = OpenDiagnostics(engine);
    engine.log().Info(std::string("Skyborne ") + SKY_VERSION + (options.headless ? ", headless" : ""));
    if (logFile) engine.log().Info("Log: " + logFile->path().string());
    engine.random().Seed(options.seed);
    sky::clips::RegisterStandardClips(engine.audio());
    sky::CatchStopSignals();

    engine.log().Info("Data: " + dataDir->string());
    sky::PreferencesStore::OpenResult opened = sky::PreferencesStore::Open(*dataDir, engine.log());
    if (!opened) {
        engine.log().Info("Data: " + opened.error);  // stderr says it once
        std::cerr << "skyborne: " << opened.error << "\n";
        return 3;
    }
    engine.SetPrefs(std::move(opened.store));
    // A draw or a spin cut short by a crash is settled before anything reads the balance.
    sky::SettleUnfinishedPayments(engine.prefs(), engine.log());
    engine.log().Info("Content: reading " + sky::content::ContentRoot().string());
    // The player's controls, picture and volume, before the window opens with them.
    sky::settings::ApplyStoredSettings(engine);
    // The outside services live for the whole run; analytics writes beside the saves.
    sky::Analytics::Install(engine, *dataDir);
    sky::ads_ui::InstallAdsService(engine);

    sky::RegisterGameScenes(engine);
    const bool started =
        options.scene.empty() ? engine.scenes().LoadScene(0) : engine.scenes().LoadScene(options.scene);
    if (!started) {
        std::cerr << "skyborne: no scene to start in" << (options.scene.empty() ? "" : ": " + options.scene) << "\n";
        return 2;
    }

    // The window (and its sound device) opens before the first scene is built, so
    // the scene's sounds start on the real device.
    std::unique_ptr<sky::desktop::DesktopApp> app;
    if (!options.headless) {
        std::string why;
        sky::desktop::DesktopOptions desktop = WindowOptions(engine, options);
        desktop.scripted = options.script.has_value() || options.demo;
        // A player's own mappings, then a system-wide copy of SDL's community database.
        desktop.controllerMappings = {(*dataDir / "gamecontrollerdb.txt").string(),
                                      "/usr/share/sdl2/gamecontrollerdb.txt"};
        app = sky::desktop::DesktopApp::Open(engine, desktop, why);
        if (!app) {
            engine.log().Info("Window: " + why);
            std::cerr << "skyborne: " << why << "; the game needs a display, or run it with --headless\n";
            return 2;
        }
    }
    engine.Frame(0.0);  // builds the first scene

    // Long frames dump the main thread's stack in the debug and sanitizer builds.
    std::unique_ptr<sky::FrameWatchdog> watchdog;
    if (auto watch = sky::FrameWatchdog::FromEnvironment()) {
        watchdog = std::make_unique<sky::FrameWatchdog>(std::move(*watch));
        watchdog->Start();
    }
    const std::function<void()> beat = WatchFrames(engine, watchdog.get(), options.crashTest);
    beat();

    int code = 0;
    if (app) {
        code = RunWindowed(engine, options, *app, beat);
        engine.log().Info("Window: first frame on screen after " + std::to_string(app->firstFrameSeconds()) + " s; " +
                          std::to_string(static_cast<int>(app->averageFps())) + " frames per second");
        WriteFrameLog(engine, *app, *dataDir);
        RememberWindow(engine, *app);
        app.reset();
    } else {
        code = sky::RunHeadless(engine, options, beat, NoteCommand);
    }
    watchdog.reset();  // saving and closing are not frames
    if (!engine.prefs().Flush()) {
        engine.log().Info("Data: could not save progress at exit: " + engine.prefs().SaveFailure());
        std::cerr << "skyborne: could not save progress at exit: " << engine.prefs().SaveFailure() << "\n";
        if (code == 0) code = 3;
    }
    engine.log().Info("Exit: " + std::to_string(code));
    engine.log().SetSink({});
    return code;
}
