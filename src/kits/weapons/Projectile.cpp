/*
 * Moves the hit test of a fired round from colliders to line casts, and holds the helpers that
 * build and place such rounds. SpawnProjectile poses the object, sets its velocity and arms it;
 * after that FixedUpdate calls Sweep, which casts from last_ to the current position and hands a
 * strike to Hit. Either a hit or old age sets spent and destroys the object, so spent keeps the
 * two endings from both happening.
 */
#include "kits/weapons/Projectile.h"

#include <cassert>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

namespace sky {

void Projectile::Reflect(ClassBuilder<Projectile>& c) {
    c.Field("damage", &Projectile::damage);
    c.Field("lifeSeconds", &Projectile::lifeSeconds);
    c.Field("impactSeconds", &Projectile::impactSeconds);
    c.Field("shooter", &Projectile::shooter);
    c.Field("spent", &Projectile::spent);
}

void Projectile::OnEnable() { Arm(); }

void Projectile::Arm() {
    last_ = transform().position();
    bornAt_ = engine().time().time();
}

void Projectile::FixedUpdate() {
    if (spent) return;
    Sweep();
    // Tested after the sweep, so a round that meets something on its last step still counts as a
    // hit.
    if (!spent && engine().time().time() - bornAt_ >= static_cast<double>(lifeSeconds)) {
        spent = true;
        engine().Destroy(gameObject());
    }
}

void Projectile::Sweep() {
    if (spent) return;
    const Vec3 now = transform().position();
    const Vec3 from = last_;
    // Moved on before the early returns, so the segments join end to end. At 1000 m/s and a 0.02 s
    // step each one is 20 m long.
    last_ = now;
    // A round that has not moved gives the cast no direction.
    if (glm::length(now - from) <= 0.0f) return;
    const std::optional<RaycastInfo> info = engine().physics().Linecast(from, now, layerMask);
    if (!info || !info->collider) return;
    Hit(ProjectileHit{info->collider->gameObject(), shooter, info->point, info->normal, damage});
}

void Projectile::Hit(const ProjectileHit& hit) {
    assert(!spent && "a round hits once");
    // Set before any outside code runs, so a Sweep called from the impact builder or the handler
    // returns at once.
    spent = true;
    if (impact) SpawnTimed(engine(), impact, hit.point, LookRotation(hit.normal), impactSeconds);
    // onHit is a member read after this call, so the order relies on Destroy not freeing the
    // component immediately.
    engine().Destroy(gameObject());
    if (onHit) onHit(hit);
}

GameObject& SpawnTimed(Engine& engine, const ObjectBuilder& builder, Vec3 position, Quat rotation, float lifeSeconds) {
    assert(builder);
    GameObject& object = builder(engine);
    object.transform().SetPositionAndRotation(position, rotation);
    // Zero or less leaves the object to its owner.
    if (lifeSeconds > 0.0f) engine.Destroy(object, lifeSeconds);
    return object;
}

Projectile& SpawnProjectile(Engine& engine, const ObjectBuilder& builder, Vec3 position, Quat rotation, Vec3 velocity) {
    assert(builder);
    GameObject& object = builder(engine);
    object.transform().SetPositionAndRotation(position, rotation);
    auto* body = object.GetComponent<Rigidbody>();
    if (!body) {
        body = &object.AddComponent<Rigidbody>();
        // Only a body added here loses its gravity; one made by the builder keeps its own
        // settings.
        body->useGravity = false;
    }
    body->SetVelocity(velocity);
    auto* round = object.GetComponent<Projectile>();
    if (!round) round = &object.AddComponent<Projectile>();
    // Placed after it was built: the sweep starts from here, not from the origin.
    round->Arm();
    return *round;
}

GameObject& BuildTracerRound(Engine& engine, Color color, float length) {
    GameObject& round = engine.CreateObject("Bullet");
    // Out of every ray the game casts for itself (ground probes, look-ahead).
    round.SetLayer(static_cast<int>(kIgnoreRaycastLayer));
    auto& look = round.AddComponent<Renderer>();
    look.mesh = Mesh::Box({0.4f, 0.4f, length});
    look.material.color = color;
    look.material.emission = color;
    look.material.emissionStrength = 1.0f;
    look.material.unlit = true;
    auto& body = round.AddComponent<Rigidbody>();
    body.useGravity = false;
    // Without drag the speed holds, which keeps range equal to speed times life.
    body.drag = 0.0f;
    round.AddComponent<Projectile>();
    return round;
}

}  // namespace sky
