#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Drifts its renderer's texture upwards every 0.1 s of game time: clouds and mist move.
class AirEffectScript : public Component {
    SKY_COMPONENT(AirEffectScript)
public:
    static void Reflect(ClassBuilder<AirEffectScript>& c);

    static constexpr float kStepSeconds = 0.1f;

    float speed = 0.0f;  // texture units per step

    void Start() override;
    void Step();
};

}  // namespace sky
