/*
 * Maps one finger to two input axes. Update either follows the finger it already owns, lets go of
 * it, or looks for a new one, and then passes the finger's position through ValueAt. finger_ is
 * the state that decides: -1 means free, and while it is free no axis is written.
 */
#include "kits/touch/VirtualJoystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace sky {

void VirtualJoystick::Reflect(ClassBuilder<VirtualJoystick>& c) {
    c.Field("radius", &VirtualJoystick::radius);
    c.Field("deadZone", &VirtualJoystick::deadZone);
    c.Field("horizontalAxis", &VirtualJoystick::horizontalAxis);
    c.Field("verticalAxis", &VirtualJoystick::verticalAxis);
}

Vec2 VirtualJoystick::ValueAt(Vec2 touch, Vec2 centerPx, float radiusPx, float deadZone) {
    if (radiusPx <= 0.0f) return Vec2(0.0f);
    Vec2 v = (touch - centerPx) / radiusPx;
    // Measured before the clamp, so a thumb at three and four radii has length 5 and becomes (0.6,
    // 0.8).
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    // The value is not rescaled past the dead zone: with 0.1 it jumps from 0 to just over 0.1.
    if (length <= deadZone) return Vec2(0.0f);
    return v;
}

void VirtualJoystick::Update() {
    Input& input = engine().input();
    const Vec2 centerPx = center * screenSize;
    const float radiusPx = radius * screenSize.y;
    const Touch* mine = nullptr;
    for (const Touch& t : input.touches()) {
        if (finger_ >= 0 && t.fingerId == finger_) mine = &t;
    }
    // A paused game's screens lie where the stick would be: it lets go and takes no touch.
    if (engine().time().timeScale() <= 0.0f) {
        // OnDisable zeroes the axes and frees the finger, so later paused frames write nothing.
        // After the pause the thumb has to touch down again.
        if (finger_ >= 0) OnDisable();
        return;
    }
    // A finger missing from the list counts as lifted, or the axes would keep their last value.
    if (finger_ >= 0 && (!mine || mine->phase == TouchPhase::Ended || mine->phase == TouchPhase::Canceled)) {
        finger_ = -1;
        value_ = Vec2(0.0f);
        input.SetAxis(horizontalAxis, 0.0f);
        input.SetAxis(verticalAxis, 0.0f);
        return;
    }
    if (finger_ < 0) {
        for (const Touch& t : input.touches()) {
            // Only a touch that starts here is taken; one sliding in from elsewhere is ignored.
            if (t.phase == TouchPhase::Began && glm::length(t.position - centerPx) <= radiusPx) {
                finger_ = t.fingerId;
                mine = &t;
                break;
            }
        }
    }
    if (!mine) return;
    value_ = ValueAt(mine->position, centerPx, radiusPx, deadZone);
    input.SetAxis(horizontalAxis, value_.x);
    input.SetAxis(verticalAxis, value_.y);
}

void VirtualJoystick::OnDisable() {
    if (finger_ < 0) return;
    finger_ = -1;
    value_ = Vec2(0.0f);
    engine().input().SetAxis(horizontalAxis, 0.0f);
    engine().input().SetAxis(verticalAxis, 0.0f);
}

void VirtualJoystick::Describe(UiList& out) const {
    UiElement e;
    e.kind = UiElementKind::Stick;
    e.object = gameObject().Id();
    e.center = center * screenSize;
    e.radius = radius * screenSize.y;
    e.stick = value_;
    e.held = held();
    out.push_back(std::move(e));
}

}  // namespace sky
