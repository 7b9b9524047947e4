/*
 * Turns the program's arguments into a CommandLine or a one-line error, and works out from options
 * and environment which directories hold saved data and state. ParseCommandLine runs getopt_long
 * over copies of the arguments and hands each recognised code to Apply, which checks the value and
 * stores it. The first error ends parsing, and the options gathered so far are dropped. Text
 * quoted from the user goes through Shown before it enters a message. The two Resolve functions
 * just compute paths and touch nothing on disk.
 */
#include "app/CommandLine.h"

#include <getopt.h>

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/Numbers.h"

namespace sky {
namespace {

// The whole text has to be the number: "12x", " 12" and an empty string fail for integers. On
// failure an integer `out` may already have changed, since "12x" stores 12 before the end check
// rejects it, so callers must not rely on its old value.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> value = ParseDouble(text);
        if (value) out = static_cast<T>(*value);
        return value.has_value();
    } else {
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc{} && p == end;
    }
}

// An argument as quoted in a message: the start of a long one only, with control
// characters written as \xNN so a message stays one line on the terminal.
std::string Shown(const std::string& text) {
    // The limit is tested before each character, so an escape begun at 79 characters still goes in
    // whole and the text ends at 83.
    constexpr std::size_t kShown = 80;  // characters of the message, escapes included
    std::string shown;
    std::size_t used = 0;
    for (; used < text.size() && shown.size() < kShown; ++used) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters; this way UTF-8 text passes through unescaped.
        const auto byte = static_cast<unsigned char>(text[used]);
        if (byte < 0x20 || byte == 0x7f) {
            constexpr const char* kHex = "0123456789abcdef";
            // High half first, then low: a newline, 0x0a, gives digits 0 and 10, written \x0a.
            shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
        } else {
            shown += text[used];
        }
    }
    // Exactly 80 plain characters are shown whole; with 81, the first 80 are followed by "... (81
    // characters)".
    if (used == text.size()) return shown;
    return shown + "... (" + std::to_string(text.size()) + " characters)";
}

// "1280x720": both from 320 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    // The lower limits differ: 320 for the width, 240 for the height.
    if (w < 320 || h < 240 || w > 16384 || h > 16384) return false;
    // Stored after both numbers pass, so a rejected size leaves the caller's values as they were.
    width = w;
    height = h;
    return true;
}

// Options without a short form start at 256, above every single-character code, so the two kinds
// can't collide in Apply's switch.
enum Long : int {
    kHeadless = 256,
    kDemo,
    kSeed,
    kFps,
    kScene,
    kSize,
    kDev,
    kPrintPrefs,
    kCrashTest,
};

// clang-format off
const option kOptions[] = {
    {"fullscreen",  no_argument,       nullptr, 'f'},
    {"windowed",    no_argument,       nullptr, 'w'},
    {"size",        required_argument, nullptr, kSize},
    {"data-dir",    required_argument, nullptr, 'd'},
    {"print-prefs", no_argument,       nullptr, kPrintPrefs},
    {"headless",    no_argument,       nullptr, kHeadless},
    {"script",      required_argument, nullptr, 's'},
    {"demo",        no_argument,       nullptr, kDemo},
    {"scene",       required_argument, nullptr, kScene},
    {"seed",        required_argument, nullptr, kSeed},
    {"fps",         required_argument, nullptr, kFps},
    {"dev",         no_argument,       nullptr, kDev},
    {"verbose",     no_argument,       nullptr, 'v'},
    {"help",        no_argument,       nullptr, 'h'},
    {"version",     no_argument,       nullptr, 'V'},
    {"crash-test",  required_argument, nullptr, kCrashTest},  // hidden: for the crash report's test
    {nullptr, 0, nullptr, 0},
};
// clang-format on
constexpr const char* kShort = ":fwd:s:vhV";

// The option as the player wrote it, for a message.
std::string Written(const std::vector<char*>& argv, int index) {
    return index > 0 && index < static_cast<int>(argv.size()) && argv[index] ? Shown(argv[index]) : std::string();
}

