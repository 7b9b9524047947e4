/*
 * Polls the input each frame and turns changes of state into press and release actions, so a
 * control held over many frames fires its press once.
 */
#include "game/racing/RaceControls.h"

namespace sky {

void RaceControls::Reflect(ClassBuilder<RaceControls>& c) { c.Field("steering", &RaceControls::steering); }

void RaceControls::Set(Control& control, bool held) {
    if (control.held == held) return;
    control.held = held;
    InvokeBindings(held ? control.press : control.release, {}, *this);
}

void RaceControls::Update() {
    const Input& input = engine().input();
    const float axis = input.GetAxis("Horizontal");
    const bool wantLeft = axis < -steerThreshold || input.GetButton(left.name);
    const bool wantRight = axis > steerThreshold || input.GetButton(right.name);
    // Both at once steer nowhere; the side let go first is released first.
    const int want = wantLeft == wantRight ? 0 : (wantLeft ? -1 : 1);
    // The old side is released before the new one is pressed, so in a swing from -1 to 1 the
    // left's release cannot undo the right's press.
    if (want != steering) {
        if (steering < 0) Set(left, false);
        if (steering > 0) Set(right, false);
        if (want < 0) Set(left, true);
        if (want > 0) Set(right, true);
        steering = want;
    }
    for (Control& control : buttons) Set(control, input.GetButton(control.name));
}

}  // namespace sky
