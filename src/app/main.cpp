// skyborne: the game's entry point. Parses the command line, opens the player's
// saved progress, registers the scenes and runs the headless driver or the window.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessDriver.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const sky::CommandLineResult parsed = sky::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "skyborne: " << parsed.error << "\n" << sky::CommandLine::kUsage;
        return 2;
    }
    sky::CommandLine options = *parsed.options;
    if (options.help) {
        std::cout << sky::CommandLine::kUsage;
        return 0;
    }

    sky::Engine engine;
    engine.log().SetEcho(true, options.verbose);
    engine.random().Seed(options.seed);

    const auto dataDir = sky::ResolveDataDir(options);
    sky::PreferencesStore::OpenResult opened = sky::PreferencesStore::Open(dataDir, engine.log());
    if (!opened) {
        std::cerr << "skyborne: " << opened.error << "\n";
        return 3;
    }
    engine.SetPrefs(std::move(opened.store));

    sky::RegisterGameScenes(engine);
    const bool started = options.scene.empty() ? engine.scenes().LoadScene(0) : engine.scenes().LoadScene(options.scene);
    if (!started) {
        std::cerr << "skyborne: no scene to start in" << (options.scene.empty() ? "" : ": " + options.scene) << "\n";
        return 2;
    }
    engine.Frame(0.0);  // builds the first scene

    if (!options.headless) {
        // The window comes with the desktop front end; until then play headless.
        std::cerr << "skyborne: this build has no window yet; running headless\n";
        options.headless = true;
    }
    const int code = sky::RunHeadless(engine, options);
    if (!engine.prefs().Flush()) std::cerr << "skyborne: could not save progress at exit (see the log above)\n";
    return code;
}
