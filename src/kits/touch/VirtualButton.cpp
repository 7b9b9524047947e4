/*
 * Turns touches inside a circle into a named button of the input system. Update tests the current
 * touches against the circle and writes the button only when the result differs from pressed_,
 * which OnDisable and Describe read as well.
 */
#include "kits/touch/VirtualButton.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace sky {

void VirtualButton::Reflect(ClassBuilder<VirtualButton>& c) {
    c.Field("radius", &VirtualButton::radius);
    c.Field("button", &VirtualButton::button);
    c.Field("label", &VirtualButton::label);
    c.Field("pressed", &VirtualButton::pressed_);
}

void VirtualButton::Update() {
    // With the defaults on 1280 x 720 the centre is (1126.4, 158.4) and the radius 64.8 pixels.
    const Vec2 centerPx = center * screenSize;
    const float radiusPx = radius * screenSize.y;
    bool now = false;
    // A paused game's screens lie where the button would be: it takes no touch then.
    const bool paused = engine().time().timeScale() <= 0.0f;
    for (const Touch& t : engine().input().touches()) {
        // No finger is remembered, so a touch that slides in presses the button and one that
        // slides out releases it.
        if (!paused && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled &&
            glm::length(t.position - centerPx) <= radiusPx) {
            now = true;
        }
    }
    if (now != pressed_) engine().input().SetButton(button, now);
    pressed_ = now;
}

void VirtualButton::OnDisable() {
    // Releases a press still held, which would otherwise stay down in the input system once Update
    // stops running.
    if (pressed_) engine().input().SetButton(button, false);
    pressed_ = false;
}

void VirtualButton::Describe(UiList& out) const {
    UiElement e;
    e.kind = UiElementKind::RoundButton;
    e.object = gameObject().Id();
    e.center = center * screenSize;
    e.radius = radius * screenSize.y;
    e.text = label;
    e.held = pressed_;
    out.push_back(std::move(e));
}

}  // namespace sky
