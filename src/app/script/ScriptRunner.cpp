/*
 * Runs a parsed script command by command against a ScriptHost and turns the results into messages
 * and one outcome. RunFile reads the text and hands it to Run, which parses all of it, calls
 * BeginScript once, then announces each command with BeginCommand before the Executor visits it.
 * Each visit comes back as a Step: a failed expectation is written to the error stream and the
 * loop goes on, while an error ends the run there. Expectations and `print` share the same
 * formatting functions, so a field reads the same in a failure message as in printed output.
 */
#include "app/script/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "app/script/ScriptParser.h"
#include "engine/base/Numbers.h"

namespace sky::script {
namespace {

// The relative bound is the wider one once the larger magnitude passes 0.01, since 1e-4 * 0.01 is
// 1e-6; below that the absolute bound decides.
constexpr double kRelativeTolerance = 1e-4;
constexpr double kAbsoluteTolerance = 1e-6;
// StoredAs tries the kinds in this order and reports the first that holds a value.
constexpr std::array kPrefKinds{PrefKind::Int, PrefKind::Float, PrefKind::String};

// 100 matches 100.009, as the difference 0.009 is within 1e-4 * 100.009, but not 100.02. A NaN on
// either side makes both comparisons false, so it matches nothing, not even another NaN.
bool NearlyEqual(double a, double b) {
    const double diff = std::abs(a - b);
    return diff <= kAbsoluteTolerance || diff <= kRelativeTolerance * std::max(std::abs(a), std::abs(b));
}

std::string FormatNumber(double value) { return sky::FormatNumber(value, 7); }

std::string_view KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
    }
    return "?";
}

// The cast holds only while the enumerators of PrefKind are numbered in the order of PrefValue's
// alternatives; reordering one without the other would make ExpectPref read the wrong kind.
PrefKind KindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

