#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/ui/ScreenWidget.h"

namespace sky {

// On-screen touch control: its place is a fraction of the screen (origin bottom
// left) and its radius a fraction of the screen's height, so it sits the same on any
// screen; the front end tells it the screen size each frame (scripts keep the
// default). The desktop draws every live one.
// A thumb stick: a touch that begins inside the ring drives the axes until it lifts.
// The axes are written only while the stick is held and once more, as 0, when it is
// let go, so a keyboard or gamepad can share them.
class VirtualJoystick : public ScreenWidget {
    SKY_COMPONENT(VirtualJoystick)
public:
    static void Reflect(ClassBuilder<VirtualJoystick>& c);

    Vec2 center{0.14f, 0.24f};
    float radius = 0.16f;
    float deadZone = 0.1f;  // of the radius
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Vec2 screenSize{1280.0f, 720.0f};

    void SetScreenSize(Vec2 size) override { screenSize = size; }
    void Describe(UiList& out) const override;

    // -1..1 on each axis, inside the unit circle.
    Vec2 value() const { return value_; }
    bool held() const { return finger_ >= 0; }

    // The stick's value for a thumb at `touch` (screen pixels) on a ring centred at
    // `centerPx` with `radiusPx`: clamped to the ring, 0 inside the dead zone.
    static Vec2 ValueAt(Vec2 touch, Vec2 centerPx, float radiusPx, float deadZone);

    void Update() override;
    void OnDisable() override;

private:
    int finger_ = -1;
    Vec2 value_{0.0f};
};

}  // namespace sky