// Returns an empty string on success, otherwise the message. Repeated options overwrite each
// other, so with `-f -w` the last one wins.
std::string Apply(CommandLine& o, int code, const std::string& value) {
    switch (code) {
        case 'f':
            o.fullscreen = true;
            break;
        case 'w':
            o.fullscreen = false;
            break;
        case 'd':
            o.dataDir = value;
            break;
        case 's':
            o.script = value;
            break;
        case 'v':
            o.verbose = true;
            break;
        case 'h':
            o.help = true;
            break;
        case 'V':
            o.version = true;
            break;
        case kHeadless:
            o.headless = true;
            break;
        case kDemo:
            o.demo = true;
            break;
        case kScene:
            if (value.empty()) return "--scene: expected the name of a scene";
            o.scene = value;
            break;
        case kDev:
            o.dev = true;
            break;
        case kPrintPrefs:
            o.printPrefs = true;
            break;
        case kSize:
            if (!ParseSize(value, o.width, o.height))
                return "--size: expected WIDTHxHEIGHT from 320x240 to 16384x16384, got " + Shown(value);
            break;
        case kSeed:
            if (!ParseNumber(value, o.seed))
                return "--seed: expected a whole number from 0 to 18446744073709551615, got " + Shown(value);
            break;
        case kFps:
            // The value is stored before its range is checked; that does no harm because an error
            // discards the whole CommandLine.
            if (!ParseNumber(value, o.fps) || !(o.fps >= 1.0 && o.fps <= 1000.0))  // NaN fails here too
                return "--fps: expected a number from 1 to 1000, got " + Shown(value);
            break;
        case kCrashTest:
            if (value != "segv" && value != "exception") return "--crash-test: expected segv or exception";
            o.crashTest = value;
            break;
        default:
            return "unknown option";
    }
    return {};
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    // getopt_long permutes and keeps state in globals: it gets its own copies, and
    // optind = 0 starts it afresh on each call.
    std::vector<std::string> copies = args;
    // getopt_long starts reading at index 1, so a program name has to fill slot 0. It goes in
    // before the pointers are taken, as inserting later could move the strings and leave them
    // dangling.
    copies.insert(copies.begin(), "skyborne");
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Leaves out the closing null pointer, which getopt expects at argv[argc].
    const int argc = static_cast<int>(argv.size()) - 1;
    CommandLine o;
    // Keeps getopt from printing its own messages; errors go back to the caller instead.
    opterr = 0;
    optind = 0;
    for (;;) {
        const int code = getopt_long(argc, argv.data(), kShort, kOptions, nullptr);
        if (code == -1) break;
        if (code == '?') {
            const std::string written = Written(argv, optind - 1);
            if (written.rfind("--", 0) != 0)
                return {std::nullopt, "invalid option -- '" + Shown(std::string(1, char(optopt))) + "'"};
            // For a long option, optopt holds its code when it was known but given a value, as in
            // `--demo=1`, and 0 when the name wasn't recognised.
            if (optopt != 0) return {std::nullopt, "option '" + written + "' doesn't allow an argument"};
            return {std::nullopt, "unrecognized option '" + written + "'"};
        }
        // The leading colon in kShort makes a missing argument arrive as ':' rather than '?'.
        if (code == ':') {
            const std::string written = Written(argv, optind - 1);
            // `-d` and `--data-dir` share the code 'd', so the code alone can't tell which was
            // written; the "--" prefix decides the wording.
            if (optopt > 0 && optopt < 256 && written.rfind("--", 0) != 0)
                return {std::nullopt, "option requires an argument -- '" + Shown(std::string(1, char(optopt))) + "'"};
            return {std::nullopt, "option '" + written + "' requires an argument"};
        }
        // optarg is null for options that take no argument, and a std::string can't be built from
        // null.
        if (std::string error = Apply(o, code, optarg ? optarg : ""); !error.empty()) return {std::nullopt, error};
    }
    // By now getopt has moved plain arguments behind the options, so optind points at the first of
    // them wherever it stood.
    if (optind < argc) return {std::nullopt, "unexpected argument '" + Written(argv, optind) + "'"};
    return {o, {}};
}

// An explicit directory wins over the environment and is returned as given, relative or not.
std::optional<std::filesystem::path> ResolveDataDir(const CommandLine& options) {
    if (options.dataDir) return *options.dataDir;
    // A relative XDG_DATA_HOME is invalid and is ignored, as for every other program.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "skyborne";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "skyborne";
    }
    return std::nullopt;
}

// Same order as ResolveDataDir but with no option to override it, so `--data-dir` doesn't move the
// log.
std::optional<std::filesystem::path> ResolveStateDir() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "skyborne";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "state" / "skyborne";
    }
    return std::nullopt;
}

}  // namespace sky
