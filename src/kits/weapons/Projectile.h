#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Color.h"

namespace sky {

class Projectile;

// What one projectile met: the object of the collider it struck (a child part of
// a bigger object, often: look for the component you need in its parents), where,
// and the damage the projectile carried. Handles may read empty by the time a
// delayed reaction runs.
struct ProjectileHit {
    Ref<GameObject> target;
    Ref<GameObject> shooter;  // the launcher's object, or empty
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float damage = 0.0f;
};

// What the owner of a weapon wants done with a hit (lower a health, count a hit on
// the aircraft). Called during the physics step's FixedUpdate; it may destroy or
// deactivate anything.
using HitHandler = std::function<void(const ProjectileHit&)>;
// Builds one object, as a template would be copied: the projectile, an impact, a
// wreck. The kit places it; the builder only makes it.
using ObjectBuilder = std::function<GameObject&(Engine&)>;

// A fired round. Its object carries a Rigidbody (no gravity, as a shell flies flat
// over these ranges) that the launcher gives its velocity; colliders are not needed:
// every physics step the projectile sweeps the line it flew since the last step
// against the world's solid colliders of `layerMask`, so a round of 1000 m/s cannot
// pass through a thin target between two steps. On the first hit it calls `onHit`,
// spawns `impact` at the point (gone after `impactSeconds`) and destroys itself;
// unspent it is destroyed after `lifeSeconds` of game time (the range it reaches
// is speed x life). Paused game time holds it in place, as it holds the body.
class Projectile : public Component {
    SKY_COMPONENT(Projectile)
public:
    static void Reflect(ClassBuilder<Projectile>& c);

    static constexpr float kDefaultImpactSeconds = 2.0f;

    float damage = 100.0f;
    float lifeSeconds = 3.0f;
    std::uint32_t layerMask = kDefaultRaycastLayers;
    HitHandler onHit;
    ObjectBuilder impact;
    float impactSeconds = kDefaultImpactSeconds;
    Ref<GameObject> shooter;
    bool spent = false;  // set on the first hit; a spent round hits nothing more

    void OnEnable() override;
    void FixedUpdate() override;

    // Sweeps from where it was at the last step to where it is now; called by
    // FixedUpdate, public so a test or a custom mover can sweep on demand.
    void Sweep();
    // Starts the sweep and the life clock here and now (each time it is enabled,
    // and when SpawnProjectile has placed it).
    void Arm();

private:
    void Hit(const ProjectileHit& hit);

    Vec3 last_{0.0f};
    double bornAt_ = 0.0;
};

// Spawns `builder`'s object at the pose and destroys it after `lifeSeconds` of game
// time (0: keeps it). For blasts, wrecks and impacts; returns the object.
GameObject& SpawnTimed(Engine& engine, const ObjectBuilder& builder, Vec3 position, Quat rotation, float lifeSeconds);

// Spawns a projectile from `builder` (whose object must carry a Rigidbody and a
// Projectile; one is added when missing) at the pose, flying at `velocity`, and
// returns its Projectile. Shared by launchers and by game code that fires its own
// bullets muzzle by muzzle.
Projectile& SpawnProjectile(Engine& engine, const ObjectBuilder& builder, Vec3 position, Quat rotation, Vec3 velocity);

// A plain round to use as a builder: a small glowing box with its Rigidbody and
// Projectile, named "Bullet". `length` stretches it along its flight.
GameObject& BuildTracerRound(Engine& engine, Color color, float length);

}  // namespace sky
