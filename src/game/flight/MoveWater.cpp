/*
 * Adds speed times elapsed time to a running texture offset and writes it to the material.
 * Starting from the material's own offset avoids a jump on the first step.
 */
#include "game/flight/MoveWater.h"

#include "engine/render/Renderer.h"

namespace sky {

void MoveWater::Reflect(ClassBuilder<MoveWater>& c) {
    c.Field("speedX", &MoveWater::speedX);
    c.Field("speedY", &MoveWater::speedY);
}

void MoveWater::Start() {
    if (auto* r = gameObject().GetComponent<Renderer>()) offset_ = r->material.textureOffset;
}

void MoveWater::FixedUpdate() {
    offset_ += Vec2(speedX, speedY) * engine().time().deltaTime();
    if (auto* r = gameObject().GetComponent<Renderer>()) r->material.textureOffset = offset_;
}

}  // namespace sky
