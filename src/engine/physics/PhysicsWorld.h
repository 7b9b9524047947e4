#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace sky {

// A body of the physics world. Zeroed it is null; once its body is destroyed the
// world reads it as invalid, and a later body in the same slot gets a new generation.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

enum class BodyType {
    Static,     // never moves by itself; moved only by SetPose
    Kinematic,  // moved by the engine (MoveKinematic / SetPose), pushes dynamic bodies
    Dynamic,    // moved by forces, gravity and contacts
};

enum class ShapeType { Box, Sphere, Capsule };

// One collision shape of a body, placed in the body's local frame.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;          // Sphere, Capsule
    float height = 2.0f;          // Capsule: tip to tip along local y, caps included
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    static ShapeDesc Box(glm::vec3 halfExtents, glm::vec3 offset = glm::vec3(0.0f),
                         glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    static ShapeDesc Sphere(float radius, glm::vec3 offset = glm::vec3(0.0f));
    static ShapeDesc Capsule(float radius, float height, glm::vec3 offset = glm::vec3(0.0f),
                             glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
};

// Per-axis locks of a dynamic body, in world axes.
struct BodyConstraints {
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
};

struct BodyDesc {
    BodyType type = BodyType::Static;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // None: the body still moves but touches nothing and no ray finds it.
    std::vector<ShapeDesc> shapes;
    float mass = 1.0f;  // dynamic bodies only; kept above a tiny minimum
    bool trigger = false;
    std::uint32_t layer = 0;  // 0..31; anything else reads as 0
    std::uint64_t userData = 0;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool continuousCollision = false;
    bool enabled = true;
};

enum class ForceMode {
    Force,           // N, spread over the next step, divided by mass
    Acceleration,    // m/s², spread over the next step, mass ignored
    Impulse,         // N·s, at once, divided by mass
    VelocityChange,  // m/s, at once, mass ignored
};

struct ContactPoint {
    glm::vec3 point{0.0f};    // midway between the two surfaces
    glm::vec3 normal{0.0f};   // unit, from body b towards body a
    float separation = 0.0f;  // negative while the bodies overlap
};

enum class PhysicsEventType { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// A change in contact between two bodies, found after a step; which body is a
// carries no meaning (use Flipped for b's view). The user data are copies, so an
// exit still names a body that has been destroyed meanwhile.
struct PhysicsEvent {
    PhysicsEventType type = PhysicsEventType::TriggerEnter;
    BodyId a;
    BodyId b;
    std::uint64_t userDataA = 0;
    std::uint64_t userDataB = 0;
    // CollisionEnter only.
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};  // a's velocity minus b's, as they met
};

// The same event seen from body b: a and b swapped, normals and velocity negated.
PhysicsEvent Flipped(const PhysicsEvent& event);

// A car on the raycast vehicle: wheels are rays from connection points on a dynamic
// chassis, each with a spring, a damper and tyre friction. Zeroed it is null.
struct VehicleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const VehicleId&, const VehicleId&) = default;
};

struct WheelDesc {
    glm::vec3 connection{0.0f};  // where the suspension hangs, in the chassis frame
    float radius = 0.35f;
    bool steered = false;  // takes the steering angle
    bool driven = true;    // takes the engine force
};

// The chassis frame: x right, y up, z forward.
struct VehicleDesc {
    std::vector<WheelDesc> wheels;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30.0f;  // per unit of chassis mass
    float dampingCompression = 2.3f;
    float dampingRelaxation = 4.4f;
    float maxSuspensionTravel = 0.3f;
    float maxSuspensionForce = 1e5f;
    // The tyre's grip: how much of the load a wheel can turn into a push along or
    // across the road before it slides.
    float frictionSlip = 1.5f;
    // 0 keeps sideways pushes from rolling the chassis, 1 is the real lever.
    float rollInfluence = 0.1f;
};

struct WheelState {
    glm::vec3 position{0.0f};  // the wheel's centre, world frame
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool onGround = false;
};

struct RaycastHit {
    BodyId body;
    std::uint64_t userData = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

inline constexpr std::uint32_t kAllLayers = ~0u;
// Layer 2 is "Ignore Raycast": skipped unless a query names it.
inline constexpr std::uint32_t kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// The game's rigid-body world. It knows nothing of objects or components: the
// engine creates bodies for its colliders, pushes the poses of static and kinematic
// bodies it has moved before each Step, reads dynamic poses after, and drains the
// events. No call reaches back into the engine, so every call is safe at any time
// outside Step, including while the engine delivers the events of the last step.
// Calls with an invalid id do nothing; getters then return zeros (identity rotation).
// One thread at a time: even the queries reuse internal buffers.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Bodies -------------------------------------------------------------------
    BodyId CreateBody(const BodyDesc& desc);
    // Ends the body's contacts at once (their exits are queued) and frees its slot.
    void Destroy(BodyId body);
    bool IsValid(BodyId body) const;
    std::size_t BodyCount() const;

