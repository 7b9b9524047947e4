/*
 * On each physics step, turns an aircraft by the sideways axis while its world height is under 8.
 */
#include "game/flight/AircraftMovementOnGround.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace sky {

void AircraftMovementOnGround::Reflect(ClassBuilder<AircraftMovementOnGround>&) {}

void AircraftMovementOnGround::FixedUpdate() {
    Transform& t = transform();
    // At exactly 8 it no longer steers.
    if (t.position().y >= kGroundHeight) return;
    const float h = engine().input().GetAxis("Horizontal");
    const Quat q = t.rotation();
    t.Rotate({q.x, h / 5.0f, q.z});
}

}  // namespace sky
