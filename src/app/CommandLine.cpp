#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/Numbers.h"

namespace sky {
namespace {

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

// An argument as quoted in a message: the start of a long one only.
std::string Shown(const std::string& text) {
    constexpr std::size_t kShown = 80;
    if (text.size() <= kShown) return text;
    return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir" || a == "--script" || a == "--seed" || a == "--fps" || a == "--scene") {
            const std::string* v = value();
            if (!v) return {std::nullopt, a + " needs a value"};
            if (a == "--data-dir") {
                o.dataDir = *v;
            } else if (a == "--script") {
                o.script = *v;
            } else if (a == "--scene") {
                o.scene = *v;
            } else if (a == "--seed") {
                if (!ParseNumber(*v, o.seed)) {
                    return {std::nullopt,
                            "--seed: expected a whole number from 0 to 18446744073709551615, got " + Shown(*v)};
                }
            } else if (!ParseNumber(*v, o.fps) || !(o.fps >= 1.0 && o.fps <= 1000.0)) {  // NaN fails here too
                return {std::nullopt, "--fps: expected a number from 1 to 1000, got " + Shown(*v)};
            }
        } else {
            return {std::nullopt, "unknown argument: " + Shown(a)};
        }
    }
    return {o, {}};
}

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

}  // namespace sky
