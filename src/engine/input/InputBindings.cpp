#include "engine/input/InputBindings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Strings.h"

namespace sky {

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
    };
    b.buttons = {
        {"Fire1", Key, "Space"},  {"Fire1", Key, "Left Ctrl"},
        {"Fire1", PadButton, "a"}, {"Fire1", PadButton, "b"},
        {"Fire1", MouseButton, "left"},
        {"Cancel", Key, "Escape"}, {"Cancel", PadButton, "start"},
        {"Submit", Key, "Return"}, {"Submit", Key, "Keypad Enter"}, {"Submit", PadButton, "a"},
        // The race's car: it steers by "Horizontal" and drives on by itself.
        {"Brake", Key, "Space"},  {"Brake", Key, "Down"},  {"Brake", Key, "S"},
        {"Brake", PadButton, "b"}, {"Brake", PadAxis, "lefttrigger"},
        {"Shoot", Key, "X"},      {"Shoot", Key, "Left Ctrl"},
        {"Shoot", PadButton, "x"}, {"Shoot", PadAxis, "righttrigger"},
        {"NudgeLeft", Key, "Q"},  {"NudgeLeft", PadButton, "leftshoulder"},
        {"NudgeRight", Key, "E"}, {"NudgeRight", PadButton, "rightshoulder"},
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
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return EqualsIgnoreCase(n, name); });
}

}  // namespace

std::span<const std::string_view> KnownKeyNames() { return kKeys; }
std::span<const std::string_view> KnownPadButtonNames() { return kPadButtons; }
std::span<const std::string_view> KnownPadAxisNames() { return kPadAxes; }

bool IsKnownControl(ControlKind kind, std::string_view name) {
    switch (kind) {
        case ControlKind::Key: return Contains(kKeys, name);
        case ControlKind::PadButton: return Contains(kPadButtons, name);
        case ControlKind::PadAxis: return Contains(kPadAxes, name);
        case ControlKind::MouseButton: return Contains(kMouseButtons, name);
    }
    return false;
}

float ApplyDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    if (magnitude <= deadZone || deadZone >= 1.0f) return 0.0f;
    const float scaled = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
    return std::copysign(scaled, value);
}

Vec2 ApplyRadialDeadZone(Vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    if (length <= deadZone || deadZone >= 1.0f) return Vec2(0.0f);
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return stick / length * scaled;
}

Vec3 EmulatedTilt(float horizontal, float vertical) {
    constexpr float kMaxTilt = 0.785398f;  // 45 degrees
    const float roll = std::clamp(horizontal, -1.0f, 1.0f) * kMaxTilt;
    const float pitch = std::clamp(vertical, -1.0f, 1.0f) * kMaxTilt;
    return Vec3(std::sin(roll), std::sin(pitch), -std::cos(roll) * std::cos(pitch));
}

}  // namespace sky
