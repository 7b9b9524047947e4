#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handles.h"
#include "engine/physics/PhysicsWorld.h"

namespace sky {

class Engine;
class Collider;
class Component;
class GameObject;
class Rigidbody;

struct RaycastInfo {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;    // of a rigidbody's body, its collider nearest the point
    Ref<Rigidbody> rigidbody;  // empty for a collider without one
};

// The physics service of the engine: turns the scene's rigidbodies and colliders
// into bodies of its PhysicsWorld and steps them with the fixed step.
//
// Step, once per fixed step after FixedUpdate:
//   1. hands the world what game code changed since the last step: transforms moved
//      or scaled, layers, collider and rigidbody fields;
//   2. steps the world;
//   3. writes the poses of moved rigidbodies back to their transforms;
//   4. delivers the step's contacts to live components, in the world's order:
//      OnTriggerEnter / OnTriggerExit (only where one side has a rigidbody) and
//      OnCollisionEnter, to the components of both colliders' objects and of their
//      rigidbodies' objects. Targets are gathered first; a callback may destroy or
//      deactivate anything, and a target that is no longer live is skipped.
// Queries see the world as of the last step, plus colliders and rigidbodies that
// have come and gone since.
class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void Step(double dt);

    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);
    // Bodies of the two layers neither touch nor trigger each other.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // The nearest collider along the ray; direction need not be unit length.
    std::optional<RaycastInfo> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                       std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false) const;
    std::optional<RaycastInfo> Linecast(Vec3 from, Vec3 to, std::uint32_t layerMask = kDefaultRaycastLayers,
                                        bool hitTriggers = false) const;
    // The colliders touching the sphere, each once. Pointers for this call only.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask = kDefaultRaycastLayers,
                                         bool hitTriggers = false) const;

    PhysicsWorld& world() { return *world_; }
    const PhysicsWorld& world() const { return *world_; }

    // The nearest live rigidbody on the object or a parent.
    static Rigidbody* NearestRigidbody(const GameObject& object);

private:
    friend class Collider;
    friend class Rigidbody;
    struct Side;
    struct Delivery;

    // Called by the components from their lifecycle callbacks.
    void ColliderEnabled(Collider& collider);
    void ColliderDisabled(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    void RigidbodyEnabled(Rigidbody& rigidbody);
    void RigidbodyDisabled(Rigidbody& rigidbody);
    void RigidbodyDestroyed(Rigidbody& rigidbody);

    // Puts the collider where it belongs now: in its rigidbody's body, in a body of
    // its own, or out of the world.
    void Rehome(Collider& collider);
    bool HomeIsCurrent(const Collider& collider, const Rigidbody* nearest) const;
    bool NeedsRehome(const Collider& collider) const;
    void SyncOwnBody(Collider& collider, bool followsRigidbody);
    void AddPart(Rigidbody& rigidbody, Collider& collider);
    void RemovePart(Rigidbody& rigidbody, const Collider& collider);
    void RebuildShapes(Rigidbody& rigidbody);
    void PushShapes(Rigidbody& rigidbody);
    // The collider's shape placed in a body frame; notes what it was measured from.
    static ShapeDesc Measure(Collider& collider, Vec3 framePosition, Quat frameRotation);
    static bool FieldsChanged(const Collider& collider);
    // Colliders that are attached to the rigidbody, or should now be.
    std::vector<Collider*> CollidersAround(const Rigidbody& rigidbody) const;

    void SyncBeforeStep();
    void SyncCollider(Collider& collider);
    void SyncRigidbody(Rigidbody& rigidbody);
    void WriteBack();
    void DeliverEvents();

    Side Resolve(std::uint64_t userData) const;
    Collider* NearestPart(const Rigidbody& rigidbody, Vec3 worldPoint) const;
    std::optional<RaycastInfo> ToInfo(const std::optional<RaycastHit>& hit) const;
    void Gather(const GameObject& object, Delivery delivery, std::vector<Delivery>& out) const;

    Engine& engine_;
    std::unique_ptr<PhysicsWorld> world_;
    std::vector<Ref<Collider>> colliders_;     // live colliders
    std::vector<Ref<Rigidbody>> rigidbodies_;  // live rigidbodies
};

}  // namespace sky
