#pragma once

#include <optional>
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
    // The device's tilt as the game reads it: (raw - neutral) x sensitivity across
    // the screen's two axes, so the angle the player holds can become level.
    float tiltSensitivity = 1.0f;
    Vec2 tiltNeutral{0.0f};
    // Without an accelerometer the device's tilt follows the bound roll and pitch
    // axes, so tilt steering can be flown from a keyboard or a gamepad.
    bool emulateTilt = true;
};

// The two halves of the controls screen: the keyboard (with the mouse) and the gamepad.
enum class DeviceFamily { Keyboard, Gamepad };

// One control as the player pressed it. `half` tells a gamepad axis's two
// directions apart (+1 or -1); other controls have no halves.
struct BoundControl {
    ControlKind kind = ControlKind::Key;
    std::string name;
    float half = 1.0f;

    DeviceFamily family() const;
    // How the controls screen and the store write it: "Space", "Mouse left",
    // "leftx+", "righttrigger"; Parse is the inverse within one family (key "A" and
    // gamepad "a" share a name), nothing for an unknown name.
    std::string Text() const;
    static std::optional<BoundControl> Parse(std::string_view text, DeviceFamily family);
    bool operator==(const BoundControl& other) const;
};

// What a player can bind one control to: a button, or one direction of an axis
// (direction +1 or -1). Id() is "Fire1", "Horizontal+", "Throttle-".
struct InputAction {
    std::string target;
    float direction = 0.0f;  // 0: a button

    bool isAxis() const { return direction != 0.0f; }
    std::string Id() const;
    bool operator==(const InputAction& other) const = default;
};

// What the player's devices mean to the game: a table the settings can edit, read
// by the engine's Input at the start of every frame.
struct InputBindings {
    static constexpr std::string_view kRollAxis = "Horizontal";
    static constexpr std::string_view kPitchAxis = "Vertical";
    // The menus' focus: the two axes move it, "UiNext" (Tab) steps through in reading
    // order, backwards while "UiReverse" (Shift) is held; "Submit" presses it.
    static constexpr std::string_view kUiHorizontal = "UiHorizontal";
    static constexpr std::string_view kUiVertical = "UiVertical";
    static constexpr std::string_view kUiNext = "UiNext";
    static constexpr std::string_view kUiReverse = "UiReverse";
    static constexpr std::string_view kSubmit = "Submit";

    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
    InputSettings settings;

    // The controls the README lists: arrows or WASD, R/F or PageUp/PageDown for the
    // throttle, Space or Left Ctrl for "Fire1" (the air brakes), Esc to pause, Enter
    // for a dialog's OK, G or X for the gun ("Shoot"), F2 for the settings; the left
    // stick, the triggers, A and B, X for the gun, Start, Back on a gamepad; the left
    // mouse button for the air brakes, the right one for the gun; arrows, Tab, the
    // d-pad and the left stick in menus. In the race: Space, Down or S (B, the left
    // trigger) brake, the gun's controls shoot, Q and E (the shoulders) nudge.
    static InputBindings Defaults();

    // Every action of the table in its order, an axis as its + then its - half,
    // so an action added to the table appears on the controls screen by itself. The
    // menus' focus moves are left out: they stay on the arrows, Tab and the d-pad,
    // never conflict with flying (they are read only while no one flies) and cannot
    // be lost by a remap.
    std::vector<InputAction> Actions() const;
    static bool IsMenuAction(std::string_view target);
    // The controls of one family that drive `action`. A stick serves both
    // directions of its axis, so its row shows under each with its own half.
    std::vector<BoundControl> ControlsOf(const InputAction& action, DeviceFamily family) const;
    // Replaces the controls of one family for `action`; the other family and the
    // other actions keep theirs, except the far half of a stick it replaces.
    void SetControls(const InputAction& action, DeviceFamily family, const std::vector<BoundControl>& controls);
    // The controls screen's rebind: `control` takes the place of the action's first
    // control of the same kind (a key, a mouse button, a pad button, a stick or
    // trigger), so the action keeps every other key and button it had; an action with
    // none of that kind gains it. A control it already has changes nothing.
    void Rebind(const InputAction& action, const BoundControl& control);
    // The other actions a control also drives (a conflict the screen shows). Actions
    // read only in flight and actions read only in the race never meet, so sharing a
    // control between them is no conflict (Space: air brakes in flight, brake in a car).
    std::vector<InputAction> ActionsUsing(const BoundControl& control, const InputAction& except) const;
    enum class Context { Anywhere, Flight, Race };
    static Context ContextOf(std::string_view target);
};

// "Space|Left Ctrl" and back; an unknown name is left out and reported in `unknown`.
std::string JoinControls(const std::vector<BoundControl>& controls);
std::vector<BoundControl> SplitControls(std::string_view text, DeviceFamily family, std::string* unknown = nullptr);
// A stick (leftx ... righty) has two halves; a trigger reads 0..1.
bool IsStickAxis(std::string_view name);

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
