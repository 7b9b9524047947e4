#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "game/flight/Noise.h"

namespace sky {

// Shakes its object in its start plane: a large slow wander plus a small fast one.
class CameraShake : public Component {
    SKY_COMPONENT(CameraShake)
public:
    static void Reflect(ClassBuilder<CameraShake>& c);

    float bigRadius = 3.0f;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2.0f;

    void Start() override;
    void Update() override;

private:
    Vec3 startPosition_{0.0f};
    std::optional<Noise> noiseBigX;
    std::optional<Noise> noiseBigY;
    std::optional<Noise> noiseSmallX;
    std::optional<Noise> noiseSmallY;
};

}  // namespace sky
