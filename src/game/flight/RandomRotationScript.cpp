#include "game/flight/RandomRotationScript.h"

#include <string>

namespace sky {

void RandomRotationScript::Reflect(ClassBuilder<RandomRotationScript>& c) {
    c.Field("rotationSpeed", &RandomRotationScript::rotationSpeed);
    c.Field("useRandomValues", &RandomRotationScript::useRandomValues);
    c.Field("randomDestruction", &RandomRotationScript::randomDestruction);
}

void RandomRotationScript::Awake() {
    Random& random = engine().random();
    if (randomDestruction) {
        const float v = random.Value();
        // The draw is kept in the log so a thinned field can be told apart later; at
        // info level, since nothing went wrong.
        engine().log().Info("RandomRotationScript: " + std::to_string(v));
        if (v >= kKeepBelow) {
            // Gone with the next frame's destructions: it may be waking up inside
            // an activation that is still walking the hierarchy.
            engine().Destroy(gameObject(), kDestroyDelay);
            return;
        }
    }
    if (useRandomValues) {
        rotationSpeed = static_cast<float>(random.Range(0, 50));
        rotationVector = Vec3(static_cast<float>(random.Range(0, 50)));
    }
}

void RandomRotationScript::Update() {
    const float dt = engine().time().deltaTime();
    transform().Rotate(rotationVector * dt, Transform::Space::World);
    transform().RotateAround(transform().position(), Vec3(0.0f, 0.0f, 1.0f), rotationSpeed * dt);
}

void RandomRotationScript::OnDestroy() { engine().log().Info("BYE"); }

}  // namespace sky
