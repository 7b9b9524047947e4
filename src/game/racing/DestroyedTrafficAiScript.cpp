/*
 * Awake draws the wreck's slide speed and tumble rate once, and Update applies them each frame
 * scaled by the frame time.
 */
#include "game/racing/DestroyedTrafficAiScript.h"

namespace sky {

void DestroyedTrafficAiScript::Reflect(ClassBuilder<DestroyedTrafficAiScript>& c) {
    c.Field("rotationSpeed", &DestroyedTrafficAiScript::rotationSpeed);
    c.Field("maxMovementSpeed", &DestroyedTrafficAiScript::maxMovementSpeed);
    c.Field("maxRotationSpeed", &DestroyedTrafficAiScript::maxRotationSpeed);
    c.Field("crashParticle", &DestroyedTrafficAiScript::crashParticle);
}

void DestroyedTrafficAiScript::Awake() {
    if (crashParticle) {
        // Detached from the wreck first, so that destroying the wreck does not take the effect
        // with it.
        crashParticle->transform().SetParent(nullptr);
        // Left behind, it would outlive the wreck: effects go after a fixed time.
        engine().Destroy(*crashParticle, crashParticleSeconds);
    }
    Random& random = engine().random();
    // With the default maximum of 20 the slide runs at 10 to 20 units per second.
    movementVector.z = random.Range(0.5f * maxMovementSpeed, maxMovementSpeed);
    rotationVector.x = random.Range(-maxRotationSpeed, maxRotationSpeed);
}

void DestroyedTrafficAiScript::Update() {
    const float dt = engine().time().deltaTime();
    Transform& t = transform();
    t.Rotate(rotationVector * dt, Transform::Space::World);
    // This follows the wreck's own z axis, which the tumble has just turned, so the path bends
    // with it.
    t.Translate(movementVector * dt, Transform::Space::Self);
    t.RotateAround(t.position(), kForward, rotationSpeed * dt);
}

}  // namespace sky
