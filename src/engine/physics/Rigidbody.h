#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace sky {

class Collider;

// Axes a rigidbody may not move along or turn about, in world axes; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Puts its object under the physics world: one body made of the live solid
// colliders on its object and below it (down to another rigidbody). A dynamic body
// moves by gravity, forces and contacts and its transform follows after each step;
// a kinematic one follows its transform (or MovePosition / MoveRotation) and pushes
// dynamic bodies out of its way. Moving the transform by hand teleports the body.
// The fields below reach the body at the next physics step, or at once when one of
// the calls below is made. A body switched off and on again starts at rest.
class Rigidbody : public Component {
    SKY_COMPONENT(Rigidbody)
public:
    static void Reflect(ClassBuilder<Rigidbody>& c);

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool continuousCollision = false;  // sweeps a fast body so it cannot pass through thin colliders
    float maxAngularVelocity = 7.0f;   // radians per second

    // Set while the rigidbody is not live is kept and applied when it is; a
    // kinematic body ignores it.
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vec3 radiansPerSecond);

    // Act on a live, non-kinematic body; dropped otherwise.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

    // The pose the body reaches during the next step (a kinematic body with the
    // velocity that takes); the transform follows after it.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // The body's pose (the transform's while there is no body).
    Vec3 position() const;
    Quat rotation() const;

    // The body in the physics world while the rigidbody is live (null otherwise), for
    // what builds on it there (a vehicle); it changes when the rigidbody comes back.
    BodyId bodyId() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;

    struct Part {
        Ref<Collider> collider;
        ShapeDesc shape;  // in the body's frame
    };
    struct Settings {
        bool isKinematic = false;
        float mass = 1.0f;
        float drag = 0.0f;
        float angularDrag = 0.05f;
        bool useGravity = true;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        bool continuousCollision = false;
        float maxAngularVelocity = 7.0f;
    };

    bool Usable() const { return !body_.IsNull() && IsLive(); }
    PhysicsWorld& world() const;
    // Hands changed fields to the body.
    void SyncSettings();
    Settings CurrentSettings() const;

    BodyId body_;
    std::vector<Part> parts_;
    std::int32_t slot_ = -1;  // place in the service's list of live rigidbodies
    Settings sent_;
    int syncedLayer_ = -1;
    // The pose the body and the transform agree on, and the transform's version then.
    unsigned syncedVersion_ = ~0u;
    Vec3 syncedPosition_{0.0f};
    Quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<Vec3> pendingVelocity_;
    std::optional<Vec3> pendingAngularVelocity_;
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    float speed_ = 0.0f;  // |velocity| after the last step, for scripts
};

}  // namespace sky
