#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// The automation language talks to the game only through ScriptHost, in plain types,
// so the language can be built and tested without the engine and the headless and
// windowed drivers can share it.

namespace sky::script {

// The message of a failed operation; the runner reports it as a script error.
struct ScriptError {
    std::string message;
};

// A value, or the message saying why there is none.
template <typename T>
class [[nodiscard]] ScriptResult {
public:
    template <typename U = T>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, ScriptError> &&
             !std::is_same_v<std::remove_cvref_t<U>, ScriptResult>) ScriptResult(U&& value)
        : state_(std::in_place_index<0>, std::forward<U>(value)) {}
    ScriptResult(ScriptError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state_.index() == 0; }
    // Only when Ok().
    const T& Value() const { return std::get<0>(state_); }
    T& Value() { return std::get<0>(state_); }
    // Only when !Ok().
    const std::string& Error() const { return std::get<1>(state_).message; }

private:
    std::variant<T, ScriptError> state_;
};

// Success (`return {};`) or a message.
template <>
class [[nodiscard]] ScriptResult<void> {
public:
    ScriptResult() = default;
    ScriptResult(ScriptError error) : error_(std::move(error.message)) {}

    bool Ok() const { return !error_.has_value(); }
    // Only when !Ok().
    const std::string& Error() const { return *error_; }

private:
    std::optional<std::string> error_;
};

using ScriptStatus = ScriptResult<void>;

// One step of an object path: the object called `name` among its siblings, and the
// `index`-th of that name (0-based) when several share it. "Canvas/Item[2]" is the
// third child called "Item" of the root object "Canvas".
struct PathSegment {
    std::string name;
    int index = 0;

    friend bool operator==(const PathSegment&, const PathSegment&) = default;
};

struct ObjectPath {
    std::vector<PathSegment> segments;  // first is a root object; never empty
    std::string text;                   // as written, for messages

    friend bool operator==(const ObjectPath&, const ObjectPath&) = default;
};

// A registered field: `Class.field`, on the first live component of that class, or
// `Class@PATH.field`, on the component of that class on the object at PATH. `index`
// picks one entry of a list field (`Class.field[i]`, 0-based).
struct FieldRef {
    std::string className;
    std::optional<ObjectPath> object;
    std::string field;
    std::optional<int> index;
    std::string text;  // as written, for messages

    friend bool operator==(const FieldRef&, const FieldRef&) = default;
};

// An object field: the object it refers to is active in the hierarchy, inactive, or
// the reference is empty (never set, or the object was destroyed).
enum class ObjectState { Active, Inactive, None };
enum class ButtonState { Interactable, Disabled };

// What a field reads as. Integers and floats stay apart: integers compare exactly,
// floats within a tolerance. Texts read as their string, sliders as their value.
using ScriptValue = std::variant<std::int64_t, double, bool, std::string, ObjectState, ButtonState>;

// A key or gamepad button: pressed and held, let go, or pressed for one frame.
enum class ControlPhase { Down, Up, Tap };

