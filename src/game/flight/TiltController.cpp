#include "game/flight/TiltController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace sky {

void TiltController::Reflect(ClassBuilder<TiltController>& c) { c.Field("speed", &TiltController::speed); }

void TiltController::Start() { localRotation = transform().rotation(); }

void TiltController::Update() {
    const float dt = engine().time().deltaTime();
    const Vec3 a = engine().input().acceleration();
    // The quaternion's components are moved directly, as the tilt has always felt.
    localRotation.y += dt * speed * a.x;
    localRotation.x += dt * speed * a.y;
    transform().SetRotation(glm::normalize(localRotation));
}

}  // namespace sky
