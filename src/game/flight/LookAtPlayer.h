#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Turns to the player's aircraft once a second; finds it by its "Player" tag when
// none is set, so it picks up an aircraft spawned later.
class LookAtPlayer : public Component {
    SKY_COMPONENT(LookAtPlayer)
public:
    static void Reflect(ClassBuilder<LookAtPlayer>& c);

    Ref<GameObject> player;

    void Start() override;
    void Update() override;
    void Lookattarget();
};

}  // namespace sky
