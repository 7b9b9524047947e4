#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "kits/weapons/Projectile.h"

namespace sky {

// A gun: fires `projectile` from each of its muzzles, paced on game time.
//
// Fire() may be called every frame while the trigger is held: it shoots only when
// `fireInterval` game seconds have passed since the last shot (so a pause holds
// fire), and then one round leaves every live muzzle (the launcher's own object
// when the list is empty) along the muzzle's forward, turned by up to `spread`
// degrees at random, at `muzzleSpeed` plus the velocity of `carrier` (the aircraft
// that carries the gun, when set). Each round carries `damage`, `layerMask` and
// `onHit`, and lives `range` / `muzzleSpeed` seconds. `fireSound` plays `fireClip`
// once per round. With a magazine (`magazine` > 0) each round takes one from
// `rounds`; the empty gun reloads the whole magazine `reloadSeconds` later.
// Nothing here keeps a pointer: muzzles and sound are handles, checked each shot.
class Launcher : public Component {
    SKY_COMPONENT(Launcher)
public:
    static void Reflect(ClassBuilder<Launcher>& c);

    std::vector<Ref<GameObject>> muzzles;
    ObjectBuilder projectile;
    HitHandler onHit;
    float fireInterval = 0.5f;  // seconds of game time between shots
    float muzzleSpeed = 1000.0f;
    float spread = 0.0f;  // degrees off the muzzle's axis, at most
    float damage = 100.0f;
    float range = 3000.0f;
    std::uint32_t layerMask = kDefaultRaycastLayers;
    int magazine = 0;  // rounds per load; 0: never runs dry
    int rounds = 0;    // left in the load
    float reloadSeconds = 2.0f;
    Ref<GameObject> carrier;
    Ref<AudioSource> fireSound;
    std::string fireClip;
    int shots = 0;  // rounds fired so far, for the HUD and tests

    void Awake() override;

    // Fires when the gun is ready; returns the rounds that left (0 when not ready,
    // reloading or without a projectile).
    int Fire();
    // Ready to shoot now: paced, loaded and armed.
    bool Ready() const;
    // Fills the magazine (the delayed call of an empty gun).
    void Reload();

private:
    void FireAction();  // Fire for buttons and scripts, which take no result
    int FireFrom(const Transform& muzzle);

    double nextShot_ = 0.0;
    bool reloading_ = false;
};

}  // namespace sky
