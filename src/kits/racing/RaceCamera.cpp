/*
 * Sets the camera after the frame's updates: z follows the target directly, while x closes part of
 * the gap.
 */
#include "kits/racing/RaceCamera.h"

#include <algorithm>

namespace sky {

void RaceCamera::Reflect(ClassBuilder<RaceCamera>& c) { c.Field("target", &RaceCamera::target); }

void RaceCamera::LateUpdate() {
    if (!target) return;
    const Vec3 p = target->transform().position();
    const float dt = engine().time().unscaledDeltaTime();
    // The first frame snaps to the target; the clamp stops long frames overshooting.
    x_ = placed_ ? x_ + (p.x - x_) * std::clamp(dt * sideFollow, 0.0f, 1.0f) : p.x;
    placed_ = true;
    const Vec3 eye{x_ + offset.x, offset.y, p.z + offset.z};
    transform().SetPosition(eye);
    transform().LookAt({x_ * 0.7f + p.x * 0.3f, 0.8f, p.z + lookAhead});
}

}  // namespace sky
