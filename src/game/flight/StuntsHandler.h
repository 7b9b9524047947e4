#pragma once

#include "engine/core/Engine.h"

namespace sky {

class Collider;

// A boost pickup: starts the level controller's 3 s boost with its stunt and hides
// itself, so it serves once until something shows it again.
class StuntsHandler : public Component {
    SKY_COMPONENT(StuntsHandler)
public:
    static void Reflect(ClassBuilder<StuntsHandler>& c);

    int BoostType = 0;  // 0..4: the stunt the boost shows

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sky
