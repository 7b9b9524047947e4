#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "app/CommandLine.h"

namespace sky::fuzz {

// Arguments split at NUL bytes, as the kernel hands them over. Beyond not crashing:
// a refusal is one short line, and what is accepted keeps its ranges.
void CommandLineInput(std::string_view bytes) {
    std::vector<std::string> args;
    std::string arg;
    for (char c : bytes) {
        if (c == '\0') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += c;
        }
    }
    if (!arg.empty()) args.push_back(arg);
    const CommandLineResult r = ParseCommandLine(args);
    if (!r.options) {
        Require(!r.error.empty() && r.error.find('\n') == std::string::npos, "a refusal is not one line");
        Require(r.error.size() < 300, "a refusal quotes too much");
        return;
    }
    Require(r.error.empty(), "an accepted command line with an error");
    const CommandLine& o = *r.options;
    Require(o.fps >= 1.0 && o.fps <= 1000.0, "--fps out of its range");
    Require((o.width == 0 && o.height == 0) || (o.width >= 320 && o.height >= 240), "--size out of its range");
}

}  // namespace sky::fuzz
