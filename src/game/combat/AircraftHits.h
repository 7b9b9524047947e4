#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "kits/weapons/Projectile.h"

namespace sky {

// On the player's aircraft: what enemy fire does to it. Every round that strikes
// it jolts the chase camera, sounds a hit and counts on the HUD ("HITS 3/8"); the
// `maxHits`-th round shoots it down, which ends the level as a crash does (the
// wreck's blast, the lose screen one second later). One stray round is felt but
// never decides a level; a player who loiters over a convoy is shot down. The
// count starts again whenever the aircraft is switched on.
class AircraftHits : public Component {
    SKY_COMPONENT(AircraftHits)
public:
    static void Reflect(ClassBuilder<AircraftHits>& c);

    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kGameOverDelay = 1.0f;
    static constexpr float kEffectSeconds = 2.0f;

    int maxHits = 8;
    int hits = 0;
    bool shotDown = false;
    float shakeAmplitude = 0.8f;  // metres the camera is thrown at the first moment
    Ref<AudioSource> hitSound;
    std::string hitClip;
    Ref<GameObject> shakeCamera;  // the chase camera; the screens' main camera when empty
    Ref<Text> hitText;
    std::string shotDownText = "You were shot down!";
    ObjectBuilder explosion;

    void OnEnable() override;
    void LateUpdate() override;

    void TakeHit();
    void ShotDownGameOver();

    // Enemy rounds: a hit on any part of an aircraft that carries this component.
    static void OnEnemyRound(const ProjectileHit& hit);

private:
    void ShootDown();
    void ShowCount();

    float shakeLeft_ = 0.0f;
    Vec3 shakeOffset_{0.0f};
};

}  // namespace sky
