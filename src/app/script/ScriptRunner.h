#pragma once

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "app/script/ScriptHost.h"

namespace sky::script {

enum class ScriptOutcome {
    Passed,  // every expectation held
    Failed,  // at least one expectation failed; the script ran to its end
    Error,   // a parse or host error; nothing ran, or the script stopped there
};

// 0, 1 and 2, the process exit codes of a script run.
int ExitCode(ScriptOutcome outcome);

// Integers compare exactly; any other pair of numbers within a relative 1e-4 (or an
// absolute 1e-6 near zero); everything else by kind and value.
bool ValuesMatch(const ScriptValue& expected, const ScriptValue& actual);
bool PrefsMatch(const PrefValue& expected, const PrefValue& actual);

// As messages and `print` show them: strings quoted with their escapes, states by
// keyword, floats to 7 significant digits.
std::string FormatValue(const ScriptValue& value);
std::string FormatPref(const PrefValue& value);

// The frames that cover `seconds` of real time at `fps`, rounded up (a hair of
// tolerance keeps 0.5 s at 60 fps at 30 frames, not 31). `fps` is above 0.
std::int64_t FramesToWait(double seconds, double fps);

// Runs scripts against a host. Failed expectations and script errors go to `err`,
// one line each, "line N: ..." or "NAME:N: ..." when the script has a name; `print`
// writes to `out`. The whole script is parsed before its first command runs.
class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost& host, std::ostream& out = std::cout, std::ostream& err = std::cerr);

    // A file that cannot be read is a script error.
    [[nodiscard]] ScriptOutcome RunFile(const std::string& path);
    [[nodiscard]] ScriptOutcome Run(std::string_view text, std::string_view name = {});

private:
    ScriptHost& host_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace sky::script
