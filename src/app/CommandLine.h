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
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> script;
    std::uint64_t seed = 1;
    double fps = 60.0;
    std::string scene;  // start here instead of build position 0

    static constexpr const char* kUsage =
        "usage: skyborne [--headless] [--data-dir DIR] [--seed N] [--fps N] [--script FILE]\n"
        "                [--scene NAME] [--demo] [--verbose]\n"
        "       skyborne --help | --version\n"
        "  --headless   no window and no sound device; frames run at a fixed rate\n"
        "  --data-dir   where saved progress lives (default $XDG_DATA_HOME/skyborne)\n"
        "  --seed       seed of the game's random generator\n"
        "  --fps        frames per second of the script clock (default 60)\n"
        "  --script     run an automation script and exit: 0 all held, 1 a failed\n"
        "               expectation, 2 a script error\n"
        "  --scene      start in this scene instead of the boot scene\n"
        "  --demo       run the built-in demo script\n"
        "  --verbose    echo info lines of the log to stderr\n"
        "  --version    print the version and exit\n";
};

struct CommandLineResult {
    std::optional<CommandLine> options;
    std::string error;  // when options is empty
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// --data-dir, else $XDG_DATA_HOME/skyborne (when absolute), else ~/.local/share/skyborne;
// nothing when there is no home to put it in.
std::optional<std::filesystem::path> ResolveDataDir(const CommandLine& options);

}  // namespace sky
