/*
 * Turns its own transform towards lookAtTarget every frame, and leaves the rotation alone while no
 * target is set.
 */
#include "game/flight/ArrowDirection.h"

namespace sky {

void ArrowDirection::Reflect(ClassBuilder<ArrowDirection>& c) {
    c.Field("lookAtTarget", &ArrowDirection::lookAtTarget);
}

void ArrowDirection::Update() {
    if (!lookAtTarget) return;
    engine().log().Info("Arrow___________________________________");
    transform().LookAt(lookAtTarget->transform().position());
}

}  // namespace sky
