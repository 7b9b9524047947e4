/*
 * Turns the camera around vehicleRoot by x degrees per update, easing x to a new rate only while
 * the Horizontal axis is non-zero. One moving finger sets the rate from its swipe, no finger or
 * several bring it to a slow turn, and a resting finger leaves it alone.
 */
#include "game/flight/CamRoate.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace sky {

namespace {

constexpr float kIdleShare = 0.05f;
constexpr float kMinFov = 20.0f;
constexpr float kMaxFov = 40.0f;

}  // namespace

void CamRoate::Reflect(ClassBuilder<CamRoate>& c) {
    c.Field("cameraRotateSpeed", &CamRoate::cameraRotateSpeed);
    c.Field("vehicleRoot", &CamRoate::vehicleRoot);
    c.Field("x", &CamRoate::x);
}

void CamRoate::Update() {
    const Input& input = engine().input();
    const float dt = engine().time().deltaTime();
    // Capped at 1 so a long frame lands on the target rate instead of overshooting; a 0.02 s frame
    // closes 6% of the gap.
    const float follow = std::clamp(dt * 3.0f, 0.0f, 1.0f);
    const float horizontal = input.GetAxis("Horizontal");
    Camera* main = Camera::Main(engine());
    if (horizontal != 0.0f && !std::isnan(horizontal)) {
        bool steer = true;
        if (input.touchCount() == 1) {
            const Touch touch = input.GetTouch(0);
            if (touch.phase != TouchPhase::Moved) {
                steer = false;
            } else {
                // At cameraRotateSpeed 5 the clamped swipe asks for at most 10 degrees either way.
                x += (cameraRotateSpeed * std::clamp(touch.deltaPosition.x, -2.0f, 2.0f) - x) * follow;
                if (main) main->fieldOfView = std::clamp(main->fieldOfView, kMinFov, kMaxFov);
            }
        } else {
            x += (cameraRotateSpeed * kIdleShare - x) * follow;
        }
        if (steer && main) main->fieldOfView += (kMaxFov - main->fieldOfView) * std::clamp(dt, 0.0f, 1.0f);
    }
    if (vehicleRoot) transform().RotateAround(vehicleRoot->transform().position(), kUp, x);
}

}  // namespace sky
