/*
 * Runs rigid bodies, triggers and raycast vehicles on a Bullet world behind generation-checked
 * ids, and answers ray and sphere queries. Setters write to a slot's Body record and its
 * btRigidBody; changes to how Bullet files a body go through Rebuild, which takes it out of the
 * world and adds it again. A step must keep its order: PreStep turns summed forces into
 * velocities, SyncVehicles attaches vehicles, Bullet steps, and GatherContacts compares the
 * manifolds with the sorted touching list to queue events until TakeEvents. Ray casts take
 * candidates from Bullet's broadphase but test the stored Primitives, so both shape forms are
 * built together. The user index on each btRigidBody leads back to its slot.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace sky {

namespace {

// Floor for a body's mass: PreStep and impulses divide by it, and Bullet treats a mass of zero as
// immovable.
constexpr float kMinMass = 1e-4f;
// Floor for radii and box half sizes. The sphere and capsule ray tests divide by the radius to get
// a unit normal, so it must stay above zero.
constexpr float kMinSize = 1e-3f;
// Radians per second. PreStep scales faster spins down to this until SetMaxAngularVelocity sets
// another cap.
constexpr float kDefaultMaxAngularVelocity = 7.0f;
// Bullet multiplies the two friction values of a contact; sqrt(0.6) on every body
// gives the 0.6 the game's surfaces were tuned with.
constexpr float kFriction = 0.7745967f;
// A resting contact hovers around zero separation in float noise; a pair that
// comes this close counts as touching, and stays so while Bullet keeps its points.
constexpr float kTouchSlop = 0.005f;
// The count of static changes carries over from step to step until it reaches this, so a few late
// additions do not cause a rebuild by themselves.
constexpr int kStaticChangesWorthARebuild = 16;

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
// glm's quaternion constructor takes w first and Bullet's takes it last, hence the different
// component order in the two conversions.
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// NaN and non-positive values fall back to the minimum.
float AtLeast(float value, float minimum) { return value > minimum ? value : minimum; }

// A zero or very short quaternion becomes the identity. So does one whose length is NaN, since the
// comparison then fails.
glm::quat Normalised(glm::quat q) {
    const float length = glm::length(q);
    return length > 1e-6f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Bullet divides by the quaternion's squared length when it builds the rotation matrix, so a zero
// rotation has to be replaced before it gets there.
btTransform MakeTransform(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBt(Normalised(rotation)), ToBt(position));
}

bool IsDynamicObject(const btCollisionObject* object) { return !object->isStaticOrKinematicObject(); }

// Decides which pairs the broadphase keeps. Layers travel in the proxies' filter
// group (the layer's bit) and mask (the layer's row of the matrix).
class PairFilter final : public btOverlapFilterCallback {
public:
    // Bullet asks this when the bounds of two proxies begin to overlap and remembers the answer
    // while they do. A rejected pair gets no manifold and so no events. Since the answer is
    // remembered, a change of layer, type or trigger flag only counts once the body is added
    // again.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // Both directions must agree. With layers 3 and 5 set to ignore each other, group 8 meets
        // a mask without bit 3, and the pair is dropped.
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
            return false;
        }
        const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (IsDynamicObject(object0) || IsDynamicObject(object1)) return true;
        // Without a dynamic body nothing responds; only a trigger touched by a moving
        // (kinematic) body is worth reporting.
        const bool trigger = !object0->hasContactResponse() || !object1->hasContactResponse();
        // A kinematic body against a static trigger is kept. A kinematic body against a solid
        // static one, or two static bodies of which one is a trigger, is not.
        const bool moving = object0->isKinematicObject() || object1->isKinematicObject();
        return trigger && moving;
    }
};

// Shared by the ray casts and the sphere overlap. Only the body's own layer bit is tested, so the
// layer collision matrix has no influence on queries.
bool PassesQueryFilter(const btBroadphaseProxy* proxy, std::uint32_t layerMask, bool hitTriggers) {
    // The group is a signed int and layer 31 sets its sign bit; the cast lets it be compared with
    // the unsigned mask.
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || object->hasContactResponse();
}

// Bullet reports every contact point, so a body touching at several points is listed several
// times. OverlapSphere removes the repeats.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* probeObject, std::uint32_t mask, bool triggers)
        : probe(probeObject), layerMask(mask), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesQueryFilter(proxy, layerMask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        // Bullet also reports points that are close but still apart. Only a distance of zero or
        // less counts as overlap.
        if (point.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the probe has to be looked for on both
        // sides.
        const btCollisionObject* other =
            wrap0->getCollisionObject() == probe ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        slots.push_back(static_cast<std::uint32_t>(other->getUserIndex()));
        return 0;
    }
    const btCollisionObject* probe;
    std::uint32_t layerMask;
    bool hitTriggers;
    std::vector<std::uint32_t> slots;
};

// The wheels' rays: the nearest solid body the chassis may touch, never the
// chassis itself or a trigger.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    // Keeps references only. The chassis can be replaced, and SyncVehicles then builds a new
    // raycaster along with the vehicle.
    WheelRaycaster(btDynamicsWorld& world, const btRigidBody& chassis) : world_(world), chassis_(chassis) {}

    // Bullet's vehicle takes a non-null result as ground under the wheel and reads the result
    // fields only then, so they are left untouched on a miss.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject* self)
                : ClosestRayResultCallback(a, b), chassis(self) {}
            // Runs before the exact test of a body, so a rejected body can neither be the hit nor
            // hide one behind it.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == chassis || !object->hasContactResponse()) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject* chassis;
        };
        Callback callback(from, to, &chassis_);
        // The ray borrows the chassis's layer filter, so wheels roll only on what the chassis may
        // collide with. A chassis outside the world has no proxy, and the callback keeps Bullet's
        // default filter.
        if (const btBroadphaseProxy* proxy = chassis_.getBroadphaseHandle()) {
            callback.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
            callback.m_collisionFilterMask = proxy->m_collisionFilterMask;
        }
        world_.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        // The vehicle code needs a btRigidBody to take velocities from; upcast gives null for
        // other kinds of collision object, which then counts as no ground.
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(callback.m_collisionObject));
        if (!body) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        // A fraction of the way from start to end, from 0 to 1, not a distance.
        result.m_distFraction = callback.m_closestHitFraction;
        return body;
    }

private:
    btDynamicsWorld& world_;
    const btRigidBody& chassis_;
};

struct RaySpan {
    float enter;
    float exit;  // below enter: the ray misses the box
};

// Where a ray (unit direction, from t = 0 on) is inside an axis-aligned box.
RaySpan RayThroughBox(const btVector3& origin, const btVector3& direction, const btVector3& boxMin,
                      const btVector3& boxMax) {
    // Each axis narrows the span to its own slab of the box. Starting at 0 ignores what lies
    // behind the origin and gives a ray that begins inside the box an entry of 0.
    RaySpan span{0.0f, std::numeric_limits<float>::infinity()};
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        // A ray parallel to this pair of faces would divide by nearly zero. It either runs between
        // the faces, which sets no limit, or misses the box altogether.
        if (std::abs(d) < 1e-12f) {
            if (o < boxMin[axis] || o > boxMax[axis]) return {0.0f, -1.0f};
            continue;
        }
        // From x = 5 along -x through a box from -1 to 1, t0 is 6 and t1 is 4. The swap below
        // makes them entry 4 and exit 6.
        float t0 = (boxMin[axis] - o) / d;
        float t1 = (boxMax[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        span.enter = std::max(span.enter, t0);
        span.exit = std::min(span.exit, t1);
        // Also catches a box wholly behind the origin: its exit is negative while enter never
        // drops below 0.
        if (span.exit < span.enter) return {0.0f, -1.0f};
    }
    return span;
}

struct RayCandidate {
    btCollisionObject* object;
    float enter;  // where the ray meets the body's bounds
};

// Gathers the bodies whose bounds the ray crosses, so they can be tested nearest
// first: Bullet's own ray test visits them in tree order and tests every one.
struct RayCandidates final : btBroadphaseRayCallback {
    RayCandidates(const btVector3& rayFrom, const btVector3& unitDirection, float rayLength, std::uint32_t mask,
                  bool triggers, std::vector<RayCandidate>& out)
        : from(rayFrom), direction(unitDirection), layerMask(mask), hitTriggers(triggers), candidates(out) {
        for (int axis = 0; axis < 3; ++axis) {
            // Bullet's tree walk reads these base-class fields. A zero component gets a huge
            // inverse in place of a division by zero.
            m_rayDirectionInverse[axis] = unitDirection[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / unitDirection[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        // The walk measures along the direction it was given; that is a unit vector, so the limit
        // is the plain ray length.
        m_lambda_max = rayLength;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (!PassesQueryFilter(proxy, layerMask, hitTriggers)) return true;
        // The tree's boxes can be larger than the proxy's own bounds, so the bounds are tested
        // again here. This also yields the entry distance for sorting. The span is not cut at the
        // ray's end; CastRay rejects hits that lie too far.
        const RaySpan span = RayThroughBox(from, direction, proxy->m_aabbMin, proxy->m_aabbMax);
        if (span.exit >= span.enter) {
            candidates.push_back({static_cast<btCollisionObject*>(proxy->m_clientObject), span.enter});
        }
        return true;
    }
    btVector3 from;
    btVector3 direction;
    std::uint32_t layerMask;
    bool hitTriggers;
    std::vector<RayCandidate>& candidates;
};

// One shape with its sizes made safe, the form both Bullet and the ray tests use.
struct Primitive {
    ShapeType type = ShapeType::Box;
    btVector3 halfExtents{0, 0, 0};
    float radius = 0.0f;
    float halfStraight = 0.0f;  // capsule: half the length between the cap centres
    btTransform local = btTransform::getIdentity();
};

// Sizes are raised to their minimum whatever the type, so code that reads a Primitive needs no
// checks of its own.
Primitive Resolve(const ShapeDesc& desc) {
    Primitive primitive;
    primitive.type = desc.type;
    primitive.halfExtents = btVector3(AtLeast(desc.halfExtents.x, kMinSize), AtLeast(desc.halfExtents.y, kMinSize),
                                      AtLeast(desc.halfExtents.z, kMinSize));
    primitive.radius = AtLeast(desc.radius, kMinSize);
    // The described height includes both caps. Radius 0.5 and height 2 give 0.5 here; radius 0.5
    // and height 0.8 would go negative, so it becomes 0 and the capsule acts as a sphere. A NaN
    // height also ends as 0.
    primitive.halfStraight = std::max(0.0f, AtLeast(desc.height, 0.0f) - 2.0f * primitive.radius) * 0.5f;
    primitive.local = MakeTransform(desc.offset, desc.rotation);
    return primitive;
}

// Uses the absolute value of w because q and -q are the same rotation. The tolerance lets through
// turns of up to about 0.16 degrees.
bool IsIdentity(const btTransform& transform) {
    return transform.getOrigin().fuzzyZero() && std::abs(transform.getRotation().w()) > 1.0f - 1e-6f;
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const Primitive& primitive) {
    switch (primitive.type) {
        case ShapeType::Box:
            return std::make_unique<btBoxShape>(primitive.halfExtents);
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(primitive.radius);
        // Bullet's capsule height is the straight part between the caps.
        case ShapeType::Capsule:
            return std::make_unique<btCapsuleShape>(primitive.radius, 2.0f * primitive.halfStraight);
    }
    // Reached only by a type value outside the enum.
    return std::make_unique<btSphereShape>(primitive.radius);
}

// Exact ray tests of our three primitives, in the shape's own frame with a unit
// direction. Bullet's general convex ray test costs about a microsecond a shape,
// which long rays through a level pay many times over. A ray starting inside a
// shape does not hit it.
struct ShapeHit {
    float distance;
    btVector3 normal;
};

// Solves t*t + 2*b*t + c = 0 for the nearer root. From (0, 0, -5) along +z at radius 1: b is -5, c
// is 24, the discriminant is 1, so t is 4 and the normal is (0, 0, -1).
std::optional<ShapeHit> RaySphere(const btVector3& origin, const btVector3& direction, float radius) {
    const float b = origin.dot(direction);
    const float c = origin.length2() - radius * radius;
    // Here c <= 0 means the origin is in or on the sphere, and b > 0 that the ray leads away from
    // it. With both excluded the root below cannot be negative, so it needs no further check.
    if (c <= 0.0f || b > 0.0f) return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(discriminant);
    return ShapeHit{t, (origin + direction * t) / radius};
}

std::optional<ShapeHit> RayBox(const btVector3& origin, const btVector3& direction, const btVector3& half) {
    // Unlike RayThroughBox this starts at minus infinity, so that an entry behind the origin shows
    // up as negative and can be refused. With half sizes of 1, from (-3, 0, 0) along +x, enter is
    // 2, exit is 4 and the normal is -x.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    btVector3 normal(0, 0, 0);
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        // Must come before the parallel-axis shortcut, or that axis would not count towards being
        // inside. The strict comparison means a ray starting on a face and heading inwards hits at
        // distance 0.
        inside = inside && std::abs(o) < half[axis];
        if (std::abs(d) < 1e-12f) {
            if (std::abs(o) > half[axis]) return std::nullopt;
            continue;
        }
        const float t0 = (-half[axis] - o) / d;
        const float t1 = (half[axis] - o) / d;
        const float near = std::min(t0, t1);
        // The face the ray enters through belongs to the axis with the latest entry. On an exact
        // tie, at an edge or corner, the earlier axis keeps the normal.
        if (near > enter) {
            enter = near;
            normal.setValue(0, 0, 0);
            // The face met is the one turned against the ray, so the normal's sign opposes the
            // direction.
            normal[axis] = d > 0.0f ? -1.0f : 1.0f;
        }
        exit = std::min(exit, std::max(t0, t1));
    }
    if (inside || enter > exit || enter < 0.0f) return std::nullopt;
    return ShapeHit{enter, normal};
}

// A capsule along local y: the straight part from -halfStraight to +halfStraight.
std::optional<ShapeHit> RayCapsule(const btVector3& origin, const btVector3& direction, float radius,
                                   float halfStraight) {
    // Finds the point of the capsule's axis nearest to the origin; within one radius of it the ray
    // starts inside or on the surface. The clamp needs halfStraight to be at least 0, which
    // Resolve ensures.
    const float clampedY = std::clamp(static_cast<float>(origin.y()), -halfStraight, halfStraight);
    if ((origin - btVector3(0, clampedY, 0)).length2() <= radius * radius) return std::nullopt;
    std::optional<ShapeHit> best;
    auto keep = [&](std::optional<ShapeHit> hit) {
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    };
    // Outside the capsule, the first entry into it is the first entry into one of
    // its two end spheres or the side of its straight part.
    const float a = direction.x() * direction.x() + direction.z() * direction.z();
    // This is the squared part of the direction across the axis. A ray running along the axis has
    // none and can only meet the caps.
    if (a > 1e-12f) {
        const float b = origin.x() * direction.x() + origin.z() * direction.z();
        const float c = origin.x() * origin.x() + origin.z() * origin.z() - radius * radius;
        // The equation uses half of the usual linear term. With radius 0.5, from (-2, 0, 0) along
        // +x: a is 1, b is -2, c is 3.75, the discriminant is 0.25, t is 1.5 and the normal is -x.
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const btVector3 point = origin + direction * t;
            // The equation describes an endless cylinder. A crossing above or below the straight
            // part is not on the capsule; there the cap spheres decide.
            if (t >= 0.0f && std::abs(point.y()) <= halfStraight) {
                keep(ShapeHit{t, btVector3(point.x(), 0, point.z()) / radius});
            }
        }
    }
    const btVector3 cap(0, halfStraight, 0);
    // Moving the origin by the cap's offset puts that sphere at zero. Distance and normal are
    // unchanged by the move and need no conversion back.
    keep(RaySphere(origin - cap, direction, radius));
    keep(RaySphere(origin + cap, direction, radius));
    return best;
}

std::optional<ShapeHit> RayPrimitive(const Primitive& primitive, const btVector3& origin, const btVector3& direction) {
    switch (primitive.type) {
        case ShapeType::Box:
            return RayBox(origin, direction, primitive.halfExtents);
        case ShapeType::Sphere:
            return RaySphere(origin, direction, primitive.radius);
        case ShapeType::Capsule:
            return RayCapsule(origin, direction, primitive.radius, primitive.halfStraight);
    }
    return std::nullopt;
}

}  // namespace

// The factories keep sizes as given; the minimums are applied by Resolve when a body's shapes are
// built.
ShapeDesc ShapeDesc::Box(glm::vec3 halfExtents, glm::vec3 offset, glm::quat rotation) {
    ShapeDesc shape;
    shape.type = ShapeType::Box;
    shape.halfExtents = halfExtents;
    shape.offset = offset;
    shape.rotation = rotation;
    return shape;
}

ShapeDesc ShapeDesc::Sphere(float radius, glm::vec3 offset) {
    ShapeDesc shape;
    shape.type = ShapeType::Sphere;
    shape.radius = radius;
    shape.offset = offset;
    return shape;
}

// The height is the full one, from the tip of one cap to the tip of the other, along the shape's
// own y axis.
ShapeDesc ShapeDesc::Capsule(float radius, float height, glm::vec3 offset, glm::quat rotation) {
    ShapeDesc shape;
    shape.type = ShapeType::Capsule;
    shape.radius = radius;
    shape.height = height;
    shape.offset = offset;
    shape.rotation = rotation;
    return shape;
}

// Gives the same event as seen from the other body. Normals point towards a and the relative
// velocity is a's minus b's, so after the swap both have to change sign to keep their meaning.
PhysicsEvent Flipped(const PhysicsEvent& event) {
    PhysicsEvent flipped = event;
    std::swap(flipped.a, flipped.b);
    std::swap(flipped.userDataA, flipped.userDataB);
    for (ContactPoint& contact : flipped.contacts) contact.normal = -contact.normal;
    flipped.relativeVelocity = -event.relativeVelocity;
    return flipped;
}

struct PhysicsWorld::Impl {
    // One slot. It outlives the body it holds and is reused by CreateBody, with the generation
    // telling one occupant from the next.
    struct Body {
        std::uint32_t generation = 1;
        bool alive = false;
        // Bullet's world holds only a raw pointer to this, so the body must leave the world before
        // it is reset.
        std::unique_ptr<btRigidBody> rigid;
        std::unique_ptr<btCollisionShape> shape;               // what the rigid body holds
        // The compound holds raw pointers to these, so they have to live as long as it does.
        std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a compound
        std::vector<Primitive> primitives;                     // the same shapes, for ray casts
        BodyType type = BodyType::Static;
        // Goes together with being in Bullet's world: a disabled body keeps its pose and settings
        // but is out of it.
        bool enabled = true;
        bool trigger = false;
        bool useGravity = true;
        bool continuousCollision = false;
        std::uint32_t layer = 0;
        std::uint64_t userData = 0;
        float mass = 1.0f;
        float drag = 0.0f;
        float angularDrag = 0.05f;
        float maxAngularVelocity = kDefaultMaxAngularVelocity;
        BodyConstraints constraints;
        // Summed since the last step, world space.
        glm::vec3 force{0.0f};
        // Already independent of mass, so PreStep adds it without dividing, unlike force.
        glm::vec3 acceleration{0.0f};
        glm::vec3 torque{0.0f};
        // Added by PreStep as it is, while torque first goes through the inverse inertia.
        glm::vec3 angularAcceleration{0.0f};
        // The velocity the solver starts from, for the impact speed of new contacts.
        glm::vec3 velocityIntoStep{0.0f};
    };

    // The chassis is named by id because it may be destroyed before the vehicle. A vehicle without
    // its chassis keeps its slot until DestroyVehicle.
    struct Vehicle {
        std::uint32_t generation = 1;
        bool alive = false;
        BodyId chassis;
        VehicleDesc desc;
        btRaycastVehicle::btVehicleTuning tuning;
        // Built against one btRigidBody; rebuilt when the chassis is a new one.
        const btRigidBody* builtFor = nullptr;
        // Declared before the vehicle, which points to it, so that it is destroyed after it.
        std::unique_ptr<WheelRaycaster> raycaster;
        std::unique_ptr<btRaycastVehicle> vehicle;
        bool inWorld = false;
        float engineForce = 0.0f;
        float brake = 0.0f;
        float steering = 0.0f;
    };

    // A pair in contact after the last step; a < b are slot indexes.
    struct Touch {
        std::uint32_t a;
        std::uint32_t b;
        bool trigger;
        // Orders by a, then b, then trigger. The flag is part of the identity: if one side becomes
        // a trigger while touching, the old touch exits and a new one of the other kind enters.
        auto operator<=>(const Touch&) const = default;
    };

    // Each of the Bullet objects below is built on those before it, so the order of declaration
    // matters for both construction and destruction.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter pairFilter;

    // Growing this vector moves the records, so a Body pointer must not be kept across CreateBody.
    // Bullet is given only the heap objects they own, which stay put.
    std::vector<Body> bodies;
    std::vector<Vehicle> vehicles;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    // One row per layer, with bit n set where it collides with layer n. The matrix is kept
    // symmetrical by SetLayerCollision.
    std::array<std::uint32_t, 32> layerMasks{};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::vector<Touch> touching;  // sorted
    // Collects until TakeEvents. Besides the step, Destroy and SetEnabled add exits here between
    // steps.
    std::vector<PhysicsEvent> events;
    std::vector<PhysicsEvent> stepEnters;  // held back so a step's exits come first
    int staticChanges = 0;                 // static bodies added or moved since the last tree rebuild
    // Steps ended since the last static change, counted only while enough changes are waiting.
    int quietSteps = 0;
    // Reused by every ray cast, so that casting allocates nothing once warm.
    std::vector<RayCandidate> rayCandidates;
    // Ray casts are const from outside but write to these buffers, so two of them must not run at
    // the same time on one world.
    std::vector<RaycastHit> rayHits;

    Impl() {
        layerMasks.fill(kAllLayers);
        // Gravity, drag and forces are applied by PreStep; Bullet integrates velocity only.
        world.setGravity(btVector3(0, 0, 0));
        // Static bodies sleep in Bullet, so only moving bodies get their bounds refreshed
        // each step; a moved static body is refreshed where it is moved.
        world.setForceUpdateAllAabbs(false);
        // Has to be in place before the first body is added, since pairs are filtered as they
        // form.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    }

    ~Impl() {
        // Vehicles and bodies are declared after the world and so are destroyed before it. They
        // are taken out first, or the world would be left with pointers to freed objects.
        for (Vehicle& v : vehicles) DropAction(v);
        for (Body& body : bodies) {
            if (body.rigid && body.rigid->isInWorld()) world.removeRigidBody(body.rigid.get());
        }
    }

    // Null for an index out of range, an empty slot or an id from an earlier occupant of the slot.
    Vehicle* Find(VehicleId id) {
        if (id.index >= vehicles.size()) return nullptr;
        Vehicle& v = vehicles[id.index];
        return v.alive && v.generation == id.generation ? &v : nullptr;
    }
    const Vehicle* Find(VehicleId id) const { return const_cast<Impl*>(this)->Find(id); }

    // Can be called whether or not the vehicle is in the world, and keeps the Bullet vehicle so
    // that it can be added again without a rebuild.
    void DropAction(Vehicle& v) {
        if (v.inWorld) world.removeAction(v.vehicle.get());
        v.inWorld = false;
    }

    void BuildVehicle(Vehicle& v, btRigidBody& chassis) {
        // The old Bullet vehicle must be out of the world before it is replaced below.
        // SyncVehicles adds the new one at the next step.
        DropAction(v);
        v.raycaster = std::make_unique<WheelRaycaster>(world, chassis);
        v.vehicle = std::make_unique<btRaycastVehicle>(v.tuning, &chassis, v.raycaster.get());
        // Axis indexes for right, up and forward: x, y and z.
        v.vehicle->setCoordinateSystem(0, 1, 2);
        for (const WheelDesc& w : v.desc.wheels) {
            // Wheels are added in the order of the description, so a wheel's index is the same in
            // both. The suspension points down and the axle along -x, in the chassis's frame.
            btWheelInfo& info =
                v.vehicle->addWheel(ToBt(w.connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                    v.desc.suspensionRestLength, AtLeast(w.radius, kMinSize), v.tuning, w.steered);
            info.m_rollInfluence = v.desc.rollInfluence;
        }
        v.builtFor = &chassis;
    }

    // Before each step: every vehicle rides on the chassis it names, in the world
    // exactly while that chassis is, with the controls last set.
    void SyncVehicles() {
        for (std::uint32_t i = 0; i < vehicles.size(); ++i) {
            Vehicle& v = vehicles[i];
            if (!v.alive) continue;
            Body* body = Find(v.chassis);
            if (!body) {
                // Destroying a body does not touch its vehicles, so the orphaned one is still in
                // the world until here. This has to happen before Bullet steps it.
                DropAction(v);
                continue;
            }
            btRigidBody& chassis = *body->rigid;
            // Compares the rigid body itself, as the Bullet vehicle and its raycaster both hold on
            // to that object.
            if (v.builtFor != &chassis) BuildVehicle(v, chassis);
            // The wheels work by pushing the chassis, which only a dynamic body answers.
            const bool wanted = chassis.isInWorld() && body->type == BodyType::Dynamic;
            if (wanted && !v.inWorld) {
                chassis.setActivationState(DISABLE_DEACTIVATION);
                world.addAction(v.vehicle.get());
                v.inWorld = true;
            } else if (!wanted) {
                DropAction(v);
            }
            for (int w = 0; w < v.vehicle->getNumWheels(); ++w) {
                const WheelDesc& desc = v.desc.wheels[static_cast<std::size_t>(w)];
                // Set again for every wheel at each step, so the controls survive a rebuild of the
                // vehicle. Brakes act on all wheels, engine force and steering only on those
                // described as driven or steered.
                v.vehicle->applyEngineForce(desc.driven ? v.engineForce : 0.0f, w);
                v.vehicle->setBrake(v.brake, w);
                v.vehicle->setSteeringValue(desc.steered ? v.steering : 0.0f, w);
            }
        }
    }

    // Calls that take a BodyId resolve it here, so a stale id does nothing in a setter and reads
    // as a neutral value in a getter.
    Body* Find(BodyId id) {
        if (id.index >= bodies.size()) return nullptr;
        Body& body = bodies[id.index];
        return body.alive && body.generation == id.generation ? &body : nullptr;
    }
    const Body* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }

    // Uses the slot's current generation, so ids for exit events must be made before Destroy
    // raises it.
    BodyId IdOf(std::uint32_t slot) const { return BodyId{slot, bodies[slot].generation}; }
    static std::uint32_t SlotOf(const btCollisionObject* object) {
        return static_cast<std::uint32_t>(object->getUserIndex());
    }

    static void BuildShapes(Body& body, std::span<const ShapeDesc> shapes) {
        // Does not hand the shape to the rigid body. If that body exists, the caller must keep the
        // old shapes alive until it has the new one, as SetShapes does.
        body.parts.clear();
        body.primitives.clear();
        for (const ShapeDesc& desc : shapes) body.primitives.push_back(Resolve(desc));
        // A single shape at the body's origin goes to Bullet directly, without the cost of a
        // compound. An offset shape, several shapes or none at all become a compound, in the last
        // case an empty one.
        if (body.primitives.size() == 1 && IsIdentity(body.primitives[0].local)) {
            body.shape = MakeBulletShape(body.primitives[0]);
            return;
        }
        auto compound = std::make_unique<btCompoundShape>();
        for (const Primitive& primitive : body.primitives) {
            std::unique_ptr<btCollisionShape> part = MakeBulletShape(primitive);
            // The child is placed by its local transform, the same one CastRay applies to the
            // primitive, so contacts and rays agree on where it is.
            compound->addChildShape(primitive.local, part.get());
            body.parts.push_back(std::move(part));
        }
        body.shape = std::move(compound);
    }

    // Flags, mass and motion settings from the body's fields; the body must be out
    // of the world, as Bullet files bodies by type when they are added.
    void ApplySettings(Body& body) {
        btRigidBody& rigid = *body.rigid;
        // Clears the three flags managed here and leaves the others, so a body can change from one
        // type to another without remains of the old one.
        int flags =
            rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        const btVector3 zero(0, 0, 0);
        if (body.type == BodyType::Dynamic) {
            btVector3 inertia(0, 0, 0);
            // Read from the current shape, so a change of shapes has to be finished before the
            // settings are applied.
            body.shape->calculateLocalInertia(body.mass, inertia);
            rigid.setMassProps(body.mass, inertia);
            rigid.setCollisionFlags(flags);
            // Sleeping would swallow velocities the game sets on a resting body.
            rigid.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rigid.setMassProps(0, zero);
            flags |= body.type == BodyType::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                      : btCollisionObject::CF_STATIC_OBJECT;
            // Follows setMassProps, which marks a body of zero mass as static. In this order a
            // kinematic body ends up without that flag.
            rigid.setCollisionFlags(flags);
            rigid.setLinearVelocity(zero);
            rigid.setAngularVelocity(zero);
            // A kinematic body stays awake so that its motion is tracked. The state is forced
            // because a plain set does not leave DISABLE_DEACTIVATION, and a body turned static
            // must be able to sleep once it is added.
            rigid.forceActivationState(body.type == BodyType::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        }
        rigid.setGravity(zero);
        rigid.updateInertiaTensor();
        ApplyConstraints(body);
        ApplyContinuousCollision(body);
    }

    static void ApplyConstraints(Body& body) {
        const BodyConstraints& c = body.constraints;
        // A factor of 0 takes an axis out and 1 leaves it free, in world axes. Bullet applies the
        // factors to contact impulses and PreStep to the velocities it computes.
        body.rigid->setLinearFactor(
            btVector3(c.freezePositionX ? 0 : 1, c.freezePositionY ? 0 : 1, c.freezePositionZ ? 0 : 1));
        body.rigid->setAngularFactor(
            btVector3(c.freezeRotationX ? 0 : 1, c.freezeRotationY ? 0 : 1, c.freezeRotationZ ? 0 : 1));
    }

    static void ApplyContinuousCollision(Body& body) {
        // A radius of 0 switches the sweep off, which is the outcome for static, kinematic and
        // trigger bodies even when the flag is set.
        float radius = 0.0f;
        if (body.continuousCollision && body.type == BodyType::Dynamic && !body.trigger) {
            btTransform identity;
            identity.setIdentity();
            btVector3 min, max;
            body.shape->getAabb(identity, min, max);
            const btVector3 half = (max - min) * btScalar(0.5);
            // Uses the smallest half size: bounds of 0.5, 0.2 and 1 give a motion threshold of 0.2
            // and a swept sphere of radius 0.1.
            radius = std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
        }
        // Sweep only when a step moves the body further than its own thickness.
        body.rigid->setCcdMotionThreshold(radius);
        body.rigid->setCcdSweptSphereRadius(radius * 0.5f);
    }

    void AddToWorld(Body& body) {
        // The layer is below 32 by the checks in CreateBody and SetLayer, so the shift is valid.
        // Group and mask are copied into the proxy here; later changes to the matrix reach it only
        // when the body is added again.
        const int group = static_cast<int>(1u << body.layer);
        const int mask = static_cast<int>(layerMasks[body.layer]);
        world.addRigidBody(body.rigid.get(), group, mask);
        if (body.type == BodyType::Static) NoteStaticChange();
    }

    void NoteStaticChange() {
        // Restarts the wait as well, so a scene that keeps adding statics is not rebuilt in the
        // middle of it.
        ++staticChanges;
        quietSteps = 0;
    }

    // Bullet files resting bodies one by one into its tree of fixed bodies, which
    // after a scene's build makes long rays several times slower. Once the statics
    // have settled there (two steps after their last change), rebuild that tree.
    void RebuildStaticTreeWhenSettled() {
        // The steps are counted only once enough changes are waiting. After 20 additions the next
        // step brings the count to 1 and returns; the one after reaches 2 and rebuilds.
        if (staticChanges < kStaticChangesWorthARebuild || ++quietSteps < 2) return;
        // Set 0 is the tree of moving bodies, set 1 that of resting ones.
        broadphase.m_sets[1].optimizeTopDown(8);
        staticChanges = 0;
    }

    // Any change to type, trigger flag, layer or shapes: Bullet rebuilds the body's
    // pairs only when it is added again. Contacts that no longer hold end next step.
    template <typename Change>
    void Rebuild(Body& body, Change&& change) {
        // Noted before the removal, so a disabled body takes the change but stays out. The
        // touching list is left alone: a pair still in contact at the next step, and of the same
        // kind, gives neither an exit nor a second enter.
        const bool inWorld = body.rigid->isInWorld();
        if (inWorld) world.removeRigidBody(body.rigid.get());
        change();
        ApplySettings(body);
        if (inWorld) AddToWorld(body);
    }

    // Ends every tracked contact of the slot now, queuing the exits.
    void EndContactsOf(std::uint32_t slot) {
        // Closes the gaps in place and keeps the order, so the list stays sorted for the binary
        // searches in GatherContacts. It cannot wait for the next step, because the slot may have
        // a new occupant by then.
        auto out = touching.begin();
        for (const Touch& touch : touching) {
            if (touch.a == slot || touch.b == slot) {
                QueueExit(touch);
            } else {
                *out++ = touch;
            }
        }
        touching.erase(out, touching.end());
    }

    void QueueExit(const Touch& touch) {
        PhysicsEvent event;
        event.type = touch.trigger ? PhysicsEventType::TriggerExit : PhysicsEventType::CollisionExit;
        event.a = IdOf(touch.a);
        event.b = IdOf(touch.b);
        // Copied into the event now, since it is read later, when the body may be gone.
        event.userDataA = bodies[touch.a].userData;
        event.userDataB = bodies[touch.b].userData;
        events.push_back(std::move(event));
    }

    glm::vec3 VelocityIntoStep(std::uint32_t slot) const {
        const Body& body = bodies[slot];
        switch (body.type) {
            case BodyType::Dynamic:
                return body.velocityIntoStep;
            case BodyType::Kinematic:
                // Bullet works this out during the step from how far the body was moved, so it is
                // valid once the step has run.
                return ToGlm(body.rigid->getLinearVelocity());
            case BodyType::Static:
                break;
        }
        return glm::vec3(0.0f);
    }

    void PreStep(float dt) {
        for (Body& body : bodies) {
            // Only enabled dynamic bodies are moved by forces.
            if (!body.alive || !body.enabled || body.type != BodyType::Dynamic) continue;
            btRigidBody& rigid = *body.rigid;
            // Example for a step of 0.02: a force of 10 on a mass of 2 is an acceleration of 5 and
            // adds 0.1 to the velocity.
            glm::vec3 linearAcceleration = body.acceleration + body.force / body.mass;
            if (body.useGravity) linearAcceleration += gravity;
            btVector3 velocity = rigid.getLinearVelocity() + ToBt(linearAcceleration) * dt;
            btVector3 angular =
                rigid.getAngularVelocity() +
                (rigid.getInvInertiaTensorWorld() * ToBt(body.torque) + ToBt(body.angularAcceleration)) * dt;
            // Dividing slows the body without ever turning it round, however large the drag. A
            // drag of 1 at a step of 0.02 leaves about 98 percent. Negative drag counts as none.
            velocity *= 1.0f / (1.0f + std::max(0.0f, body.drag) * dt);
            angular *= 1.0f / (1.0f + std::max(0.0f, body.angularDrag) * dt);
            // Applied last to the whole velocity, so speed set directly along a frozen axis is
            // removed as well.
            velocity *= rigid.getLinearFactor();
            angular *= rigid.getAngularFactor();
            const float spin = angular.length();
            // Scales the vector and so keeps the axis of rotation: a spin of 14 under a cap of 7
            // is halved.
            if (spin > body.maxAngularVelocity && spin > 0.0f) angular *= body.maxAngularVelocity / spin;
            rigid.setLinearVelocity(velocity);
            rigid.setAngularVelocity(angular);
            // The sums count for one step only; a lasting force has to be added again before each
            // step.
            body.force = body.acceleration = body.torque = body.angularAcceleration = glm::vec3(0.0f);
            // Taken before the solver runs, as afterwards the collision has already changed the
            // velocity.
            body.velocityIntoStep = ToGlm(velocity);
        }
    }

    struct ManifoldRef {
        Touch touch;
        // An index into Bullet's current list, usable only within the same GatherContacts call.
        int manifold;
        float closest;
    };

    void GatherContacts() {
        std::vector<ManifoldRef> found;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            // Bullet keeps a manifold for pairs whose bounds merely overlap, so one without points
            // means no contact.
            if (manifold->getNumContacts() == 0) continue;
            const std::uint32_t slot0 = SlotOf(manifold->getBody0());
            const std::uint32_t slot1 = SlotOf(manifold->getBody1());
            float closest = std::numeric_limits<float>::infinity();
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                closest = std::min(closest, static_cast<float>(manifold->getContactPoint(p).getDistance()));
            }
            const bool trigger = bodies[slot0].trigger || bodies[slot1].trigger;
            // The lower slot comes first whatever order Bullet uses, so the same pair compares
            // equal from step to step.
            found.push_back({Touch{std::min(slot0, slot1), std::max(slot0, slot1), trigger}, i, closest});
        }
        // A pair can have several manifolds; sorting brings them together so that they give one
        // event. The stable sort keeps Bullet's order within the pair.
        std::stable_sort(found.begin(), found.end(),
                         [](const ManifoldRef& x, const ManifoldRef& y) { return x.touch < y.touch; });

        std::vector<Touch> now;
        for (std::size_t i = 0; i < found.size();) {
            std::size_t end = i;
            float closest = std::numeric_limits<float>::infinity();
            while (end < found.size() && found[end].touch == found[i].touch) {
                closest = std::min(closest, found[end].closest);
                ++end;
            }
            const Touch& touch = found[i].touch;
            const bool wasTouching = std::binary_search(touching.begin(), touching.end(), touch);
            // Triggers use the strict test: their points linger at positive distance
            // after the bodies part. Solid pairs keep touching while Bullet keeps points.
            const bool touches = touch.trigger ? closest <= 0.0f : (wasTouching || closest <= kTouchSlop);
            if (touches) {
                // Pairs are visited in order and once each, so this list is sorted and can replace
                // touching as it is.
                now.push_back(touch);
                if (!wasTouching) QueueEnter(touch, found, i, end);
            }
            i = end;
        }

        // Exits of pairs gone this step, placed before this step's enters.
        for (const Touch& touch : touching) {
            // Pairs of destroyed or disabled bodies were already taken out by EndContactsOf, so no
            // exit is queued twice.
            if (!std::binary_search(now.begin(), now.end(), touch)) QueueExit(touch);
        }
        for (PhysicsEvent& event : stepEnters) events.push_back(std::move(event));
        stepEnters.clear();
        touching = std::move(now);
    }

    void QueueEnter(const Touch& touch, const std::vector<ManifoldRef>& found, std::size_t begin, std::size_t end) {
        PhysicsEvent event;
        event.a = IdOf(touch.a);
        event.b = IdOf(touch.b);
        event.userDataA = bodies[touch.a].userData;
        event.userDataB = bodies[touch.b].userData;
        if (touch.trigger) {
            event.type = PhysicsEventType::TriggerEnter;
        } else {
            event.type = PhysicsEventType::CollisionEnter;
            // The velocity of a as seen from b. With a falling at -3 along y onto a static b, it
            // is -3 along y.
            event.relativeVelocity = VelocityIntoStep(touch.a) - VelocityIntoStep(touch.b);
            for (std::size_t i = begin; i < end; ++i) {
                const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(found[i].manifold);
                // Bullet's normal points from its body1 towards its body0.
                const float towardsA = SlotOf(manifold->getBody0()) == touch.a ? 1.0f : -1.0f;
                for (int p = 0; p < manifold->getNumContacts(); ++p) {
                    const btManifoldPoint& point = manifold->getContactPoint(p);
                    ContactPoint contact;
                    // Bullet gives one point on each surface; the event carries the middle between
                    // them.
                    contact.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
                    // Turned where needed so that it points towards a, the lower slot, whichever
                    // body Bullet put first.
                    contact.normal = ToGlm(point.m_normalWorldOnB) * towardsA;
                    // Negative where the bodies overlap.
                    contact.separation = point.getDistance();
                    event.contacts.push_back(contact);
                }
            }
        }
        stepEnters.push_back(std::move(event));
    }

    // The ray from origin along a unit direction, cut to where it leaves everything
    // in the world so that unlimited rays keep float precision. Zero: nothing to hit.
    float RayLength(const btVector3& origin, const btVector3& direction, float maxDistance) const {
        btVector3 worldMin, worldMax;
        broadphase.getBroadphaseAabb(worldMin, worldMax);
        // The margin keeps rounding from cutting off a hit on the outermost surfaces.
        const btVector3 pad(1, 1, 1);
        const RaySpan span = RayThroughBox(origin, direction, worldMin - pad, worldMax + pad);
        // The ray passes the world by, or starts beyond it and leads away.
        if (span.exit < span.enter || span.exit <= 0.0f) return 0.0f;
        return std::min(maxDistance, span.exit);
    }

    // Fills hits with each body's nearest hit along the ray, nearest body first;
    // with nearestOnly, only the nearest body, skipping bodies that cannot beat it.
    void CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                 bool nearestOnly, std::vector<RaycastHit>& hits) {
        const float directionLength = glm::length(direction);
        // Written as negations so that NaN is refused along with zero and negative values.
        if (!(directionLength > 1e-12f) || !(maxDistance > 0.0f)) return;
        const btVector3 from = ToBt(origin);
        const btVector3 unit = ToBt(direction / directionLength);
        const float length = RayLength(from, unit, maxDistance);
        if (length <= 0.0f) return;

        rayCandidates.clear();
        RayCandidates collector(from, unit, length, layerMask, hitTriggers, rayCandidates);
        broadphase.rayTest(from, from + unit * length, collector);
        // The early exit in the loop below depends on this order.
        std::sort(rayCandidates.begin(), rayCandidates.end(),
                  [](const RayCandidate& x, const RayCandidate& y) { return x.enter < y.enter; });

        float nearest = length;
        for (const RayCandidate& candidate : rayCandidates) {
            // A body cannot be hit before the ray reaches its bounds. With a hit at 4, a candidate
            // entered at 3 is still tested, but one entered at 5 ends the search, as all later
            // ones lie further away.
            if (nearestOnly && candidate.enter > nearest) break;
            const std::uint32_t slot = SlotOf(candidate.object);
            const btTransform& pose = candidate.object->getWorldTransform();
            std::optional<ShapeHit> best;
            for (const Primitive& primitive : bodies[slot].primitives) {
                const btTransform frame = pose * primitive.local;
                const std::optional<ShapeHit> hit =
                    RayPrimitive(primitive, frame.invXform(from), frame.getBasis().transpose() * unit);
                // Bounds may reach into the ray's range while the surface lies past its end, hence
                // the check against length.
                if (hit && hit->distance <= length && (!best || hit->distance < best->distance)) {
                    best = ShapeHit{hit->distance, frame.getBasis() * hit->normal};
                }
            }
            // While nothing has been hit, a hit at exactly the full length still counts; after
            // that only a nearer one replaces it. This relies on the caller passing an empty list.
            if (!best || (nearestOnly && !hits.empty() && best->distance >= nearest)) continue;
            RaycastHit result;
            result.body = IdOf(slot);
            result.userData = bodies[slot].userData;
            result.point = ToGlm(from + unit * best->distance);
            result.normal = ToGlm(best->normal.normalized());
            result.distance = best->distance;
            if (nearestOnly) {
                hits.assign(1, result);
                nearest = best->distance;
            } else {
                hits.push_back(result);
            }
        }
        // The loop went by the entry into the bounds, which can differ from the order of the
        // actual hits.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    std::uint32_t slot;
    if (!impl_->freeSlots.empty()) {
        slot = impl_->freeSlots.back();
        impl_->freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(impl_->bodies.size());
        impl_->bodies.emplace_back();
    }
    Impl::Body& body = impl_->bodies[slot];
    // The one value that outlives the reset below. Starting it again at 1 would let old ids match
    // the new body.
    const std::uint32_t generation = body.generation;
    body = Impl::Body{};
    body.generation = generation;
    body.alive = true;
    body.type = desc.type;
    body.enabled = desc.enabled;
    body.trigger = desc.trigger;
    body.useGravity = desc.useGravity;
    body.continuousCollision = desc.continuousCollision;
    // An unknown layer falls back to 0 here, while SetLayer ignores the call.
    body.layer = desc.layer < 32 ? desc.layer : 0;
    body.userData = desc.userData;
    body.mass = AtLeast(desc.mass, kMinMass);
    body.drag = desc.drag;
    body.angularDrag = desc.angularDrag;
    // Comes before the rigid body is built, which takes a raw pointer to the shape.
    impl_->BuildShapes(body, desc.shapes);

    // Starts without mass; ApplySettings sets the real mass and inertia according to the type.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body.shape.get());
    info.m_startWorldTransform = MakeTransform(desc.position, desc.rotation);
    info.m_friction = kFriction;
    // Bullet's own damping stays off because PreStep applies the drag, and both together would
    // slow the body twice.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    body.rigid = std::make_unique<btRigidBody>(info);
    // Must be set before the body enters the world, as contacts and queries find the slot through
    // it.
    body.rigid->setUserIndex(static_cast<int>(slot));
    impl_->ApplySettings(body);
    if (body.enabled) impl_->AddToWorld(body);
    ++impl_->liveCount;
    return impl_->IdOf(slot);
}

void PhysicsWorld::Destroy(BodyId id) {
    Impl::Body* body = impl_->Find(id);
    if (!body) return;
    // Comes first, while the slot still has the generation and user data that the exit events
    // carry.
    impl_->EndContactsOf(id.index);
    if (body->rigid->isInWorld()) impl_->world.removeRigidBody(body->rigid.get());
    // The rigid body goes before the shapes it points to.
    body->rigid.reset();
    body->shape.reset();
    body->parts.clear();
    body->alive = false;
    // Skip 0 so that a zeroed id never names a live body.
    body->generation = body->generation + 1 == 0 ? 1 : body->generation + 1;
    impl_->freeSlots.push_back(id.index);
    --impl_->liveCount;
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Find(id) != nullptr; }

std::size_t PhysicsWorld::BodyCount() const { return impl_->liveCount; }

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Impl::Body* body = impl_->Find(id);
    // Leaves early if nothing changes, so a body is neither added to the world twice nor removed
    // twice.
    if (!body || body->enabled == enabled) return;
    body->enabled = enabled;
    if (enabled) {
        // Wherever it was put while out of the world, it arrives there now, not moving.
        body->rigid->setInterpolationWorldTransform(body->rigid->getWorldTransform());
        impl_->AddToWorld(*body);
    } else {
        // The exits are queued at once and not at the next step, since a body outside the world
        // has no manifolds to compare.
        impl_->EndContactsOf(id.index);
        impl_->world.removeRigidBody(body->rigid.get());
    }
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body && body->enabled;
}

void PhysicsWorld::SetShapes(BodyId id, std::span<const ShapeDesc> shapes) {
    Impl::Body* body = impl_->Find(id);
    if (!body) return;
    impl_->Rebuild(*body, [&] {
        // Bullet points at the old shapes until it is handed the new ones.
        std::unique_ptr<btCollisionShape> oldShape = std::move(body->shape);
        // Moved out before BuildShapes clears the list; otherwise the children would be freed
        // while the old compound still points to them. Both locals end with this change, after the
        // new shape is in place.
        std::vector<std::unique_ptr<btCollisionShape>> oldParts = std::move(body->parts);
        impl_->BuildShapes(*body, shapes);
        body->rigid->setCollisionShape(body->shape.get());
    });
}

void PhysicsWorld::SetType(BodyId id, BodyType type) {
    Impl::Body* body = impl_->Find(id);
    if (!body || body->type == type) return;
    impl_->Rebuild(*body, [&] {
        body->type = type;
        body->rigid->setLinearVelocity(btVector3(0, 0, 0));
        body->rigid->setAngularVelocity(btVector3(0, 0, 0));
        // No velocity may come from where the body was before it changed type.
        body->rigid->setInterpolationWorldTransform(body->rigid->getWorldTransform());
        // What was summed up for the old type must not push the body should it be dynamic at the
        // next step.
        body->force = body->acceleration = body->torque = body->angularAcceleration = glm::vec3(0.0f);
    });
}

BodyType PhysicsWorld::GetType(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? body->type : BodyType::Static;
}

void PhysicsWorld::SetTrigger(BodyId id, bool trigger) {
    Impl::Body* body = impl_->Find(id);
    if (!body || body->trigger == trigger) return;
    // ApplySettings, run by Rebuild, also turns the continuous sweep off for a trigger and back on
    // for a solid body that asks for it.
    impl_->Rebuild(*body, [&] { body->trigger = trigger; });
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body && body->trigger;
}

void PhysicsWorld::SetLayer(BodyId id, std::uint32_t layer) {
    Impl::Body* body = impl_->Find(id);
    // A layer of 32 or more is ignored and the body keeps the one it has.
    if (!body || layer >= 32 || body->layer == layer) return;
    impl_->Rebuild(*body, [&] { body->layer = layer; });
}

std::uint32_t PhysicsWorld::GetLayer(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? body->layer : 0;
}

void PhysicsWorld::SetUserData(BodyId id, std::uint64_t userData) {
    // Events already queued keep the value they were made with.
    if (Impl::Body* body = impl_->Find(id)) body->userData = userData;
}

std::uint64_t PhysicsWorld::GetUserData(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? body->userData : 0;
}

// A jump, not a movement: both of Bullet's poses are set, so no velocity comes from the distance
// covered. A dynamic body keeps the velocity it had.
void PhysicsWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    Impl::Body* body = impl_->Find(id);
    if (!body) return;
    btRigidBody& rigid = *body->rigid;
    const btTransform pose = MakeTransform(position, rotation);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    // The inverse inertia in world axes depends on the rotation, and torques added before the next
    // step use it.
    rigid.updateInertiaTensor();
    // Queries between now and the next step must see the body where it now is.
    if (rigid.isInWorld()) impl_->world.updateSingleAabb(&rigid);
    if (body->type == BodyType::Static) impl_->NoteStaticChange();
}

// A kinematic body moved by 0.1 before a step of 0.02 gets a velocity of 5 in that step and pushes
// what it meets. Of several calls before one step the last pose counts, measured from where the
// last step left it.
void PhysicsWorld::MoveKinematic(BodyId id, glm::vec3 position, glm::quat rotation) {
    Impl::Body* body = impl_->Find(id);
    if (!body) return;
    if (body->type != BodyType::Kinematic) {
        SetPose(id, position, rotation);
        return;
    }
    // Bullet derives the velocity from the interpolation pose to this one at the step.
    body->rigid->setWorldTransform(MakeTransform(position, rotation));
    if (body->rigid->isInWorld()) impl_->world.updateSingleAabb(body->rigid.get());
}

glm::vec3 PhysicsWorld::GetPosition(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? ToGlm(body->rigid->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::GetRotation(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? ToGlm(body->rigid->getWorldTransform().getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
    Impl::Body* body = impl_->Find(id);
    // Static and kinematic bodies ignore this; the velocity of a kinematic one comes from its
    // movement.
    if (body && body->type == BodyType::Dynamic) body->rigid->setLinearVelocity(ToBt(velocity));
}

glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? ToGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 radiansPerSecond) {
    Impl::Body* body = impl_->Find(id);
    if (body && body->type == BodyType::Dynamic) body->rigid->setAngularVelocity(ToBt(radiansPerSecond));
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? ToGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    Impl::Body* body = impl_->Find(id);
    if (!body) return;
    body->mass = AtLeast(mass, kMinMass);
    // For other types the mass is only stored and takes effect if the body becomes dynamic. The
    // type stays the same, so the body need not leave the world.
    if (body->type == BodyType::Dynamic) {
        btVector3 inertia(0, 0, 0);
        body->shape->calculateLocalInertia(body->mass, inertia);
        body->rigid->setMassProps(body->mass, inertia);
        body->rigid->updateInertiaTensor();
        Impl::ApplyConstraints(*body);
    }
}

float PhysicsWorld::GetMass(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? body->mass : 0.0f;
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
    // Stored and read back as given; PreStep takes a negative value as 0.
    if (Impl::Body* body = impl_->Find(id)) body->drag = drag;
}

float PhysicsWorld::GetDrag(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? body->drag : 0.0f;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float angularDrag) {
    if (Impl::Body* body = impl_->Find(id)) body->angularDrag = angularDrag;
}

float PhysicsWorld::GetAngularDrag(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? body->angularDrag : 0.0f;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    if (Impl::Body* body = impl_->Find(id)) body->useGravity = useGravity;
}

bool PhysicsWorld::GetUseGravity(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body && body->useGravity;
}

void PhysicsWorld::SetMaxAngularVelocity(BodyId id, float radiansPerSecond) {
    // A cap of 0 stops all spin at the next step.
    if (Impl::Body* body = impl_->Find(id)) body->maxAngularVelocity = std::max(0.0f, radiansPerSecond);
}

void PhysicsWorld::SetConstraints(BodyId id, BodyConstraints constraints) {
    Impl::Body* body = impl_->Find(id);
    if (!body) return;
    body->constraints = constraints;
    // Speed the body already has along an axis that is now frozen is removed by the next PreStep.
    Impl::ApplyConstraints(*body);
}

BodyConstraints PhysicsWorld::GetConstraints(BodyId id) const {
    const Impl::Body* body = impl_->Find(id);
    return body ? body->constraints : BodyConstraints{};
}

void PhysicsWorld::SetContinuousCollision(BodyId id, bool enabled) {
    Impl::Body* body = impl_->Find(id);
    if (!body) return;
    body->continuousCollision = enabled;
    Impl::ApplyContinuousCollision(*body);
}

void PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
    Impl::Body* body = impl_->Find(id);
    // A disabled or non-dynamic body ignores the call in every mode.
    if (!body || !body->enabled || body->type != BodyType::Dynamic) return;
    btRigidBody& rigid = *body->rigid;
    switch (mode) {
        case ForceMode::Force:
            // Waits for PreStep, which scales it by the step's length, whereas the two impulse
            // modes below change the velocity at once.
            body->force += force;
            break;
        case ForceMode::Acceleration:
            body->acceleration += force;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on a mass of 2 adds 5 to the velocity, whatever the step's length.
            rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force / body->mass) * rigid.getLinearFactor());
            break;
        case ForceMode::VelocityChange:
            rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(force) * rigid.getLinearFactor());
            break;
    }
}

void PhysicsWorld::AddRelativeForce(BodyId id, glm::vec3 localForce, ForceMode mode) {
    if (!impl_->Find(id)) return;
    // Turned into world space with the rotation at the time of the call; a later turn of the body
    // does not carry the force along.
    AddForce(id, GetRotation(id) * localForce, mode);
}

void PhysicsWorld::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
    Impl::Body* body = impl_->Find(id);
    if (!body || !body->enabled || body->type != BodyType::Dynamic) return;
    btRigidBody& rigid = *body->rigid;
    switch (mode) {
        case ForceMode::Force:
            body->torque += torque;
            break;
        case ForceMode::Acceleration:
            body->angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            // Goes through the inverse inertia, so the same impulse turns a large body less than a
            // small one of equal mass.
            rigid.setAngularVelocity(rigid.getAngularVelocity() +
                                     rigid.getInvInertiaTensorWorld() * ToBt(torque) * rigid.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            rigid.setAngularVelocity(rigid.getAngularVelocity() + ToBt(torque) * rigid.getAngularFactor());
            break;
    }
}

void PhysicsWorld::AddRelativeTorque(BodyId id, glm::vec3 localTorque, ForceMode mode) {
    if (!impl_->Find(id)) return;
    AddTorque(id, GetRotation(id) * localTorque, mode);
}

// Read by PreStep, so it applies from the next step to every dynamic body that uses gravity.
void PhysicsWorld::SetGravity(glm::vec3 gravity) { impl_->gravity = gravity; }

glm::vec3 PhysicsWorld::GetGravity() const { return impl_->gravity; }

void PhysicsWorld::SetLayerCollision(std::uint32_t layerA, std::uint32_t layerB, bool collide) {
    if (layerA >= 32 || layerB >= 32 || GetLayerCollision(layerA, layerB) == collide) return;
    // Called for both directions because the pair filter asks both rows. For layers 3 and 5 this
    // changes bit 5 of row 3 and bit 3 of row 5.
    auto set = [&](std::uint32_t row, std::uint32_t column) {
        if (collide) {
            impl_->layerMasks[row] |= 1u << column;
        } else {
            impl_->layerMasks[row] &= ~(1u << column);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // The masks were copied into Bullet when the bodies were added, so those of both layers are
    // added again to pick up the new rows, which also forms their pairs afresh.
    for (Impl::Body& body : impl_->bodies) {
        if (body.alive && (body.layer == layerA || body.layer == layerB)) impl_->Rebuild(body, [] {});
    }
}

bool PhysicsWorld::GetLayerCollision(std::uint32_t layerA, std::uint32_t layerB) const {
    if (layerA >= 32 || layerB >= 32) return false;
    return (impl_->layerMasks[layerA] >> layerB) & 1u;
}

void PhysicsWorld::Step(float dt) {
    // Refuses a step of zero, a negative one and NaN.
    if (!(dt > 0.0f)) return;
    impl_->PreStep(dt);
    impl_->SyncVehicles();
    // With no substeps allowed, Bullet advances by exactly dt in one go and does not save up time
    // of its own.
    impl_->world.stepSimulation(dt, 0, dt);
    // Bullet refreshes bounds at the start of a step; rays cast before the next one
    // must find moving bodies where they ended up.
    impl_->world.updateAabbs();
    // Needs the manifolds this step has just produced; events become available to TakeEvents from
    // here on.
    impl_->GatherContacts();
    impl_->RebuildStaticTreeWhenSettled();
}

VehicleId PhysicsWorld::CreateVehicle(BodyId chassis, const VehicleDesc& desc) {
    Impl::Body* body = impl_->Find(chassis);
    // Without a live chassis the caller gets a default id.
    if (!body) return {};
    std::uint32_t slot = 0;
    while (slot < impl_->vehicles.size() && impl_->vehicles[slot].alive) ++slot;
    if (slot == impl_->vehicles.size()) impl_->vehicles.emplace_back();
    Impl::Vehicle& v = impl_->vehicles[slot];
    // Kept across the reset, as in CreateBody, so that ids of an earlier vehicle in this slot stay
    // invalid.
    const std::uint32_t generation = v.generation;
    v = Impl::Vehicle{};
    v.generation = generation;
    v.alive = true;
    v.chassis = chassis;
    v.desc = desc;
    v.tuning.m_suspensionStiffness = desc.suspensionStiffness;
    v.tuning.m_suspensionCompression = desc.dampingCompression;
    v.tuning.m_suspensionDamping = desc.dampingRelaxation;
    // Bullet takes the travel in centimetres: 0.3 becomes 30.
    v.tuning.m_maxSuspensionTravelCm = desc.maxSuspensionTravel * 100.0f;
    v.tuning.m_maxSuspensionForce = desc.maxSuspensionForce;
    v.tuning.m_frictionSlip = desc.frictionSlip;
    // Only built here; it joins the world in SyncVehicles, at the next step in which its chassis
    // is enabled and dynamic.
    impl_->BuildVehicle(v, *body->rigid);
    return VehicleId{slot, v.generation};
}

void PhysicsWorld::DestroyVehicle(VehicleId id) {
    Impl::Vehicle* v = impl_->Find(id);
    if (!v) return;
    impl_->DropAction(*v);
    // The vehicle goes before the raycaster it points to. The chassis is a body of its own and
    // remains.
    v->vehicle.reset();
    v->raycaster.reset();
    v->alive = false;
    v->generation = v->generation + 1 == 0 ? 1 : v->generation + 1;
}

bool PhysicsWorld::IsValid(VehicleId id) const {
    const Impl::Vehicle* v = impl_->Find(id);
    // A vehicle whose chassis has been destroyed no longer counts as valid, though it still has to
    // be destroyed itself.
    return v && impl_->Find(v->chassis);
}

void PhysicsWorld::SetVehicleControls(VehicleId id, float engineForce, float brake, float steering) {
    Impl::Vehicle* v = impl_->Find(id);
    if (!v) return;
    // Stored and handed to the wheels at the next step, then held until the next call.
    v->engineForce = engineForce;
    v->brake = std::max(0.0f, brake);
    v->steering = steering;
}

int PhysicsWorld::WheelCount(VehicleId id) const {
    const Impl::Vehicle* v = impl_->Find(id);
    return v ? v->vehicle->getNumWheels() : 0;
}

WheelState PhysicsWorld::GetWheel(VehicleId id, int wheel) const {
    const Impl::Vehicle* v = impl_->Find(id);
    // An unknown vehicle or a wheel out of range gives a default state.
    if (!v || wheel < 0 || wheel >= v->vehicle->getNumWheels()) return {};
    const btWheelInfo& info = v->vehicle->getWheelInfo(wheel);
    WheelState state;
    // Bullet refreshes this when it updates the vehicle, so the pose is that of the last step and
    // not of a chassis moved since.
    state.position = ToGlm(info.m_worldTransform.getOrigin());
    state.rotation = ToGlm(info.m_worldTransform.getRotation());
    state.onGround = info.m_raycastInfo.m_isInContact;
    return state;
}

// Empties the queue as it hands it over, so each event is given out once and in the order it was
// queued.
std::vector<PhysicsEvent> PhysicsWorld::TakeEvents() { return std::exchange(impl_->events, {}); }

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) const {
    std::vector<RaycastHit>& hits = impl_->rayHits;
    // CastRay expects an empty list; clearing it keeps the memory for the next cast.
    hits.clear();
    impl_->CastRay(origin, direction, maxDistance, layerMask, hitTriggers, true, hits);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    impl_->CastRay(origin, direction, maxDistance, layerMask, hitTriggers, false, hits);
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Linecast(glm::vec3 from, glm::vec3 to, std::uint32_t layerMask,
                                                 bool hitTriggers) const {
    const glm::vec3 delta = to - from;
    // The length of the difference serves as the limit, so the search ends at the second point.
    // Two equal points give a length of 0, which CastRay turns away without a hit.
    return Raycast(from, delta, glm::length(delta), layerMask, hitTriggers);
}

std::vector<BodyId> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                                bool hitTriggers) const {
    btSphereShape sphere(AtLeast(radius, kMinSize));
    // A temporary object that is tested against the world without being added to it, so it causes
    // no pairs or events.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(MakeTransform(center, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    OverlapCollector collector(&probe, layerMask, hitTriggers);
    impl_->world.contactTest(&probe, collector);
    std::sort(collector.slots.begin(), collector.slots.end());
    // Leaves each body once. The sort before it is what brings the repeats next to each other, and
    // it makes the result ordered by slot, not by distance.
    collector.slots.erase(std::unique(collector.slots.begin(), collector.slots.end()), collector.slots.end());
    std::vector<BodyId> result;
    result.reserve(collector.slots.size());
    for (std::uint32_t slot : collector.slots) result.push_back(impl_->IdOf(slot));
    return result;
}

}  // namespace sky
