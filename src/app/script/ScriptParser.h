#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/script/ScriptHost.h"

// The automation language, one command per line:
// - blank lines and lines whose first non-blank character is '#' are skipped;
// - tokens are separated by spaces or tabs; a token in double quotes may hold spaces
//   and the escapes \n, \" and \\;
// - a path is Root/Child/Child; Name[k] is the k-th (0-based) of the siblings called
//   Name; a path with spaces in a name is written in quotes;
// - `slider TARGET VALUE`: a TARGET containing '/' or no '.' is a path, any other is
//   an action (Class.Action). A root object whose name has a dot cannot be a slider
//   target by path.
// Every mistake is reported with its line and the token at fault.

namespace sky::script {

struct Wait {
    double seconds;
    friend bool operator==(const Wait&, const Wait&) = default;
};
struct Frames {
    std::int64_t count;
    friend bool operator==(const Frames&, const Frames&) = default;
};
// ACTION is Class.Action; ARG is passed on as written.
struct Press {
    std::string action;
    std::optional<std::string> arg;
    friend bool operator==(const Press&, const Press&) = default;
};
struct Click {
    ObjectPath path;
    friend bool operator==(const Click&, const Click&) = default;
};
struct Call {
    std::string action;
    std::optional<std::string> arg;
    friend bool operator==(const Call&, const Call&) = default;
};
struct Slide {
    std::variant<std::string, ObjectPath> target;  // an action or a path
    double value;
    friend bool operator==(const Slide&, const Slide&) = default;
};
struct Input {
    ObjectPath path;
    std::string text;
    friend bool operator==(const Input&, const Input&) = default;
};
struct Axis {
    std::string name;
    double value;
    friend bool operator==(const Axis&, const Axis&) = default;
};
struct Hold {
    std::string name;
    friend bool operator==(const Hold&, const Hold&) = default;
};
struct Release {
    std::string name;
    friend bool operator==(const Release&, const Release&) = default;
};
struct Tilt {
    double x;
    double y;
    friend bool operator==(const Tilt&, const Tilt&) = default;
};
enum class TouchPhase { Down, Move, Up, Tap };
// Up carries no position, Tap no id (0).
struct Touch {
    TouchPhase phase;
    int id = 0;
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Touch&, const Touch&) = default;
};
struct Key {
    std::string name;
    ControlPhase phase;
    friend bool operator==(const Key&, const Key&) = default;
};
// A button with a phase, or an axis moved to `value`.
struct Pad {
    std::string name;
    std::optional<ControlPhase> phase;
    double value = 0.0;
    friend bool operator==(const Pad&, const Pad&) = default;
};
struct TapLabel {
    std::string label;
    friend bool operator==(const TapLabel&, const TapLabel&) = default;
};
struct TypeText {
    std::string text;
    friend bool operator==(const TypeText&, const TypeText&) = default;
};
struct Network {
    bool reachable;
    friend bool operator==(const Network&, const Network&) = default;
};
struct AppFocus {
    bool foreground;
    friend bool operator==(const AppFocus&, const AppFocus&) = default;
};
struct Clock {
    ClockTime time;
    friend bool operator==(const Clock&, const Clock&) = default;
};
struct SetPref {
    std::string key;
    PrefValue value;
    friend bool operator==(const SetPref&, const SetPref&) = default;
};
struct Load {
    std::string scene;
    friend bool operator==(const Load&, const Load&) = default;
};
struct Autopilot {
    bool on;
    friend bool operator==(const Autopilot&, const Autopilot&) = default;
};
struct Screenshot {
    std::string file;
    friend bool operator==(const Screenshot&, const Screenshot&) = default;
};

struct ExpectScene {
    std::string name;
    friend bool operator==(const ExpectScene&, const ExpectScene&) = default;
};
struct ExpectActive {
    ObjectPath path;
    bool active;
    friend bool operator==(const ExpectActive&, const ExpectActive&) = default;
};
struct ExpectText {
    ObjectPath path;
    std::string text;
    friend bool operator==(const ExpectText&, const ExpectText&) = default;
};
struct ExpectPref {
    std::string key;
    PrefValue value;
    friend bool operator==(const ExpectPref&, const ExpectPref&) = default;
};
struct ExpectPrefAbsent {
    std::string key;
    friend bool operator==(const ExpectPrefAbsent&, const ExpectPrefAbsent&) = default;
};
struct ExpectLog {
    std::string line;
    friend bool operator==(const ExpectLog&, const ExpectLog&) = default;
};
// `expect no hidden controls`: no live control lies under another or off the screen.
struct ExpectNoHidden {
    friend bool operator==(const ExpectNoHidden&, const ExpectNoHidden&) = default;
};
struct ExpectField {
    FieldRef field;
    ScriptValue value;
    friend bool operator==(const ExpectField&, const ExpectField&) = default;
};

enum class PrintWhat { Tree, Prefs, Log, Field };
struct Print {
    PrintWhat what;
    std::optional<FieldRef> field;  // only for Field
    friend bool operator==(const Print&, const Print&) = default;
};

using CommandBody =
    std::variant<Wait, Frames, Press, Click, Call, Slide, Input, Axis, Hold, Release, Tilt, Touch, Key, Pad, TapLabel,
                 TypeText, Network, AppFocus, Clock, SetPref, Load, Autopilot, Screenshot, ExpectScene, ExpectActive,
                 ExpectText, ExpectPref, ExpectPrefAbsent, ExpectLog, ExpectNoHidden, ExpectField, Print>;

struct Command {
    int line;  // 1-based
    CommandBody body;
    friend bool operator==(const Command&, const Command&) = default;
};

struct ParseError {
    int line;
    std::string message;
    friend bool operator==(const ParseError&, const ParseError&) = default;
};

// Every line is parsed, so one run reports every mistake in the file.
struct ParsedScript {
    std::vector<Command> commands;
    std::vector<ParseError> errors;

    bool Ok() const { return errors.empty(); }
};

[[nodiscard]] ParsedScript ParseScript(std::string_view text);

// One line (without its end of line); nullopt for a blank or comment line.
[[nodiscard]] ScriptResult<std::optional<CommandBody>> ParseLine(std::string_view line);

[[nodiscard]] ScriptResult<ObjectPath> ParsePath(std::string_view text);
// Class.field, Class@PATH.field, either with [i].
[[nodiscard]] ScriptResult<FieldRef> ParseFieldRef(std::string_view text);
// YYYY-MM-DDTHH:MM:SS, a real date and time.
[[nodiscard]] ScriptResult<ClockTime> ParseClock(std::string_view text);

// `text` in double quotes with its escapes, as a script would write it.
std::string QuoteText(std::string_view text);

// The longest `wait` and `frames`: a script that waits longer is a mistake, and
// would hold the game (and its caller) for good.
inline constexpr double kMaxWaitSeconds = 3600.0;
inline constexpr std::int64_t kMaxFrames = 3'600'000;

// A message as printed: a script's token of any length is quoted in part only.
std::string CutForTerminal(std::string_view message);

}  // namespace sky::script
