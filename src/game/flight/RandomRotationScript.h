#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Scenery that turns: asteroids and space debris. With randomDestruction about one
// in four is removed when created; with useRandomValues each draws its own speeds.
class RandomRotationScript : public Component {
    SKY_COMPONENT(RandomRotationScript)
public:
    static void Reflect(ClassBuilder<RandomRotationScript>& c);

    static constexpr float kKeepBelow = 0.75f;
    static constexpr float kDestroyDelay = 1e-4f;  // game seconds

    float rotationSpeed = 0.0f;  // degrees a second about world forward, through itself
    Vec3 rotationVector{0.0f};   // degrees a second about the world axes
    bool useRandomValues = false;
    bool randomDestruction = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace sky