enum class PrefKind { Int, Float, String };
// The alternative's index is the PrefKind.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// A local wall-clock time, already checked to be a real date and time.
struct ClockTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// The game as a script sees it. The runner calls it from one thread, one command at
// a time. Operations return an error naming what was not found or not allowed
// ("no live, interactable button bound to LevelSelection.OnMode 2", "path
// 'Canvas/Play' matches nothing"); the script stops there with exit code 2.
// Action arguments arrive as written; the host converts them to the action's
// registered argument type and reports a mismatch as an error.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Once, after the whole script parsed and before its first command. `expect log`
    // looks only at lines written from here on.
    virtual void BeginScript() {}
    // Before each command: its line as written (`where` is "file:line"), for a crash report.
    virtual void BeginCommand(std::string_view where, std::string_view source) {
        (void)where;
        (void)source;
    }

    // Frames per second of the script clock: each frame advances real time by 1/fps.
    virtual double FramesPerSecond() const = 0;
    virtual ScriptStatus RunFrames(std::int64_t count) = 0;

    // The first live, interactable button whose bound action (and argument, when
    // given) match, in hierarchy order.
    virtual ScriptStatus Press(const std::string& action, const std::optional<std::string>& arg) = 0;
    virtual ScriptStatus Click(const ObjectPath& path) = 0;
    // Runs the action on the first live component of its class.
    virtual ScriptStatus Call(const std::string& action, const std::optional<std::string>& arg) = 0;
    // The slider bound to `action`, or the one at `path`, moved to `value` as a
    // player would (its change action runs).
    virtual ScriptStatus SlideBound(const std::string& action, double value) = 0;
    virtual ScriptStatus SlideAt(const ObjectPath& path, double value) = 0;
    // Types `text` into the input field at `path` and ends editing.
    virtual ScriptStatus Input(const ObjectPath& path, const std::string& text) = 0;

    virtual ScriptStatus Axis(const std::string& name, double value) = 0;
    virtual ScriptStatus Hold(const std::string& name) = 0;
    virtual ScriptStatus Release(const std::string& name) = 0;
    virtual ScriptStatus Tilt(double x, double y) = 0;
    // Touch positions are window pixels from the top left.
    virtual ScriptStatus TouchDown(int id, double x, double y) = 0;
    virtual ScriptStatus TouchMove(int id, double x, double y) = 0;
    virtual ScriptStatus TouchUp(int id) = 0;
    virtual ScriptStatus TouchTap(double x, double y) = 0;
    // A key by its scancode name ("R", "Left Ctrl"), a gamepad button ("a", "start")
    // or axis ("leftx", "righttrigger") by its game-controller name: they reach the
    // game through the same bindings as the player's devices. An unknown name is an
    // error.
    virtual ScriptStatus Key(const std::string& name, ControlPhase phase) = 0;
    virtual ScriptStatus PadButton(const std::string& name, ControlPhase phase) = 0;
    virtual ScriptStatus PadAxis(const std::string& name, double value) = 0;
    // Clicks the control a person would find by its visible text (case aside; an
    // input field by its text or placeholder): live, interactable and not covered by
    // anything at its centre, clicked there through the UI's pointer as a mouse
    // would (a field takes the focus). An error when no such control reads `label`.
    virtual ScriptStatus TapLabel(const std::string& label) = 0;
    // Types into the input field the pointer focused; an error when none is edited.
    virtual ScriptStatus TypeText(const std::string&) { return ScriptError{"type: this host has no UI"}; }

    virtual ScriptStatus SetNetwork(bool reachable) = 0;
    // The app going to the background (the player left) or coming back.
    virtual ScriptStatus SetAppForeground(bool) { return ScriptError{"app: this host has no app state"}; }
    virtual ScriptStatus SetClock(const ClockTime& time) = 0;
    virtual ScriptStatus SetPref(const std::string& key, const PrefValue& value) = 0;
    // As the game loads a scene: takes effect at the end of the next frame.
    virtual ScriptStatus LoadScene(const std::string& name) = 0;
    virtual ScriptStatus SetAutopilot(bool on) = 0;
    // Writes the current frame as PNG; an error when there is no window.
    virtual ScriptStatus Screenshot(const std::string& file) = 0;

    virtual std::string SceneName() const = 0;
    // Whether the object at `path` is active in the hierarchy; an error when the
    // path matches nothing.
    virtual ScriptResult<bool> IsActive(const ObjectPath& path) const = 0;
    // The text shown by the text element at `path`.
    virtual ScriptResult<std::string> Text(const ObjectPath& path) const = 0;
    // The stored value when `key` holds a value of that kind.
    virtual std::optional<PrefValue> ReadPref(PrefKind kind, const std::string& key) const = 0;
    // Whether a log line equal to `line` was written since BeginScript.
    virtual bool LogHasLine(const std::string& line) const = 0;
    virtual ScriptResult<ScriptValue> ReadField(const FieldRef& field) const = 0;
    // Every live control a person sees but cannot press on the screen as it stands,
    // at each window size the game supports, one line each ("Canvas/Play under
    // Canvas/Panel at 800x600"); empty when every one can be pressed.
    virtual ScriptResult<std::vector<std::string>> HiddenControls() const {
        return ScriptError{"expect no hidden controls: this host has no UI"};
    }

    // Human-readable dumps for `print`.
    virtual std::string DumpTree() const = 0;
    virtual std::string DumpPrefs() const = 0;
    virtual std::string DumpLog() const = 0;
};

}  // namespace sky::script
