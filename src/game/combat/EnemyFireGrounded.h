#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "kits/pathmover/PathMover.h"
#include "kits/weapons/Projectile.h"

namespace sky {

// A ground enemy (a truck of a convoy, say) tagged "Enemy": drives its path until
// the player's aircraft comes within range, then stops, turns to it and fires a
// bullet from every muzzle every `fireRate` seconds of game time until its health
// runs out, when it leaves a wreck and a blast.
class EnemyFireGrounded : public Component {
    SKY_COMPONENT(EnemyFireGrounded)
public:
    static void Reflect(ClassBuilder<EnemyFireGrounded>& c);

    static constexpr float kBulletSpeed = 1000.0f;
    static constexpr float kBlastHeight = 3.5f;
    static constexpr float kEffectSeconds = 2.0f;
    // The path mover's speed while patrolling.
    static constexpr float kPatrolSpeed = 5.0f;
    // What a round of the player's gun takes off when no power raised it.
    static constexpr float kPlayerRoundDamage = 100.0f;

    Ref<AudioSource> fireAudioSource;
    std::string fireClip;
    Ref<PathMover> spline;
    ObjectBuilder bullet;
    std::vector<Ref<GameObject>> bulletSpawnLocation;
    ObjectBuilder destroyedEnemy;
    ObjectBuilder blast;
    float fireRate = 1.0f;
    float maxRange = 250000.0f;  // a squared distance: 500 m
    float enemyHealth = 300.0f;
    bool lockToY = true;
    bool dead = false;
    Ref<GameObject> target;
    bool isInRange = false;
    float nextFireTime = 0.0f;
    // What this enemy's bullets do to what they meet; the scene sets it.
    HitHandler bulletHit;
    std::uint32_t bulletMask = kDefaultRaycastLayers;

    void Start() override;
    void Update() override;

    void ReduceEnemyHealth(float damage);

    // The player's rounds: a hit on an object tagged "Enemy" (or a part of one)
    // lowers that enemy's health by the round's damage.
    static void OnPlayerRound(const ProjectileHit& hit);

private:
    void Engage();
    void FireFrom(GameObject& muzzle);
};

}  // namespace sky
