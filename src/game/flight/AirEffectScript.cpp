/*
 * A repeating call, set up by name in Start, adds speed to the vertical texture offset.
 */
#include "game/flight/AirEffectScript.h"

#include "engine/render/Renderer.h"

namespace sky {

void AirEffectScript::Reflect(ClassBuilder<AirEffectScript>& c) {
    c.Field("speed", &AirEffectScript::speed);
    c.Action("Step", &AirEffectScript::Step);
}

void AirEffectScript::Start() { InvokeRepeating("Step", kStepSeconds, kStepSeconds); }

void AirEffectScript::Step() {
    auto* r = gameObject().GetComponent<Renderer>();
    if (!r) return;
    // The horizontal offset is set to 0 on each step.
    r->material.textureOffset = Vec2(0.0f, r->material.textureOffset.y + speed);
}

}  // namespace sky