// An empty dump stays empty, so printing it adds no blank line; any other dump ends its last line,
// so later output starts on a fresh one.
std::string EndWithNewline(std::string text) {
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

// Failed records a broken expectation and lets the script go on; Error stops it.
enum class StepKind { Done, Failed, Error };

struct Step {
    StepKind kind = StepKind::Done;
    std::string message;
};

Step Done() { return {}; }
Step Failed(std::string message) { return {StepKind::Failed, std::move(message)}; }
Step Error(std::string message) { return {StepKind::Error, std::move(message)}; }
// A host call that does not succeed becomes an Error, never a Failed: Failed is kept for
// expectations whose actual value was read and differed.
Step From(const ScriptStatus& status) { return status.Ok() ? Done() : Error(status.Error()); }

// Runs one command against the host.
class Executor {
public:
    Executor(ScriptHost& host, std::ostream& out) : host_(host), out_(out) {}

    Step operator()(const Wait& c) {
        const double fps = host_.FramesPerSecond();
        // Written as a negation so that NaN is refused too: NaN > 0.0 is false. Infinity passes
        // that test and is caught by isfinite.
        if (!(fps > 0.0) || !std::isfinite(fps)) {
            return Error("wait: the frame rate must be above 0, got " + FormatNumber(fps));
        }
        // Far beyond any real test, and beyond what an int64 frame count holds.
        if (c.seconds * fps > 1e15) return Error("wait: " + FormatNumber(c.seconds) + " seconds is too long");
        // The checks above keep the product small enough for the conversion to an integer inside
        // FramesToWait, which is undefined for a double out of range.
        return From(host_.RunFrames(FramesToWait(c.seconds, fps)));
    }
    Step operator()(const Frames& c) { return From(host_.RunFrames(c.count)); }
    Step operator()(const Press& c) { return From(host_.Press(c.action, c.arg)); }
    Step operator()(const Click& c) { return From(host_.Click(c.path)); }
    Step operator()(const Call& c) { return From(host_.Call(c.action, c.arg)); }
    Step operator()(const Slide& c) {
        // The parser has already decided between an action and a path, so the alternative held
        // picks the host call.
        if (const auto* action = std::get_if<std::string>(&c.target)) return From(host_.SlideBound(*action, c.value));
        return From(host_.SlideAt(std::get<ObjectPath>(c.target), c.value));
    }
    Step operator()(const Input& c) { return From(host_.Input(c.path, c.text)); }
    Step operator()(const Axis& c) { return From(host_.Axis(c.name, c.value)); }
    Step operator()(const Hold& c) { return From(host_.Hold(c.name)); }
    Step operator()(const Release& c) { return From(host_.Release(c.name)); }
    Step operator()(const Tilt& c) { return From(host_.Tilt(c.x, c.y)); }
    Step operator()(const Touch& c) {
        switch (c.phase) {
            case TouchPhase::Down:
                return From(host_.TouchDown(c.id, c.x, c.y));
            case TouchPhase::Move:
                return From(host_.TouchMove(c.id, c.x, c.y));
            case TouchPhase::Up:
                return From(host_.TouchUp(c.id));
            case TouchPhase::Tap:
                return From(host_.TouchTap(c.x, c.y));
        }
        return Error("touch: unknown phase");
    }
    Step operator()(const Key& c) { return From(host_.Key(c.name, c.phase)); }
    Step operator()(const Pad& c) {
        // The presence of a phase makes this a button; then `value` is not looked at. Only the
        // chosen host call is made.
        return From(c.phase ? host_.PadButton(c.name, *c.phase) : host_.PadAxis(c.name, c.value));
    }
    Step operator()(const TapLabel& c) { return From(host_.TapLabel(c.label)); }
    Step operator()(const TypeText& c) { return From(host_.TypeText(c.text)); }
    Step operator()(const Network& c) { return From(host_.SetNetwork(c.reachable)); }
    Step operator()(const AppFocus& c) { return From(host_.SetAppForeground(c.foreground)); }
    Step operator()(const Clock& c) { return From(host_.SetClock(c.time)); }
    Step operator()(const SetPref& c) { return From(host_.SetPref(c.key, c.value)); }
    Step operator()(const Load& c) { return From(host_.LoadScene(c.scene)); }
    Step operator()(const Autopilot& c) { return From(host_.SetAutopilot(c.on)); }
    Step operator()(const Screenshot& c) { return From(host_.Screenshot(c.file)); }

    Step operator()(const ExpectScene& c) {
        const std::string actual = host_.SceneName();
        if (actual == c.name) return Done();
        return Failed("expected scene " + QuoteText(c.name) + ", got " + QuoteText(actual));
    }
    Step operator()(const ExpectActive& c) {
        const auto active = host_.IsActive(c.path);
        // A state that cannot be read is an Error and ends the script, while a state that was read
        // and differs is a mere Failed. The text, hidden-control and field checks below draw the
        // same line.
        if (!active.Ok()) return Error(active.Error());
        if (active.Value() == c.active) return Done();
        return Failed("expected " + c.path.text + (c.active ? " active, got inactive" : " inactive, got active"));
    }
    Step operator()(const ExpectText& c) {
        const auto text = host_.Text(c.path);
        if (!text.Ok()) return Error(text.Error());
        if (text.Value() == c.text) return Done();
        return Failed("expected text " + QuoteText(c.text) + " at " + c.path.text + ", got " + QuoteText(text.Value()));
    }
    Step operator()(const ExpectPref& c) {
        const PrefKind kind = KindOf(c.value);
        const auto actual = host_.ReadPref(kind, c.key);
        if (actual && PrefsMatch(c.value, *actual)) return Done();
        // When reading the key as the expected kind gives nothing, the message falls back on
        // whatever kind the key does hold, such as "expected pref int coins 300, got float 1.5".
        const std::string got = actual ? FormatPref(*actual) : StoredAs(c.key);
        return Failed("expected pref " + std::string(KindName(kind)) + " " + c.key + " " + FormatPref(c.value) +
                      ", got " + got);
    }
    Step operator()(const ExpectPrefAbsent& c) {
        const std::string stored = StoredAs(c.key);
        // The word cannot be confused with a stored value: StoredAs puts the kind in front of what
        // it finds, so a string holding absent comes back as string "absent".
        if (stored == "absent") return Done();
        return Failed("expected pref " + c.key + " absent, got " + stored);
    }
    Step operator()(const ExpectLog& c) {
        if (host_.LogHasLine(c.line)) return Done();
        return Failed("expected log " + QuoteText(c.line) + ", got no such line");
    }
    Step operator()(const ExpectNoHidden&) {
        auto hidden = host_.HiddenControls();
        if (!hidden.Ok()) return Error(hidden.Error());
        if (hidden.Value().empty()) return Done();
        std::string got;
        // Each control goes on its own indented line under the count.
        for (const std::string& line : hidden.Value()) got += "\n  " + line;
        return Failed("expected no hidden controls, got " + std::to_string(hidden.Value().size()) + ":" + got);
    }
    Step operator()(const ExpectField& c) {
        const auto actual = host_.ReadField(c.field);
        if (!actual.Ok()) return Error(actual.Error());
        if (ValuesMatch(c.value, actual.Value())) return Done();
        return Failed("expected " + c.field.text + " " + FormatValue(c.value) + ", got " + FormatValue(actual.Value()));
    }
    Step operator()(const Print& c) {
        switch (c.what) {
            case PrintWhat::Tree:
                out_ << EndWithNewline(host_.DumpTree());
                return Done();
            case PrintWhat::Prefs:
                out_ << EndWithNewline(host_.DumpPrefs());
                return Done();
            case PrintWhat::Log:
                out_ << EndWithNewline(host_.DumpLog());
                return Done();
            // Leaves the switch for the shared read below, which dereferences c.field: a Print of
            // Field must carry a reference.
            case PrintWhat::Field:
                break;
        }
        const auto value = host_.ReadField(*c.field);
        if (!value.Ok()) return Error(value.Error());
        out_ << c.field->text << " = " << FormatValue(value.Value()) << '\n';
        return Done();
    }

private:
    // "int 300", "absent": what a key holds, of whichever kind.
    std::string StoredAs(const std::string& key) const {
        for (PrefKind kind : kPrefKinds) {
            if (auto value = host_.ReadPref(kind, key)) return std::string(KindName(kind)) + " " + FormatPref(*value);
        }
        return "absent";
    }

    // Host and stream are borrowed and must outlive the executor.
    ScriptHost& host_;
    std::ostream& out_;
};

std::string Where(std::string_view name, int line) {
    if (name.empty()) return "line " + std::to_string(line) + ": ";
    return std::string(name) + ":" + std::to_string(line) + ": ";
}

// Line `line` (from 1) of the script's text, without its line break.
std::string_view SourceLine(std::string_view text, int line) {
    for (int i = 1; i < line && !text.empty(); ++i) {
        const std::size_t end = text.find('\n');
        text.remove_prefix(end == text.npos ? text.size() : end + 1);
    }
    // The last line may have no break; find then returns npos, which min brings down to the rest
    // of the text.
    return text.substr(0, std::min(text.find('\n'), text.size()));
}

}  // namespace

