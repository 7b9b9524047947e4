// skyborne in the browser: the same game, window code and automation language as
// the desktop, with a main loop that hands control back to the page after every
// frame and saved progress on the page's persistent storage (IndexedDB, mounted
// at /save by shell.js and copied back after every flush).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineScriptHost.h"
#include "app/script/ScriptRunner.h"
#include "desktop/DesktopApp.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/UiPointer.h"
#include "game/core/StoredSettings.h"
#include "game/flight/Autopilot.h"
#include "kits/ads/AdsManager.h"
#include "kits/analytics/Analytics.h"
#include "scenes/GameScenes.h"
#include "scenes/ads/AdPlacements.h"
#include "scenes/content/RequiredContent.h"

namespace {

constexpr const char* kSaveDir = "/save";
constexpr const char* kContentDir = "/content";

// The page's storage is written from memory by an asynchronous copy; shell.js
// keeps a second copy from starting while one runs and runs it again afterwards.
void PersistSaves() {
    EM_ASM({
        if (Module.skyPersist) Module.skyPersist();
    });
}

struct WebGame {
    sky::Engine engine;
    std::unique_ptr<sky::desktop::DesktopApp> app;
};

WebGame* gGame = nullptr;

void Frame(void*) {
    static bool first = true;
    const bool playing = gGame->app->Step();
    if (first) {
        first = false;
        emscripten_run_script("window.skyFirstFrame = performance.now()");  // for the page's figures
    }
    if (!playing) {
        gGame->engine.prefs().Flush();
        emscripten_cancel_main_loop();
    }
    // A phone's keyboard opens while a text field is edited (shell.js focuses a field of its own).
    static bool editing = false;
    if (gGame->engine.pointer().editing() != editing) {
        editing = !editing;
        emscripten_run_script(editing ? "Module.skyEditing && Module.skyEditing(true)"
                                      : "Module.skyEditing && Module.skyEditing(false)");
    }
}

// A script given by the page's address runs to its end before the player's loop
// starts; its result goes to the page (Module.skyScriptDone) for the tests.
int RunScript(WebGame& game, const std::string& file) {
    sky::EngineScriptHost::Hooks hooks;
    hooks.afterFrame = [&game] { game.app->AfterScriptedFrame(); };
    hooks.screenshot = [&game](const std::string& out, std::string& error) { return game.app->Screenshot(out, error); };
    hooks.autopilot = [&game](bool on) { return sky::SwitchAutopilot(game.engine, on); };
    sky::EngineScriptHost host(game.engine, 60.0, hooks);
    sky::script::ScriptRunner runner(host);
    const int code = sky::script::ExitCode(runner.RunFile(file));
    game.engine.prefs().Flush();
    const std::string done = "if (Module.skyScriptDone) Module.skyScriptDone(" + std::to_string(code) + ")";
    emscripten_run_script(done.c_str());
    return code;
}

}  // namespace

// Called by shell.js when the page is hidden or being closed: what the store holds
// goes to the file now, then to the page's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void SkyPageHidden() {
    if (!gGame) return;
    gGame->engine.device().SetAppState(sky::AppState::Background);
    gGame->engine.prefs().Flush();
    PersistSaves();
}

extern "C" EMSCRIPTEN_KEEPALIVE void SkyPageShown() {
    if (gGame) gGame->engine.device().SetAppState(sky::AppState::Foreground);
}

// The page's storage refused the saves (a full or denied quota): the player is told,
// as of a full disk on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void SkySaveRefused(const char* cause) {
    if (gGame) gGame->engine.prefs().ReportCopyFailure(std::string("the browser did not keep the saves: ") + cause);
}

// What the phone's on-screen keyboard typed into shell.js's field: text, or one of
// "\b" (erase) and "\n" (done).
extern "C" EMSCRIPTEN_KEEPALIVE void SkyType(const char* utf8) {
    if (!gGame) return;
    const std::string text = utf8;
    if (text == "\b") {
        gGame->engine.pointer().Backspace();
    } else if (text == "\n") {
        gGame->engine.pointer().EndEdit();
    } else {
        gGame->engine.pointer().Type(text);
    }
}

// The scene playing, for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SkyActiveScene() {
    static std::string name;
    name = gGame ? gGame->engine.scenes().activeName() : std::string();
    return name.c_str();
}

// The phone's tilt from the page's orientation events, in g (flat: 0, 0, -1). The
// first one hands the tilt from the bound stick to the phone.
extern "C" EMSCRIPTEN_KEEPALIVE void SkyTilt(float x, float y, float z) {
    if (!gGame) return;
    gGame->engine.input().bindings().settings.emulateTilt = false;
    gGame->engine.input().SetAcceleration(sky::Vec3(x, y, z));
}

int main(int argc, char** argv) {
    setenv("SKY_CONTENT_DIR", kContentDir, 0);
    if (const std::string broken = sky::content::RequiredContentProblems(); !broken.empty()) {
        std::cerr << "skyborne: cannot start, its content is broken:\n" << broken;
        return 2;
    }
    gGame = new WebGame();  // lives as long as the page
    sky::Engine& engine = gGame->engine;
    engine.log().SetEcho(true, false);
    sky::clips::RegisterStandardClips(engine.audio());

    sky::PreferencesStore::OpenResult opened = sky::PreferencesStore::Open(kSaveDir, engine.log());
    if (!opened) {
        std::cerr << "skyborne: " << opened.error << "\n";
        return 3;
    }
    opened.store->SetOnSaved(PersistSaves);
    engine.SetPrefs(std::move(opened.store));
    sky::settings::ApplyStoredSettings(engine);
    sky::Analytics::Install(engine, kSaveDir);
    sky::ads_ui::InstallAdsService(engine);
    sky::RegisterGameScenes(engine);
    engine.scenes().LoadScene(0);

    std::string why;
    sky::desktop::DesktopOptions options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool scripted = args.size() >= 2 && args[0] == "--script";
    options.scripted = scripted;
    gGame->app = sky::desktop::DesktopApp::Open(engine, options, why);
    if (!gGame->app) {
        std::cerr << "skyborne: " << why << "\n";
        return 1;
    }
    engine.Frame(0.0);  // builds the first scene
    if (scripted) RunScript(*gGame, args[1]);
    // Hands the page back its control after every frame; main returns at once and
    // the game lives on in the browser's frames.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
    return 0;
}
