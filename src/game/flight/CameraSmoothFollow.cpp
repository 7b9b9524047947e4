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
    c.Action("SetCamStats", &CameraSmoothFollow::SetCamStats);
}

void CameraSmoothFollow::SetCamStats() {
    if (!target) return;
    CamStats* stats = target->GetComponent<CamStats>();
    followStats = stats ? Ref<CamStats>(stats) : Ref<CamStats>();
    if (!stats) return;
    distance = stats->distance;
    height = stats->height;
    damping = stats->heightDamping;
}

Vec3 CameraSmoothFollow::WantedPosition() const {
    return target->transform().TransformPoint({0.0f, height, followBehind ? -distance : distance});
}

void CameraSmoothFollow::FixedUpdate() {
    if (!target) return;
    const float dt = engine().time().deltaTime();
    const Transform& aim = target->transform();
    const Vec3 wanted = WantedPosition();
    Transform& self = transform();
    const Vec3 position = glm::mix(self.position(), wanted, std::clamp(dt * damping, 0.0f, 1.0f));
    self.SetPosition(position);
    const Vec3 toTarget = aim.position() - position;
    if (glm::length(toTarget) > 1e-5f) {
        const Quat look = LookRotation(toTarget, aim.up());
        if (smoothRotation) {
            self.SetRotation(glm::slerp(self.rotation(), look, std::clamp(dt * rotationDamping, 0.0f, 1.0f)));
        } else {
            self.SetRotation(look);
        }
    }
    // Tested against where the camera wants to be, so it pulls in before it is blocked itself.
    if (auto hit = engine().physics().Linecast(aim.position(), wanted, kBlockingLayers)) self.SetPosition(hit->point);
}

}  // namespace sky