    // A disabled body keeps its state but is out of the world: it neither moves nor
    // touches, and its contacts end as with Destroy.
    void SetEnabled(BodyId body, bool enabled);
    bool IsEnabled(BodyId body) const;

    void SetShapes(BodyId body, std::span<const ShapeDesc> shapes);
    // Switching to Dynamic starts the body at rest.
    void SetType(BodyId body, BodyType type);
    BodyType GetType(BodyId body) const;
    void SetTrigger(BodyId body, bool trigger);
    bool IsTrigger(BodyId body) const;
    void SetLayer(BodyId body, std::uint32_t layer);
    std::uint32_t GetLayer(BodyId body) const;
    void SetUserData(BodyId body, std::uint64_t userData);
    std::uint64_t GetUserData(BodyId body) const;

    // Teleport: no velocity is derived from the jump. Any type.
    void SetPose(BodyId body, glm::vec3 position, glm::quat rotation);
    // Kinematic bodies: reach this pose during the next step, with the velocity that
    // takes, so dynamic bodies in the way are pushed. Other types: as SetPose.
    void MoveKinematic(BodyId body, glm::vec3 position, glm::quat rotation);
    glm::vec3 GetPosition(BodyId body) const;
    glm::quat GetRotation(BodyId body) const;

    // Dynamic state ----------------------------------------------------------------
    void SetLinearVelocity(BodyId body, glm::vec3 velocity);
    glm::vec3 GetLinearVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, glm::vec3 radiansPerSecond);
    glm::vec3 GetAngularVelocity(BodyId body) const;
    void SetMass(BodyId body, float mass);
    float GetMass(BodyId body) const;
    // Each step the velocity is multiplied by 1 / (1 + drag * dt), after forces.
    void SetDrag(BodyId body, float drag);
    float GetDrag(BodyId body) const;
    void SetAngularDrag(BodyId body, float angularDrag);
    float GetAngularDrag(BodyId body) const;
    void SetUseGravity(BodyId body, bool useGravity);
    bool GetUseGravity(BodyId body) const;
    // Angular speed is clamped to this each step (7 rad/s unless set).
    void SetMaxAngularVelocity(BodyId body, float radiansPerSecond);
    void SetConstraints(BodyId body, BodyConstraints constraints);
    BodyConstraints GetConstraints(BodyId body) const;
    // Sweeps fast bodies so they do not tunnel through thin colliders.
    void SetContinuousCollision(BodyId body, bool enabled);

    // Forces act on enabled dynamic bodies only. Force and Acceleration are summed
    // and applied over the next step; Impulse and VelocityChange change the velocity
    // at once.
    void AddForce(BodyId body, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(BodyId body, glm::vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(BodyId body, glm::vec3 localTorque, ForceMode mode = ForceMode::Force);

    // World ----------------------------------------------------------------------------
    void SetGravity(glm::vec3 gravity);
    glm::vec3 GetGravity() const;
    // Symmetric; everything collides until told otherwise. Bodies whose layers do not
    // collide neither touch nor trigger, and their current contacts end next step.
    void SetLayerCollision(std::uint32_t layerA, std::uint32_t layerB, bool collide);
    bool GetLayerCollision(std::uint32_t layerA, std::uint32_t layerB) const;

    // One step of dt seconds (the engine's fixed step). Events found are queued.
    void Step(float dt);
    // The events queued since the last call, in the order they happened; within a
    // step, its exits come before its enters.
    std::vector<PhysicsEvent> TakeEvents();

    // Vehicles -------------------------------------------------------------------------
    // A vehicle on a dynamic chassis; it lives until DestroyVehicle or until the
    // chassis is destroyed, and rests while the chassis is out of the world.
    // Its wheels touch only bodies that the chassis' layer collides with and that
    // are not triggers.
    VehicleId CreateVehicle(BodyId chassis, const VehicleDesc& desc);
    void DestroyVehicle(VehicleId vehicle);
    bool IsValid(VehicleId vehicle) const;
    // Held until changed: the push of each driven wheel (N, forward positive), the
    // brake of every wheel (N) and the angle of the steered ones (radians, right positive).
    void SetVehicleControls(VehicleId vehicle, float engineForce, float brake, float steering);
    int WheelCount(VehicleId vehicle) const;
    // As of the last step.
    WheelState GetWheel(VehicleId vehicle, int wheel) const;

    // Queries --------------------------------------------------------------------------
    // The nearest body along the ray. A ray that starts inside a collider does not
    // report that collider. direction need not be unit length.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false) const;
    // Every body along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                       std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = false) const;
    std::optional<RaycastHit> Linecast(glm::vec3 from, glm::vec3 to, std::uint32_t layerMask = kDefaultRaycastLayers,
                                       bool hitTriggers = false) const;
    // Each body whose shapes overlap the sphere, once, ordered by id index.
    std::vector<BodyId> OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask = kDefaultRaycastLayers,
                                      bool hitTriggers = false) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sky
