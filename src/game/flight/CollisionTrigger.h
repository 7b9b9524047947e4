#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"

namespace sky {

struct Collision;

// The simpler crash of an aircraft on a "Destroy" object: a burst and a quick
// failure, without a crash reason.
class CollisionTrigger : public Component {
    SKY_COMPONENT(CollisionTrigger)
public:
    static void Reflect(ClassBuilder<CollisionTrigger>& c);

    static constexpr float kEffectSeconds = 2.0f;
    static constexpr float kGameOverDelay = 0.5f;

    bool once = true;
    Ref<ParticleSystem> destroyParticles;

    void OnCollisionEnter(const Collision& collision) override;
    void CrashGameOver();
};

}  // namespace sky
