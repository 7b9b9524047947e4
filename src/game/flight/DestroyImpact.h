#pragma once

#include "engine/core/Engine.h"

namespace sky {

// On a spawned crash effect: clears it away 2 s after it appears.
class DestroyImpact : public Component {
    SKY_COMPONENT(DestroyImpact)
public:
    static void Reflect(ClassBuilder<DestroyImpact>& c);

    static constexpr float kLifeSeconds = 2.0f;

    void Start() override;
};

}  // namespace sky
