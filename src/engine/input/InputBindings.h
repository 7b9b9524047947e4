#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace sky {

// The physical controls a binding can name. Keys go by their scancode names as the
// desktop's SDL spells them ("R", "PageUp", "Left Ctrl", "Space"), gamepad buttons and
// axes by the game-controller names ("a", "start", "leftx", "righttrigger"), mouse
// buttons as "left", "middle", "right". Names compare without regard to case.
enum class ControlKind { Key, PadButton, PadAxis, MouseButton };

// One control feeding one of the game's axes ("Horizontal", "Throttle", ...): a key
// or button adds `scale` while held, a gamepad axis adds its (dead-zoned) value times
// `scale`.
struct AxisBinding {
    std::string axis;
    ControlKind kind = ControlKind::Key;
    std::string control;
    float scale = 1.0f;
};

// One control holding one of the game's buttons ("Fire1", "Cancel"): a gamepad axis
// holds it past half its travel.
struct ButtonBinding {
    std::string button;
    ControlKind kind = ControlKind::Key;
    std::string control;
};

struct InputSettings {
    float stickDeadZone = 0.15f;    // of a stick's reach, radial
    float triggerDeadZone = 0.05f;  // of a trigger's travel
    bool invertPitch = false;       // flips the pitch axis for every device
    // Without an accelerometer the device's tilt follows the bound roll and pitch
    // axes, so tilt steering can be flown from a keyboard or a gamepad.
    bool emulateTilt = true;
};

// What the player's devices mean to the game: a table the settings can edit, read
// by the engine's Input at the start of every frame.
struct InputBindings {
    static constexpr std::string_view kRollAxis = "Horizontal";
    static constexpr std::string_view kPitchAxis = "Vertical";

    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
    InputSettings settings;

    // The controls the README lists: arrows or WASD, R/F or PageUp/PageDown for the
    // throttle, Space or Left Ctrl for "Fire1" (the air brakes), Esc to pause, Enter
    // for a dialog's OK; the left stick, the triggers, A and B, Start on a gamepad;
    // the left mouse button. In the race: Space, Down or S (B, the left trigger) brake,
    // X or Left Ctrl (X, the right trigger) shoot, Q and E (the shoulders) nudge.
    static InputBindings Defaults();
};

// The control names the bindings and the automation language accept.
std::span<const std::string_view> KnownKeyNames();
std::span<const std::string_view> KnownPadButtonNames();
std::span<const std::string_view> KnownPadAxisNames();
bool IsKnownControl(ControlKind kind, std::string_view name);

// 0 inside the dead zone, then rescaled so the output still reaches 1 at full travel.
float ApplyDeadZone(float value, float deadZone);
// The same along the stick's direction, so diagonals are not squared off.
Vec2 ApplyRadialDeadZone(Vec2 stick, float deadZone);
// Gravity as a phone's accelerometer would read it when tilted by the stick:
// full right (x = 1) rolls the device 45 degrees; lying flat reads (0, 0, -1).
Vec3 EmulatedTilt(float horizontal, float vertical);

}  // namespace sky
