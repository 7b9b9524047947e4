/*
 * Holds the table that ties physical controls to named axes and buttons, the operations that edit
 * it, its text form and the maths for dead zones and emulated tilt. An axis splits into two
 * actions, one for each direction, while a stick row serves both, and AxisRowControl translates
 * between the two views. Rebind reads the present controls with ControlsOf, changes the list and
 * hands it to SetControls, which uses TakeOut to replace the rows in place. Text and Parse are the
 * two ends of the text form that JoinControls and SplitControls use for lists.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Strings.h"

namespace sky {

// Rows with the same target work together, and the sign of an axis row's scale gives its
// direction. Row order matters: Actions and ControlsOf report in table order, and Rebind replaces
// the first control of a kind.
InputBindings InputBindings::Defaults() {
    using enum ControlKind;
    InputBindings b;
    // clang-format off
    b.axes = {
        {"Horizontal", Key, "Right", 1},   {"Horizontal", Key, "D", 1},
        {"Horizontal", Key, "Left", -1},   {"Horizontal", Key, "A", -1},
        {"Horizontal", PadAxis, "leftx", 1},
        {"Vertical", Key, "Up", 1},        {"Vertical", Key, "W", 1},
        {"Vertical", Key, "Down", -1},     {"Vertical", Key, "S", -1},
        {"Vertical", PadAxis, "lefty", -1},  // the stick's y grows towards the player
        {"Throttle", Key, "R", 1},         {"Throttle", Key, "PageUp", 1},
        {"Throttle", Key, "F", -1},        {"Throttle", Key, "PageDown", -1},
        {"Throttle", PadAxis, "righttrigger", 1},
        {"Throttle", PadAxis, "lefttrigger", -1},
        // Menus: the focus moves by the arrows, the d-pad and the left stick (not WASD,
        // which would fire while a name is typed).
        {"UiHorizontal", Key, "Right", 1},        {"UiHorizontal", Key, "Left", -1},
        {"UiHorizontal", PadButton, "dpright", 1}, {"UiHorizontal", PadButton, "dpleft", -1},
        {"UiHorizontal", PadAxis, "leftx", 1},
        {"UiVertical", Key, "Up", 1},             {"UiVertical", Key, "Down", -1},
        {"UiVertical", PadButton, "dpup", 1},      {"UiVertical", PadButton, "dpdown", -1},
        {"UiVertical", PadAxis, "lefty", -1},
    };
    // One control may stand under several targets, as Space does for Fire1 and Brake, and Input
    // then presses them all. ContextOf lists which of those targets belong to different modes, so
    // that ActionsUsing does not report them as clashes.
    b.buttons = {
        {"Fire1", Key, "Space"},  {"Fire1", Key, "Left Ctrl"},
        {"Fire1", PadButton, "a"}, {"Fire1", PadButton, "b"},
        {"Fire1", MouseButton, "left"},
        {"Shoot", Key, "G"}, {"Shoot", PadButton, "x"}, {"Shoot", MouseButton, "right"},
        {"Cancel", Key, "Escape"}, {"Cancel", PadButton, "start"},
        {"Submit", Key, "Return"}, {"Submit", Key, "Keypad Enter"}, {"Submit", PadButton, "a"},
        {"UiNext", Key, "Tab"},
        {"UiReverse", Key, "Left Shift"}, {"UiReverse", Key, "Right Shift"},
        {"Settings", Key, "F2"},   {"Settings", PadButton, "back"},
        // The open world: BOARD a parked plane on foot, EXIT it once landed.
        {"Board", Key, "E"},       {"Board", PadButton, "y"},
        // The race's car: it steers by "Horizontal", drives on by itself and shoots by
        // "Shoot" (also X there).
        {"Brake", Key, "Space"},  {"Brake", Key, "Down"},  {"Brake", Key, "S"},
        {"Brake", PadButton, "b"}, {"Brake", PadAxis, "lefttrigger"},
        {"Shoot", Key, "X"},
        {"NudgeLeft", Key, "Q"},  {"NudgeLeft", PadButton, "leftshoulder"},
        {"NudgeRight", Key, "E"}, {"NudgeRight", PadButton, "rightshoulder"},
        // The gamepad's B leaves a screen as Esc does (B brakes in flight and in the race).
        {"Back", PadButton, "b"},
    };
    // clang-format on
    return b;
}

namespace {

// clang-format off
constexpr std::array<std::string_view, 104> kKeys = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "Return", "Escape", "Backspace", "Tab", "Space",
    "-", "=", "[", "]", "\\", ";", "'", "`", ",", ".", "/", "CapsLock",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "PrintScreen", "ScrollLock", "Pause", "Insert", "Home", "PageUp", "Delete", "End", "PageDown",
    "Right", "Left", "Down", "Up",
    "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad Enter",
    "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5",
    "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Keypad 0", "Keypad .",
    "Left Ctrl", "Left Shift", "Left Alt", "Left GUI",
    "Right Ctrl", "Right Shift", "Right Alt", "Right GUI",
};
constexpr std::array<std::string_view, 15> kPadButtons = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
    "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
};
constexpr std::array<std::string_view, 6> kPadAxes = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};
constexpr std::array<std::string_view, 3> kMouseButtons = {"left", "middle", "right"};
// clang-format on

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    // Case is ignored here, so "space" is found as "Space"; Input likewise lowers names before it
    // compares them.
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return EqualsIgnoreCase(n, name); });
}

}  // namespace

// These spans view constexpr arrays with static storage, so callers may keep them.
std::span<const std::string_view> KnownKeyNames() { return kKeys; }
std::span<const std::string_view> KnownPadButtonNames() { return kPadButtons; }
std::span<const std::string_view> KnownPadAxisNames() { return kPadAxes; }

bool IsKnownControl(ControlKind kind, std::string_view name) {
    switch (kind) {
        case ControlKind::Key:
            return Contains(kKeys, name);
        case ControlKind::PadButton:
            return Contains(kPadButtons, name);
        case ControlKind::PadAxis:
            return Contains(kPadAxes, name);
        case ControlKind::MouseButton:
            return Contains(kMouseButtons, name);
    }
    return false;
}

// Sticks run from -1 to 1 and have two halves that can be bound apart; triggers run from 0 to 1
// and have one. The code below uses this test to decide whether `half` counts.
bool IsStickAxis(std::string_view name) {
    for (std::string_view stick : {"leftx", "lefty", "rightx", "righty"}) {
        if (EqualsIgnoreCase(stick, name)) return true;
    }
    return false;
}

// The mouse goes with the keyboard, so rebinding a key or a mouse button leaves the gamepad's rows
// alone.
DeviceFamily BoundControl::family() const {
    return kind == ControlKind::Key || kind == ControlKind::MouseButton ? DeviceFamily::Keyboard
                                                                        : DeviceFamily::Gamepad;
}

// Gives for example "Space", "Mouse left", "righttrigger" or "leftx-". Parse must accept whatever
// this writes for a known control.
std::string BoundControl::Text() const {
    if (kind == ControlKind::MouseButton) return "Mouse " + name;
    if (kind == ControlKind::PadAxis && IsStickAxis(name)) return name + (half < 0.0f ? "-" : "+");
    return name;
}

std::optional<BoundControl> BoundControl::Parse(std::string_view text, DeviceFamily family) {
    using enum ControlKind;
    if (family == DeviceFamily::Keyboard) {
        if (IsKnownControl(Key, text)) return BoundControl{Key, std::string(text)};
        constexpr std::string_view kMouse = "Mouse ";
        // The prefix must match in case, though the button name after it need not. It also tells
        // the mouse's "left" from the key "Left".
        if (text.starts_with(kMouse) && IsKnownControl(MouseButton, text.substr(kMouse.size()))) {
            return BoundControl{MouseButton, std::string(text.substr(kMouse.size()))};
        }
        return std::nullopt;
    }
    if (IsKnownControl(PadButton, text)) return BoundControl{PadButton, std::string(text)};
    // Triggers are written without a sign. A bare "leftx" is refused, as it does not say which
    // half is meant.
    if (!IsStickAxis(text) && IsKnownControl(PadAxis, text)) return BoundControl{PadAxis, std::string(text)};
    if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        // "lefty-" splits into the axis "lefty" and the half -1. "lefttrigger+" fails the stick
        // test and is refused.
        const std::string_view stick = text.substr(0, text.size() - 1);
        if (IsStickAxis(stick)) return BoundControl{PadAxis, std::string(stick), text.back() == '-' ? -1.0f : 1.0f};
    }
    return std::nullopt;
}

bool BoundControl::operator==(const BoundControl& other) const {
    if (kind != other.kind || !EqualsIgnoreCase(name, other.name)) return false;
    // `half` is compared for sticks alone and by sign alone, so a value left in it for a key or a
    // trigger makes no difference.
    return kind != ControlKind::PadAxis || !IsStickAxis(name) || (half < 0.0f) == (other.half < 0.0f);
}

std::string InputAction::Id() const {
    // Both directions of an axis share one target, so the sign keeps their ids apart: "Throttle+"
    // and "Throttle-".
    if (!isAxis()) return target;
    return target + (direction < 0.0f ? "-" : "+");
}

namespace {

// Goes through a nameless BoundControl so that the split into families is defined in one place.
DeviceFamily FamilyOf(ControlKind kind) { return BoundControl{kind, ""}.family(); }

// Zero counts as positive, so the result can be multiplied without losing a direction.
float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The control an axis row gives `direction`, if it drives that direction at all.
std::optional<BoundControl> AxisRowControl(const AxisBinding& row, float direction) {
    if (row.kind == ControlKind::PadAxis && IsStickAxis(row.control)) {
        // A stick row answers for both directions. The default "Vertical" row on "lefty" with
        // scale -1 gives "lefty-" for direction 1 and "lefty+" for direction -1.
        return BoundControl{row.kind, row.control, direction * Sign(row.scale)};
    }
    // A key, button or trigger pushes one way: the "Throttle" row for "lefttrigger" with scale -1
    // has nothing to give for direction 1.
    if (Sign(row.scale) != Sign(direction)) return std::nullopt;
    return BoundControl{row.kind, row.control};
}

// Takes out the rows `drives` picks and says where new ones go: in place of the
// first, else after the target's last row, else at the end (the table's order is
// the screen's order).
template <class Row, class Drives, class OfTarget>
std::size_t TakeOut(std::vector<Row>& rows, Drives drives, OfTarget ofTarget) {
    std::optional<std::size_t> first;
    std::optional<std::size_t> afterTarget;
    for (std::size_t i = 0; i < rows.size();) {
        if (drives(rows[i])) {
            // The index stays right after later erasures, since those happen at or behind it.
            // Erasing rows 1 and 2 of four returns 1, where the old last row now stands.
            if (!first) first = i;
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
            // `i` must not advance here, as the next row has just slid into this place.
            continue;
        }
        if (ofTarget(rows[i])) afterTarget = i + 1;
        ++i;
    }
    if (first) return *first;
    return afterTarget ? *afterTarget : rows.size();
}

}  // namespace

bool InputBindings::IsMenuAction(std::string_view target) {
    // Targets named here are left out of Actions, and so ActionsUsing does not report them as
    // clashes either.
    return target == kUiHorizontal || target == kUiVertical || target == kUiNext || target == kUiReverse;
}

std::vector<InputAction> InputBindings::Actions() const {
    std::vector<InputAction> out;
    auto add = [&](InputAction action) {
        if (IsMenuAction(action.target)) return;
        // Keeps the first appearance: the five default "Horizontal" rows yield two actions, in the
        // place of the first row.
        if (std::find(out.begin(), out.end(), action) == out.end()) out.push_back(std::move(action));
    };
    for (const AxisBinding& row : axes) {
        // Both directions are listed even if no row drives one of them, so an unbound direction
        // can still be given a control.
        add({row.axis, 1.0f});
        add({row.axis, -1.0f});
    }
    for (const ButtonBinding& row : buttons) add({row.button, 0.0f});
    return out;
}

std::vector<BoundControl> InputBindings::ControlsOf(const InputAction& action, DeviceFamily family) const {
    std::vector<BoundControl> out;
    if (action.isAxis()) {
        for (const AxisBinding& row : axes) {
            if (row.axis != action.target || FamilyOf(row.kind) != family) continue;
            // For "Vertical" with direction 1 the defaults give Up and W for the keyboard and
            // "lefty-" for the gamepad.
            if (auto control = AxisRowControl(row, action.direction)) out.push_back(std::move(*control));
        }
        return out;
    }
    for (const ButtonBinding& row : buttons) {
        if (row.button == action.target && FamilyOf(row.kind) == family) out.push_back({row.kind, row.control});
    }
    return out;
}

void InputBindings::SetControls(const InputAction& action, DeviceFamily family,
                                const std::vector<BoundControl>& controls) {
    // An empty `controls` unbinds the action for this family. Since a stick row serves both
    // directions, taking it out affects the opposite one too, and a stick put in drives both.
    if (action.isAxis()) {
        auto drives = [&](const AxisBinding& row) {
            return row.axis == action.target && FamilyOf(row.kind) == family &&
                   AxisRowControl(row, action.direction).has_value();
        };
        std::size_t at = TakeOut(axes, drives, [&](const AxisBinding& row) { return row.axis == action.target; });
        for (const BoundControl& c : controls) {
            if (c.family() != family) continue;
            const bool stick = c.kind == ControlKind::PadAxis && IsStickAxis(c.name);
            // Reverses AxisRowControl: "lefty-" for direction 1 gives 1 * -1 = -1, the default
            // row's scale. The size of the old scale is not carried over.
            const float scale = action.direction * (stick ? Sign(c.half) : 1.0f);
            // Advancing `at` with each insert keeps the new rows in the order of `controls`.
            axes.insert(axes.begin() + static_cast<std::ptrdiff_t>(at++),
                        AxisBinding{action.target, c.kind, c.name, scale});
        }
        return;
    }
    auto drives = [&](const ButtonBinding& row) { return row.button == action.target && FamilyOf(row.kind) == family; };
    std::size_t at = TakeOut(buttons, drives, [&](const ButtonBinding& row) { return row.button == action.target; });
    for (const BoundControl& c : controls) {
        // Controls of the other family are skipped, because TakeOut has not removed that family's
        // rows and they would be added twice.
        if (c.family() != family) continue;
        buttons.insert(buttons.begin() + static_cast<std::ptrdiff_t>(at++),
                       ButtonBinding{action.target, c.kind, c.name});
    }
}

void InputBindings::Rebind(const InputAction& action, const BoundControl& control) {
    const DeviceFamily family = control.family();
    std::vector<BoundControl> controls = ControlsOf(action, family);
    // Without this check, choosing the action's second key again would put it in place of the
    // first and leave it listed twice.
    if (std::find(controls.begin(), controls.end(), control) != controls.end()) return;
    // The first control of the same kind gives way: binding P to "Brake" turns Space, Down, S into
    // P, Down, S. With none of that kind the control is added, as when "dpright" joins the stick
    // on "Horizontal".
    const auto same =
        std::find_if(controls.begin(), controls.end(), [&](const BoundControl& c) { return c.kind == control.kind; });
    if (same != controls.end()) {
        *same = control;
    } else {
        controls.push_back(control);
    }
    // Other actions that use the control keep it; ActionsUsing is the way to find them.
    SetControls(action, family, controls);
}

InputBindings::Context InputBindings::ContextOf(std::string_view target) {
    using enum Context;
    // clang-format off
    static constexpr std::pair<std::string_view, Context> kContexts[] = {
        {"Vertical", Flight}, {"Throttle", Flight}, {"Fire1", Flight}, {"Board", Flight},
        {"Brake", Race},      {"NudgeLeft", Race},  {"NudgeRight", Race},
    };
    // clang-format on
    for (const auto& [name, context] : kContexts) {
        if (name == target) return context;
    }
    // A target missing from the table, such as "Horizontal" or "Shoot", counts as in use
    // everywhere and can clash with either mode.
    return Anywhere;
}

std::vector<InputAction> InputBindings::ActionsUsing(const BoundControl& control, const InputAction& except) const {
    std::vector<InputAction> out;
    const Context mine = ContextOf(except.target);
    for (const InputAction& action : Actions()) {
        if (action == except) continue;
        const Context theirs = ContextOf(action.target);
        // Flight and Race do not clash with each other: Space on "Brake" does not report "Fire1".
        // Asked for "Settings", which is Anywhere, Space reports both.
        if (mine != Context::Anywhere && theirs != Context::Anywhere && mine != theirs) continue;
        const std::vector<BoundControl> bound = ControlsOf(action, control.family());
        if (std::find(bound.begin(), bound.end(), control) != bound.end()) out.push_back(action);
    }
    return out;
}

std::string JoinControls(const std::vector<BoundControl>& controls) {
    std::string out;
    for (const BoundControl& c : controls) {
        // No known control name contains '|', so SplitControls can cut the text without escapes.
        if (!out.empty()) out += '|';
        out += c.Text();
    }
    return out;
}

std::vector<BoundControl> SplitControls(std::string_view text, DeviceFamily family, std::string* unknown) {
    std::vector<BoundControl> out;
    while (!text.empty()) {
        const std::size_t bar = text.find('|');
        // On the last part `bar` is npos, and substr then takes all that is left.
        const std::string_view part = text.substr(0, bar);
        if (auto control = BoundControl::Parse(part, family)) {
            out.push_back(std::move(*control));
        } else if (unknown && !part.empty()) {
            // Names are appended to what `unknown` already holds, so one string can gather them
            // over several calls; null means the caller does not want them. An unknown name does
            // not stop the rest from being read.
            if (!unknown->empty()) *unknown += ", ";
            *unknown += std::string(part);
        }
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return out;
}

float ApplyDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    // A dead zone of 1 or more gives 0 here, which also keeps the division below from meeting a
    // zero divisor.
    if (magnitude <= deadZone || deadZone >= 1.0f) return 0.0f;
    // Rescaling makes the output start from 0 at the edge and not jump: with a dead zone of 0.2,
    // 0.6 becomes 0.4 / 0.8 = 0.5, and -0.6 becomes -0.5.
    const float scaled = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
    return std::copysign(scaled, value);
}

Vec2 ApplyRadialDeadZone(Vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    // For a dead zone of 0 or more this also catches the centred stick, whose zero length must not
    // reach the division below.
    if (length <= deadZone || deadZone >= 1.0f) return Vec2(0.0f);
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    // Only the length changes, not the direction. A corner push of (1, 1) has length 1.41 and
    // comes out as about (0.71, 0.71).
    return stick / length * scaled;
}

Vec3 EmulatedTilt(float horizontal, float vertical) {
    constexpr float kMaxTilt = 0.785398f;  // 45 degrees
    const float roll = std::clamp(horizontal, -1.0f, 1.0f) * kMaxTilt;
    const float pitch = std::clamp(vertical, -1.0f, 1.0f) * kMaxTilt;
    // Centre gives (0, 0, -1), the value Input starts with, and a full push right gives about
    // (0.71, 0, -0.71). Input stores this as raw acceleration, so the player's calibration still
    // applies when it is read.
    return Vec3(std::sin(roll), std::sin(pitch), -std::cos(roll) * std::cos(pitch));
}

}  // namespace sky