int ExitCode(ScriptOutcome outcome) {
    switch (outcome) {
        case ScriptOutcome::Passed:
            return 0;
        case ScriptOutcome::Failed:
            return 1;
        case ScriptOutcome::Error:
            return 2;
    }
    // Reached only by a value outside the enum, which counts as an error.
    return 2;
}

bool ValuesMatch(const ScriptValue& expected, const ScriptValue& actual) {
    const auto* expectedInt = std::get_if<std::int64_t>(&expected);
    const auto* actualInt = std::get_if<std::int64_t>(&actual);
    // Compared as integers because doubles cannot tell neighbours apart above 2^53:
    // 9007199254740992 and 9007199254740993 would become equal.
    if (expectedInt && actualInt) return *expectedInt == *actualInt;
    // Only integers and doubles count as numbers, so the integer 3 matches 3.0002, but true does
    // not match 1.
    auto asNumber = [](const ScriptValue& v) -> std::optional<double> {
        if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
        if (const auto* d = std::get_if<double>(&v)) return *d;
        return std::nullopt;
    };
    const auto a = asNumber(expected);
    const auto b = asNumber(actual);
    if (a && b) return NearlyEqual(*a, *b);
    // Different kinds never match.
    return expected == actual;
}

bool PrefsMatch(const PrefValue& expected, const PrefValue& actual) {
    // Stricter than ValuesMatch: an int pref 3 never matches a float pref 3.0. The check also
    // guarantees that the std::get<float> below finds a float.
    if (expected.index() != actual.index()) return false;
    if (const auto* f = std::get_if<float>(&expected)) return NearlyEqual(*f, std::get<float>(actual));
    return expected == actual;
}

