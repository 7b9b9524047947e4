/*
 * Start aims the camera at the pivot once; after that only the pivot turns, so a camera parented
 * to it keeps facing the middle as it circles.
 */
#include "game/flight/RotatingCamScript.h"

namespace sky {

void RotatingCamScript::Reflect(ClassBuilder<RotatingCamScript>& c) {
    c.Field("rotatingCamera", &RotatingCamScript::rotatingCamera);
}

void RotatingCamScript::Start() {
    if (rotatingCamera) rotatingCamera->transform().LookAt(transform().position());
}

void RotatingCamScript::Update() {
    transform().Rotate({0.0f, -kDegreesPerSecond * engine().time().deltaTime(), 0.0f}, Transform::Space::Self);
}

}  // namespace sky
