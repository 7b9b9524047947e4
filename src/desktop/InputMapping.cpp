/*
 * Turns one frame's raw device state into the game's axes and buttons. MapControls cleans the
 * stick and triggers of their dead zones, then lets keyboard and gamepad compete for each axis.
 * The functions keep no state, so a result depends on the arguments alone.
 */
#include "desktop/InputMapping.h"

#include <algorithm>
#include <cmath>

namespace sky::desktop {
namespace {

// A tie goes to the first argument, the keyboard.
float PickStronger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

}  // namespace

float ApplyDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    // A zone of 1 or more would divide by zero or less below, so it silences the input.
    if (magnitude <= deadZone || deadZone >= 1.0f) return 0.0f;
    const float scaled = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
    return std::copysign(scaled, value);
}

Vec2 ApplyRadialDeadZone(Vec2 stick, float deadZone) {
    const float length = glm::length(stick);
    if (length <= deadZone || deadZone >= 1.0f) return Vec2(0.0f);
    // With a zone of 0.15, (0.6, 0.6) has length 0.849 and becomes 0.822 long in the same
    // direction.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return stick / length * scaled;
}

MappedControls MapControls(const RawControls& raw, const ControlSettings& settings) {
    MappedControls out;
    // Opposite keys cancel to 0, which leaves the axis to the stick.
    const float keyX = static_cast<float>(raw.right) - static_cast<float>(raw.left);
    const float keyY = static_cast<float>(raw.up) - static_cast<float>(raw.down);
    const Vec2 stick = ApplyRadialDeadZone(raw.stick, settings.stickDeadZone);
    out.horizontal = PickStronger(keyX, stick.x);
    out.vertical = PickStronger(keyY, -stick.y);
    // Applied after the pick, so it flips the keys as well as the stick.
    if (settings.invertPitch) out.vertical = -out.vertical;

    const float keyThrottle = static_cast<float>(raw.throttleUp) - static_cast<float>(raw.throttleDown);
    const float padThrottle = ApplyDeadZone(std::clamp(raw.rightTrigger, 0.0f, 1.0f), settings.triggerDeadZone) -
                              ApplyDeadZone(std::clamp(raw.leftTrigger, 0.0f, 1.0f), settings.triggerDeadZone);
    out.throttle = PickStronger(keyThrottle, padThrottle);
    out.brake = raw.brake || raw.padBrake;
    out.fire = raw.fire || raw.padFire;
    return out;
}

Vec3 EmulatedTilt(float horizontal, float vertical) {
    constexpr float kMaxTilt = 0.785398f;  // 45 degrees
    const float roll = std::clamp(horizontal, -1.0f, 1.0f) * kMaxTilt;
    const float pitch = std::clamp(vertical, -1.0f, 1.0f) * kMaxTilt;
    // Full right alone reads (0.707, 0, -0.707).
    return Vec3(std::sin(roll), std::sin(pitch), -std::cos(roll) * std::cos(pitch));
}

}  // namespace sky::desktop