std::string FormatValue(const ScriptValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, double>)
                return FormatNumber(v);
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>)
                return QuoteText(v);
            else if constexpr (std::is_same_v<T, ObjectState>) {
                switch (v) {
                    case ObjectState::Active:
                        return "active";
                    case ObjectState::Inactive:
                        return "inactive";
                    case ObjectState::None:
                        return "none";
                }
                return "?";
            } else {
                // ButtonState is the alternative left over for this branch.
                return v == ButtonState::Interactable ? "interactable" : "disabled";
            }
        },
        value);
}

std::string FormatPref(const PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    // Seven digits hide the noise of widening a float to double: 0.1f prints as 0.1, not
    // 0.100000001.
    if (const auto* f = std::get_if<float>(&value)) return FormatNumber(*f);
    return QuoteText(std::get<std::string>(value));
}

std::int64_t FramesToWait(double seconds, double fps) {
    // Rounding up makes 0.51 s at 60 fps (30.6) wait 31 frames. The subtraction absorbs
    // floating-point error: 0.07 * 100 comes out just above 7 and would otherwise become 8.
    const double frames = std::ceil(seconds * fps - 1e-9);
    // Zero or negative seconds give 0 frames.
    return frames > 0.0 ? static_cast<std::int64_t>(frames) : 0;
}

ScriptRunner::ScriptRunner(ScriptHost& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {}

ScriptOutcome ScriptRunner::RunFile(const std::string& path) {
    // With an error code is_directory reports trouble by returning false instead of throwing; a
    // missing path is then caught by the failed open.
    std::error_code ec;
    // A directory opens as a file here and would read as an empty script.
    const bool directory = std::filesystem::is_directory(path, ec);
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail flag on `text`, not on `file`, so it still runs as an empty
    // script and passes.
    if (file && !directory) text << file.rdbuf();
    if (!file || directory || file.bad()) {
        err_ << path << ": cannot read the script file\n";
        return ScriptOutcome::Error;
    }
    // The path serves as the script's name, so messages start with it.
    return Run(text.str(), path);
}

ScriptOutcome ScriptRunner::Run(std::string_view text, std::string_view name) {
    const ParsedScript script = ParseScript(text);
    if (!script.Ok()) {
        // Parse errors are all reported together, before the host has been told of a script.
        for (const ParseError& error : script.errors)
            err_ << Where(name, error.line) << CutForTerminal(error.message) << '\n';
        return ScriptOutcome::Error;
    }

    host_.BeginScript();
    Executor executor(host_, out_);
    bool anyFailed = false;
    for (const Command& command : script.commands) {
        // Comes before the command runs, so the host knows the place and source line while
        // carrying it out.
        host_.BeginCommand(Where(name, command.line), SourceLine(text, command.line));
        Step step;
        try {
            step = std::visit(executor, command.body);
        } catch (const std::exception& e) {
            // The game threw: report it where the script stands rather than abort the run.
            step = Error(std::string("the game failed: ") + e.what());
        }
        if (step.kind == StepKind::Done) continue;
        err_ << Where(name, command.line) << CutForTerminal(step.message) << '\n';
        if (step.kind == StepKind::Error) return ScriptOutcome::Error;
        // Remembered rather than returned, so later expectations are still checked and one run can
        // report several failures.
        anyFailed = true;
    }
    return anyFailed ? ScriptOutcome::Failed : ScriptOutcome::Passed;
}

}  // namespace sky::script
