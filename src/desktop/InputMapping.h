#pragma once

#include "engine/base/Math.h"

namespace sky::desktop {

// The player's devices as read this frame, before any mapping.
struct RawControls {
    // Keyboard (arrows or WASD; R/PageUp and F/PageDown for the throttle).
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool throttleUp = false;
    bool throttleDown = false;
    bool brake = false;  // Space
    bool fire = false;   // Left Ctrl
    // Gamepad: the left stick with SDL's sign (y grows downwards), triggers 0..1.
    Vec2 stick{0.0f};
    float rightTrigger = 0.0f;
    float leftTrigger = 0.0f;
    bool padBrake = false;  // B
    bool padFire = false;   // A
};

struct ControlSettings {
    float stickDeadZone = 0.15f;    // of the stick's reach, radial
    float triggerDeadZone = 0.05f;  // of a trigger's travel
    bool invertPitch = false;       // pulling back (down) lifts the nose when off
};

// What the game reads: the axes "Horizontal" and "Vertical" (-1..1, right and up
// positive), "Throttle" (-1..1, the rate at which the throttle opens or closes) and
// the buttons "Brake" and "Fire1".
struct MappedControls {
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float throttle = 0.0f;
    bool brake = false;
    bool fire = false;
};

// 0 inside the dead zone, then rescaled so the output still reaches 1 at full travel.
float ApplyDeadZone(float value, float deadZone);
// The same along the stick's direction, so diagonals are not squared off.
Vec2 ApplyRadialDeadZone(Vec2 stick, float deadZone);

// Keyboard and gamepad together: on each axis the device pushed furthest wins.
MappedControls MapControls(const RawControls& raw, const ControlSettings& settings);

// Gravity as a phone's accelerometer would read it when tilted by the stick:
// full right (x = 1) rolls the device 45 degrees; lying flat reads (0, 0, -1).
Vec3 EmulatedTilt(float horizontal, float vertical);

}  // namespace sky::desktop
