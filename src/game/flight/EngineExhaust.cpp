/*
 * Sets the particle emission rate from the distance the object moved since its last update.
 * OnEnable forgets the stored position, so the first update afterwards reads a speed of zero
 * instead of a jump.
 */
#include "game/flight/EngineExhaust.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace sky {

void EngineExhaust::Reflect(ClassBuilder<EngineExhaust>& c) {
    c.Field("minSpeed", &EngineExhaust::minSpeed);
    c.Field("fullSpeed", &EngineExhaust::fullSpeed);
    c.Field("fullRate", &EngineExhaust::fullRate);
    c.Field("speed", &EngineExhaust::speed);
}

void EngineExhaust::OnEnable() { known_ = false; }

void EngineExhaust::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    const Vec3 at = transform().position();
    // A teleport (a respawn, a new level position) is no speed.
    speed = known_ ? std::min(glm::length(at - last_) / dt, 400.0f) : 0.0f;
    last_ = at;
    known_ = true;
    auto* fx = gameObject().GetComponent<ParticleSystem>();
    if (!fx) return;
    // With the default speeds, 55 m/s gives (55 - 30) / 50 = 0.5, so 30 particles a second. The
    // floor of 1 avoids dividing by zero when both speeds are equal.
    const float k = std::clamp((speed - minSpeed) / std::max(fullSpeed - minSpeed, 1.0f), 0.0f, 1.0f);
    fx->emissionRate = fullRate * k;
}

}  // namespace sky
