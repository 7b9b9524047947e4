#pragma once

#include "engine/core/Engine.h"
#include "kits/weapons/Projectile.h"

namespace sky {

// A traffic car the player can shoot: 40 health each time it drives in again
// (pooled cars come back whole); destroyed it pays 50 coins, shows the kit's
// score pop-up, leaves a tumbling wreck for 1.5 s, counts a kill and asks for a
// voice line a second later.
class TrafficCarScript : public Component {
    SKY_COMPONENT(TrafficCarScript)
public:
    static void Reflect(ClassBuilder<TrafficCarScript>& c);

    static constexpr int kHealth = 40;
    static constexpr int kReward = 50;
    static constexpr float kWreckSeconds = 1.5f;

    int health = kHealth;
    bool isDead = false;
    ObjectBuilder destroyedModel;  // the wreck

    void checkHealth();
    void PlayVoiceOver();

    // The player's rounds: the car hit loses the round's damage and is checked.
    static void OnProjectileHit(const ProjectileHit& hit);

    void OnEnable() override;
};

}  // namespace sky
