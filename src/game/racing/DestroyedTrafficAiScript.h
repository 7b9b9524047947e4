#pragma once

#include "engine/core/Engine.h"

namespace sky {

// A shot traffic car's wreck: it slides on forward at a random part of its top
// speed, tumbles at a random rate about its own right axis and spins about world
// forward, leaving its crash effect where it happened.
class DestroyedTrafficAiScript : public Component {
    SKY_COMPONENT(DestroyedTrafficAiScript)
public:
    static void Reflect(ClassBuilder<DestroyedTrafficAiScript>& c);

    float rotationSpeed = 90.0f;  // degrees per second about world forward
    Vec3 movementVector{0.0f};    // units per second in the wreck's own frame
    Vec3 rotationVector{0.0f};    // degrees per second in world axes
    float maxMovementSpeed = 20.0f;
    float maxRotationSpeed = 360.0f;
    Ref<GameObject> crashParticle;
    float crashParticleSeconds = 2.0f;  // the detached effect goes after this

    void Awake() override;
    void Update() override;
};

}  // namespace sky
