#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sky {

// What `skyborne` was asked to do.
struct CommandLine {
    bool headless = false;
    bool demo = false;
    bool verbose = false;
    bool help = false;
    bool version = false;
    bool dev = false;                // the developer tools (F1, debug actions) in a release build
    bool printPrefs = false;         // print the saved progress and exit, beside a running game too
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; else the stored choice
    int width = 0;                   // --size WxH; 0: the stored or default size
    int height = 0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> script;
    std::uint64_t seed = 1;
    double fps = 60.0;
    std::string scene;      // start here instead of build position 0
    std::string crashTest;  // hidden, for tests: "segv" or "exception" after the first frame

    static constexpr const char* kUsage =
        "Usage: skyborne [OPTION]...\n"
        "A 3D flight game.\n"
        "\n"
        "  -f, --fullscreen      start fullscreen (remembered)\n"
        "  -w, --windowed        start in a window (remembered)\n"
        "      --size=WxH        the window's size, e.g. 1280x720 (remembered)\n"
        "  -d, --data-dir=DIR    keep saved progress in DIR (default $XDG_DATA_HOME/skyborne,\n"
        "                        else ~/.local/share/skyborne)\n"
        "      --print-prefs     print the saved progress and exit (works beside a running game)\n"
        "      --headless        no window and no sound device; frames run at a fixed rate\n"
        "  -s, --script=FILE     run an automation script and exit\n"
        "      --demo            run the built-in demo script\n"
        "      --scene=NAME      start in this scene instead of the boot scene\n"
        "      --seed=N          seed of the game's random generator\n"
        "      --fps=N           frames per second of a script's clock (default 60)\n"
        "      --dev             the developer tools (F1) and debug actions\n"
        "  -v, --verbose         echo the log's information lines to stderr\n"
        "  -h, --help            print this help and exit\n"
        "  -V, --version         print the version and exit\n"
        "\n"
        "Exit status: 0 success; 1 a script's expectation failed; 2 a script, command-line\n"
        "or content error, or no display without --headless; 3 the data directory could\n"
        "not be used; 4 the game crashed (a report was written); 5 a script was stopped by\n"
        "SIGTERM or SIGINT before its end.\n"
        "The log is $XDG_STATE_HOME/skyborne/skyborne.log (else ~/.local/state/skyborne).\n";
    static constexpr const char* kTryHelp = "Try 'skyborne --help' for more information.";
};

struct CommandLineResult {
    std::optional<CommandLine> options;
    std::string error;  // one line, when options is empty
};

// GNU-style: long options with `=VALUE` or a separate value, bundled short options.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// --data-dir, else $XDG_DATA_HOME/skyborne (when absolute), else ~/.local/share/skyborne;
// nothing when there is no home to put it in.
std::optional<std::filesystem::path> ResolveDataDir(const CommandLine& options);

// $XDG_STATE_HOME/skyborne (when absolute), else ~/.local/state/skyborne: the log and
// crash reports; nothing when there is no home.
std::optional<std::filesystem::path> ResolveStateDir();

}  // namespace sky
