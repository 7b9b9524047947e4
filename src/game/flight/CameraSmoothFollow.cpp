/*
 * Moves the camera towards a point above and behind (or ahead of) the target and turns it to face
 * the target. In each fixed step WantedPosition gives the goal, damping closes part of the gap,
 * Bounded limits the result and ViewUp sets the roll. A line cast from target to goal then pulls
 * the camera in to whatever blocks the view.
 */
#include "game/flight/CameraSmoothFollow.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "game/level/CamStats.h"

namespace sky {

void CameraSmoothFollow::Reflect(ClassBuilder<CameraSmoothFollow>& c) {
    c.Field("target", &CameraSmoothFollow::target);
    c.Field("distance", &CameraSmoothFollow::distance);
    c.Field("height", &CameraSmoothFollow::height);
    c.Field("damping", &CameraSmoothFollow::damping);
    c.Field("smoothRotation", &CameraSmoothFollow::smoothRotation);
    c.Field("followBehind", &CameraSmoothFollow::followBehind);
    c.Field("rotationDamping", &CameraSmoothFollow::rotationDamping);
    c.Field("followStats", &CameraSmoothFollow::followStats);
    c.Field("bankFollow", &CameraSmoothFollow::bankFollow);
    c.Field("nearest", &CameraSmoothFollow::nearest);
    c.Field("maxLag", &CameraSmoothFollow::maxLag);
    c.Action("SetCamStats", &CameraSmoothFollow::SetCamStats);
}

// When the target has no CamStats, followStats is cleared but the previous distance, height and
// damping stay in force.
void CameraSmoothFollow::SetCamStats() {
    if (!target) return;
    CamStats* stats = target->GetComponent<CamStats>();
    followStats = stats ? Ref<CamStats>(stats) : Ref<CamStats>();
    if (!stats) return;
    distance = stats->distance;
    height = stats->height;
    damping = stats->heightDamping;
}

Vec3 CameraSmoothFollow::ViewUp() const {
    const Transform& aim = target->transform();
    if (bankFollow >= 1.0f) return aim.up();
    const Vec3 forward = aim.forward();
    const Vec3 sky{0.0f, 1.0f, 0.0f};
    // Removes the part of world up that lies along the nose, leaving the up direction of a
    // wings-level aircraft.
    const Vec3 level = sky - forward * glm::dot(sky, forward);
    if (glm::length(level) < 1e-3f) return aim.up();  // nose straight up or down: no level to keep
    const Vec3 levelUp = glm::normalize(level);
    const Vec3 mixed = glm::mix(levelUp, aim.up(), std::max(bankFollow, 0.0f));
    // Level and banked up can cancel out, as when inverted with bankFollow 0.5, so level up stands
    // in.
    return glm::length(mixed) > 1e-3f ? glm::normalize(mixed) : levelUp;
}

Vec3 CameraSmoothFollow::WantedPosition() const {
    const Transform& aim = target->transform();
    if (bankFollow >= 1.0f) return aim.TransformPoint({0.0f, height, followBehind ? -distance : distance});
    return aim.position() + ViewUp() * height + aim.forward() * (followBehind ? -distance : distance);
}

Vec3 CameraSmoothFollow::Bounded(Vec3 position, Vec3 wanted) const {
    const Vec3 aim = target->transform().position();
    if (maxLag > 0.0f) {
        // With maxLag 0.5 and distance 10, a camera 8 from its goal is drawn in to 5.
        const float limit = maxLag * std::max(distance, 0.0f);
        const Vec3 behind = position - wanted;
        if (glm::length(behind) > limit) position = wanted + glm::normalize(behind) * limit;
    }
    const Vec3 out = position - aim;
    // Comes after the lag limit, so the minimum distance wins if they conflict. A camera right on
    // the target has no direction of its own and is pushed out towards the goal.
    if (nearest > 0.0f && glm::length(out) < nearest) {
        const Vec3 away = glm::length(out) > 1e-4f ? out : wanted - aim;
        if (glm::length(away) > 1e-4f) position = aim + glm::normalize(away) * nearest;
    }
    return position;
}

void CameraSmoothFollow::FixedUpdate() {
    if (!target) return;
    const float dt = engine().time().deltaTime();
    const Transform& aim = target->transform();
    const Vec3 wanted = WantedPosition();
    Transform& self = transform();
    const Vec3 position = Bounded(glm::mix(self.position(), wanted, std::clamp(dt * damping, 0.0f, 1.0f)), wanted);
    self.SetPosition(position);
    const Vec3 toTarget = aim.position() - position;
    if (glm::length(toTarget) > 1e-5f) {
        const Quat look = LookRotation(toTarget, ViewUp());
        if (smoothRotation) {
            self.SetRotation(glm::slerp(self.rotation(), look, std::clamp(dt * rotationDamping, 0.0f, 1.0f)));
        } else {
            self.SetRotation(look);
        }
    }
    // Tested against where the camera wants to be, so it pulls in before it is blocked itself.
    if (auto hit = engine().physics().Linecast(aim.position(), wanted, kBlockingLayers);
        hit && glm::length(hit->point - aim.position()) >= nearest) {
        // Set at once, without damping; the next step eases on from here because it reads this
        // position back.
        self.SetPosition(hit->point);
    }
}

}  // namespace sky
