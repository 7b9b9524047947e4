/*
 * Keeps a PhysicsWorld in step with the scene's colliders and rigidbodies and brings its results
 * back. Lifecycle calls maintain the live lists, and Rehome settles whether a collider is a part
 * of a rigidbody's body or has a body of its own. Step then sends changes to the world, advances
 * it, writes the poses back to the transforms and hands out events, in that order. The synced
 * fields hold what the world was last told, so that later checks find just the differences. User
 * data on the bodies leads events and query hits back to components.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace sky {

namespace {

// Bodies carry the ObjectId of their component, so an event or a ray hit finds it
// again through the engine's handles, and finds nothing once it is destroyed.
std::uint64_t Pack(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }
// Index in the high 32 bits, generation in the low ones: index 5 with generation 2 travels as
// 0x500000002. The second cast drops the high half.
ObjectId Unpack(std::uint64_t userData) {
    return ObjectId{static_cast<std::uint32_t>(userData >> 32), static_cast<std::uint32_t>(userData)};
}

std::uint32_t LayerOf(const GameObject& object) { return static_cast<std::uint32_t>(object.layer()); }

// Active all the way up. Unlike activeInHierarchy this is already right for objects
// below one being switched, while the change is still working its way down.
bool ChainActive(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
    }
    return true;
}

// Counts as off as soon as an ancestor is off, even if the component has not been told yet; where
// a collider belongs is decided by this, not by IsLive alone.
bool Effective(const Component& component) { return component.IsLive() && ChainActive(component.gameObject()); }

// Compares exactly, without a tolerance: a match lets SetShapes be skipped, while a rounding
// difference merely sends the shape again.
bool SameShape(const ShapeDesc& a, const ShapeDesc& b) {
    return a.type == b.type && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
           a.offset == b.offset && a.rotation == b.rotation;
}

// Signed distance from a point (in the body's frame) to one of its shapes.
float DistanceTo(const ShapeDesc& shape, Vec3 framePoint) {
    const Vec3 p = glm::inverse(shape.rotation) * (framePoint - shape.offset);
    switch (shape.type) {
        case ShapeType::Box: {
            // Outside, the positive parts of d give the distance; inside, the largest component
            // tells how deep the point is. With half extents of 1, (3, 0, 0) gives d = (2, -1, -1)
            // and 2, while (0.5, 0, 0) gives d = (-0.5, -1, -1) and -0.5.
            const Vec3 d = glm::abs(p) - shape.halfExtents;
            return glm::length(glm::max(d, Vec3(0.0f))) + std::min(std::max({d.x, d.y, d.z}), 0.0f);
        }
        case ShapeType::Sphere:
            return glm::length(p) - shape.radius;
        case ShapeType::Capsule: {
            // Half the straight middle part. The distance runs to the nearest point of that
            // segment, less the radius: radius 0.5 and height 2 give half = 0.5, so (0, 1.5, 0) is
            // 1 from the segment and 0.5 from the cap.
            const float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
            return glm::length(p - Vec3(0.0f, std::clamp(p.y, -half, half), 0.0f)) - shape.radius;
        }
    }
    return glm::length(p);
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

// Swap-removal keeps the lists dense; each member knows its place.
template <class T, class Slot>
void AddLive(std::vector<Ref<T>>& list, T& item, Slot slot) {
    // A slot of 0 or more means the item is already listed, so a second call changes nothing.
    if (slot(item) >= 0) return;
    slot(item) = static_cast<std::int32_t>(list.size());
    list.emplace_back(item);
}

template <class T, class Slot>
void RemoveLive(std::vector<Ref<T>>& list, T& item, Slot slot) {
    const std::int32_t at = slot(item);
    if (at < 0) return;
    const auto index = static_cast<std::size_t>(at);
    // The last member fills the gap and learns its new place: removing A from [A, B, C] gives [C,
    // B] with C at 0. If the item was itself the last, the size check finds nothing to renumber.
    // List order is not kept.
    list[index] = list.back();
    list.pop_back();
    if (index < list.size()) {
        if (T* moved = list[index].Get()) slot(*moved) = at;
    }
    slot(item) = -1;
}

}  // namespace

// The components behind one side of an event or hit. A rigidbody's body resolves to the rigidbody
// alone, and its collider is then found by position; a collider's own body fills `collider`, and
// `rigidbody` too if it was attached to one.
struct Physics::Side {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

// One callback still to be made. Handles let targets and colliders die before their turn; a
// collision goes by index because its list can reallocate while it grows.
struct Physics::Delivery {
    Ref<Component> target;
    PhysicsEventType type = PhysicsEventType::TriggerEnter;
    Ref<Collider> other;        // triggers
    std::size_t collision = 0;  // collisions: index into the step's list
};

Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<PhysicsWorld>()) {}
Physics::~Physics() = default;

// ---- settings ----------------------------------------------------------------

Vec3 Physics::gravity() const { return world_->GetGravity(); }
void Physics::SetGravity(Vec3 gravity) { world_->SetGravity(gravity); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Negative layers are turned away before the cast, which would wrap them to huge numbers. The
    // world stores whether layers do collide, hence the inverted flag.
    if (layerA < 0 || layerB < 0) return;
    world_->SetLayerCollision(static_cast<std::uint32_t>(layerA), static_cast<std::uint32_t>(layerB), !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerB < 0 || layerA > 31 || layerB > 31) return false;
    return !world_->GetLayerCollision(static_cast<std::uint32_t>(layerA), static_cast<std::uint32_t>(layerB));
}

// ---- who belongs where ---------------------------------------------------------

Rigidbody* Physics::NearestRigidbody(const GameObject& object) {
    // Climbs from the object and stops at the first effective rigidbody, so a nested one claims
    // the colliders below it and a disabled one is passed over.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
            if (rigidbody && Effective(*rigidbody)) return rigidbody;
        }
    }
    return nullptr;
}

// Whether the collider already lives where Rehome would put it. A solid one under a rigidbody must
// be a part of that very rigidbody; otherwise it needs an enabled body of its own, dynamic if it
// follows a rigidbody and static if not.
bool Physics::HomeIsCurrent(const Collider& c, const Rigidbody* nearest) const {
    if (c.isTrigger != c.syncedTrigger_) return false;
    if (nearest && !c.isTrigger) return c.inCompound_ && c.rigidbody_.Get() == nearest;
    return !c.inCompound_ && !c.body_.IsNull() && world_->IsEnabled(c.body_) && c.rigidbody_.Get() == nearest &&
           world_->GetType(c.body_) == (nearest ? BodyType::Dynamic : BodyType::Static);
}

bool Physics::NeedsRehome(const Collider& c) const {
    if (!Effective(c)) return c.inCompound_ || (!c.body_.IsNull() && world_->IsEnabled(c.body_));
    return !HomeIsCurrent(c, NearestRigidbody(c.gameObject()));
}

void Physics::Rehome(Collider& c) {
    const bool live = Effective(c);
    Rigidbody* rigidbody = live ? NearestRigidbody(c.gameObject()) : nullptr;
    const bool compound = rigidbody && !c.isTrigger;
    // The old compound is left before a new home is set up. Staying with the same rigidbody
    // returns early, without a rebuild of its shapes.
    if (c.inCompound_) {
        Rigidbody* old = c.rigidbody_.Get();
        if (compound && old == rigidbody) return;
        c.inCompound_ = false;
        if (old) RemovePart(*old, c);
    }
    if (!live) {
        // Kept for when it comes back; rigidbody_ stays so its last exits still name it.
        if (!c.body_.IsNull()) world_->SetEnabled(c.body_, false);
        return;
    }
    c.rigidbody_ = rigidbody;
    c.syncedTrigger_ = c.isTrigger;
    if (compound) {
        // A part must not keep a body of its own, or the collider would be in the world twice.
        if (!c.body_.IsNull()) {
            world_->Destroy(c.body_);
            c.body_ = {};
        }
        c.inCompound_ = true;
        AddPart(*rigidbody, c);
    } else {
        SyncOwnBody(c, rigidbody != nullptr);
    }
}

// Gives the collider's shape in the frame of the body that carries it. It also records the
// version, scale, centre and dimensions as synced, so later checks see no change until the next
// edit; the result must therefore reach the world or be compared with what is there. Trigger flag
// and layer are recorded by the callers' side.
ShapeDesc Physics::Measure(Collider& c, Vec3 framePosition, Quat frameRotation) {
    const Transform& t = c.transform();
    c.syncedVersion_ = t.version();
    c.syncedScale_ = glm::abs(t.lossyScale());
    c.syncedCenter_ = c.center;
    c.syncedDimensions_ = c.Dimensions();
    ShapeDesc placed = c.SizedShape(c.syncedScale_);
    const Quat toFrame = glm::inverse(frameRotation);
    // World centre first, then into the frame: for an unturned frame at (10, 0, 0), a centre at
    // (12, 1, 0) gives the offset (2, 1, 0).
    placed.offset = toFrame * (t.TransformPoint(c.center) - framePosition);
    // Read from the right: the shape's own turn (a capsule's axis), then the object's, then into
    // the frame. Normalizing removes the rounding left by the products.
    placed.rotation = glm::normalize(toFrame * t.rotation() * placed.rotation);
    return placed;
}

bool Physics::FieldsChanged(const Collider& c) {
    return c.center != c.syncedCenter_ || c.Dimensions() != c.syncedDimensions_;
}

// A trigger that moves with a rigidbody is a dynamic body of its own, posed from its
// transform each step, so that it also meets static colliders.
void Physics::SyncOwnBody(Collider& c, bool followsRigidbody) {
    const Transform& t = c.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const ShapeDesc placed = Measure(c, position, rotation);
    const BodyType type = followsRigidbody ? BodyType::Dynamic : BodyType::Static;
    const std::uint32_t layer = LayerOf(c.gameObject());
    if (c.body_.IsNull()) {
        BodyDesc desc;
        desc.type = type;
        desc.position = position;
        desc.rotation = rotation;
        desc.shapes = {placed};
        desc.trigger = c.isTrigger;
        desc.layer = layer;
        desc.userData = Pack(c.Id());
        // The pose comes from the transform, so gravity must not pull a dynamic trigger away from
        // it during the step.
        desc.useGravity = false;
        desc.angularDrag = 0.0f;
        c.body_ = world_->CreateBody(desc);
    } else {
        // A kept body may have been off, or of the other type, while fields changed, so it is
        // brought fully up to date before it is enabled.
        world_->SetType(c.body_, type);
        world_->SetTrigger(c.body_, c.isTrigger);
        world_->SetUseGravity(c.body_, false);
        world_->SetAngularDrag(c.body_, 0.0f);
        world_->SetLayer(c.body_, layer);
        if (!SameShape(placed, c.placedShape_)) world_->SetShapes(c.body_, std::span<const ShapeDesc>(&placed, 1));
        world_->SetPose(c.body_, position, rotation);
        world_->SetEnabled(c.body_, true);
    }
    c.placedShape_ = placed;
    c.syncedLayer_ = static_cast<int>(layer);
}

void Physics::AddPart(Rigidbody& rigidbody, Collider& c) {
    // The empty shape is measured by RebuildShapes at once, or when RigidbodyEnabled calls it
    // later if the body is not ready yet.
    rigidbody.parts_.push_back(Rigidbody::Part{Ref<Collider>(c), ShapeDesc{}});
    RebuildShapes(rigidbody);
}

void Physics::RemovePart(Rigidbody& rigidbody, const Collider& c) {
    auto& parts = rigidbody.parts_;
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [&](const Rigidbody::Part& part) { return part.collider.Get() == &c; }),
                parts.end());
    RebuildShapes(rigidbody);
}

void Physics::RebuildShapes(Rigidbody& rigidbody) {
    // A body on its way out or switched off is rebuilt when it is live again.
    if (rigidbody.body_.IsNull() || !Effective(rigidbody) || rigidbody.gameObject().IsDestroying()) return;
    const Transform& t = rigidbody.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    for (Rigidbody::Part& part : rigidbody.parts_) {
        if (Collider* c = part.collider.Get()) part.shape = Measure(*c, position, rotation);
    }
    PushShapes(rigidbody);
}

void Physics::PushShapes(Rigidbody& rigidbody) {
    auto& parts = rigidbody.parts_;
    // Parts whose collider is gone are dropped first. The world then gets the whole list, in the
    // order of parts_. The body must exist, which both callers check.
    parts.erase(std::remove_if(parts.begin(), parts.end(), [](const Rigidbody::Part& part) { return !part.collider; }),
                parts.end());
    std::vector<ShapeDesc> shapes;
    shapes.reserve(parts.size());
    for (const Rigidbody::Part& part : parts) shapes.push_back(part.shape);
    world_->SetShapes(rigidbody.body_, shapes);
}

std::vector<Collider*> Physics::CollidersAround(const Rigidbody& rigidbody) const {
    std::vector<Collider*> colliders = rigidbody.gameObject().GetComponentsInChildren<Collider>(true);
    // A part moved out from below it since the last step is still one of its shapes.
    for (const Rigidbody::Part& part : rigidbody.parts_) {
        Collider* c = part.collider.Get();
        if (c && std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
    }
    return colliders;
}

// ---- lifecycle -----------------------------------------------------------------

void Physics::ColliderEnabled(Collider& c) {
    AddLive(colliders_, c, [](Collider& x) -> std::int32_t& { return x.slot_; });
    Rehome(c);
}

void Physics::ColliderDisabled(Collider& c) {
    RemoveLive(colliders_, c, [](Collider& x) -> std::int32_t& { return x.slot_; });
    Rehome(c);
}

void Physics::ColliderDestroyed(Collider& c) {
    RemoveLive(colliders_, c, [](Collider& x) -> std::int32_t& { return x.slot_; });
    // The part leaves the compound directly and not through Rehome, which might look for a new
    // home for a collider that is being destroyed.
    if (c.inCompound_) {
        c.inCompound_ = false;
        if (Rigidbody* rigidbody = c.rigidbody_.Get()) RemovePart(*rigidbody, c);
    }
    if (!c.body_.IsNull()) {
        world_->Destroy(c.body_);
        c.body_ = {};
    }
}

void Physics::RigidbodyEnabled(Rigidbody& rb) {
    AddLive(rigidbodies_, rb, [](Rigidbody& x) -> std::int32_t& { return x.slot_; });
    const Transform& t = rb.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const std::uint32_t layer = LayerOf(rb.gameObject());
    if (rb.body_.IsNull()) {
        BodyDesc desc;
        desc.type = rb.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
        desc.position = position;
        desc.rotation = rotation;
        desc.mass = rb.mass;
        desc.layer = layer;
        desc.userData = Pack(rb.Id());
        desc.useGravity = rb.useGravity;
        desc.drag = rb.drag;
        desc.angularDrag = rb.angularDrag;
        desc.continuousCollision = rb.continuousCollision;
        rb.body_ = world_->CreateBody(desc);
        // What the body starts with; SyncSettings sends the rest.
        rb.sent_ = rb.CurrentSettings();
        // The description above carries neither of these two, so they are noted at their starting
        // values and SyncSettings can find what differs.
        rb.sent_.constraints = RigidbodyConstraints::None;
        rb.sent_.maxAngularVelocity = Rigidbody::Settings{}.maxAngularVelocity;
        rb.SyncSettings();
    } else {
        // A returning body keeps its identity but not its motion: it takes its pose from the
        // transform and starts at rest.
        rb.SyncSettings();
        world_->SetPose(rb.body_, position, rotation);
        world_->SetLinearVelocity(rb.body_, Vec3(0.0f));
        world_->SetAngularVelocity(rb.body_, Vec3(0.0f));
        world_->SetLayer(rb.body_, layer);
        world_->SetEnabled(rb.body_, true);
    }
    rb.syncedLayer_ = static_cast<int>(layer);
    // Marks this pose as known to the world, so the next SyncRigidbody does not take it for a move
    // by game code. Move requests left from before are dropped.
    rb.syncedVersion_ = t.version();
    rb.syncedPosition_ = position;
    rb.syncedRotation_ = rotation;
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    rb.speed_ = 0.0f;

    // Colliders around it may so far be static bodies or parts of a rigidbody further up; those
    // whose nearest rigidbody is now this one move over.
    for (Collider* c : CollidersAround(rb)) {
        if (NeedsRehome(*c)) Rehome(*c);
    }
    RebuildShapes(rb);

    // Applied last, because a reused body's velocities were zeroed above. The exchange empties the
    // request first, so it is used once.
    if (rb.pendingVelocity_) rb.SetVelocity(*std::exchange(rb.pendingVelocity_, std::nullopt));
    if (rb.pendingAngularVelocity_) rb.SetAngularVelocity(*std::exchange(rb.pendingAngularVelocity_, std::nullopt));
}

void Physics::RigidbodyDisabled(Rigidbody& rb) {
    RemoveLive(rigidbodies_, rb, [](Rigidbody& x) -> std::int32_t& { return x.slot_; });
    if (!rb.body_.IsNull()) world_->SetEnabled(rb.body_, false);
    // Solid parts that stay live join a rigidbody further up or become static bodies; triggers
    // change their owner or body type likewise.
    for (Collider* c : CollidersAround(rb)) {
        // Colliders going down with it are dropped with it, not rehoused for a moment.
        if (c->gameObject().IsDestroying()) continue;
        if (NeedsRehome(*c)) Rehome(*c);
    }
}

void Physics::RigidbodyDestroyed(Rigidbody& rb) {
    RemoveLive(rigidbodies_, rb, [](Rigidbody& x) -> std::int32_t& { return x.slot_; });
    for (const Rigidbody::Part& part : rb.parts_) {
        // The flags go down together with the list, or a collider would still count as a part of a
        // body that no longer exists.
        if (Collider* c = part.collider.Get()) c->inCompound_ = false;
    }
    rb.parts_.clear();
    if (!rb.body_.IsNull()) {
        world_->Destroy(rb.body_);
        rb.body_ = {};
    }
}

// ---- the step --------------------------------------------------------------------

void Physics::Step(double dt) {
    SyncBeforeStep();
    world_->Step(static_cast<float>(dt));
    WriteBack();
    // Delivered last, so that callbacks find the transforms at the poses this step produced. Moves
    // and field changes they make wait for the next SyncBeforeStep.
    DeliverEvents();
}

void Physics::SyncBeforeStep() {
    // Neither loop adds or removes live members.
    for (const Ref<Collider>& ref : colliders_) {
        if (Collider* c = ref.Get()) SyncCollider(*c);
    }
    for (const Ref<Rigidbody>& ref : rigidbodies_) {
        if (Rigidbody* rb = ref.Get()) SyncRigidbody(*rb);
    }
}

void Physics::SyncCollider(Collider& c) {
    const bool moved = c.transform().version() != c.syncedVersion_;
    // A move may also be a new parent, and with it another rigidbody.
    if (c.isTrigger != c.syncedTrigger_ || (moved && NeedsRehome(c))) {
        Rehome(c);
    } else if (!c.inCompound_ &&
               (moved || FieldsChanged(c) || static_cast<int>(LayerOf(c.gameObject())) != c.syncedLayer_)) {
        SyncOwnBody(c, c.rigidbody_.Get() != nullptr);
    }
    if (c.inCompound_ || c.body_.IsNull()) return;  // a part is placed with its rigidbody
    Rigidbody* rigidbody = c.rigidbody_.Get();
    if (rigidbody && !rigidbody->body_.IsNull()) {
        // Carried through the step at its rigidbody's velocity, so that it meets what
        // the rigidbody's body meets in the same step, not one step behind.
        const Vec3 spin = world_->GetAngularVelocity(rigidbody->body_);
        const Vec3 arm = world_->GetPosition(c.body_) - world_->GetPosition(rigidbody->body_);
        // The velocity of a point on a turning body is v + spin x arm: with v = 0, a spin of (0,
        // 0, 2) and an arm of (3, 0, 0) it is (0, 6, 0).
        world_->SetLinearVelocity(c.body_, world_->GetLinearVelocity(rigidbody->body_) + glm::cross(spin, arm));
        world_->SetAngularVelocity(c.body_, spin);
    }
}

void Physics::SyncRigidbody(Rigidbody& rb) {
    if (rb.body_.IsNull()) return;
    rb.SyncSettings();
    const Transform& t = rb.transform();
    const std::uint32_t layer = LayerOf(rb.gameObject());
    if (static_cast<int>(layer) != rb.syncedLayer_) {
        world_->SetLayer(rb.body_, layer);
        rb.syncedLayer_ = static_cast<int>(layer);
    }

    bool reshape = false;
    for (Rigidbody::Part& part : rb.parts_) {
        Collider* c = part.collider.Get();
        if (!c) {
            reshape = true;
            continue;
        }
        if (c->transform().version() == c->syncedVersion_ && !FieldsChanged(*c)) continue;
        const ShapeDesc placed = Measure(*c, t.position(), t.rotation());
        // A new version alone does not force new shapes: a part that moved together with its
        // rigidbody can still measure the same.
        if (!SameShape(placed, part.shape)) {
            part.shape = placed;
            reshape = true;
        }
    }
    if (reshape) PushShapes(rb);

    if (t.version() != rb.syncedVersion_) {
        // Moved by game code: a dynamic body jumps there, a kinematic one travels.
        const Vec3 position = t.position();
        const Quat rotation = t.rotation();
        if (rb.isKinematic) {
            world_->MoveKinematic(rb.body_, position, rotation);
        } else {
            world_->SetPose(rb.body_, position, rotation);
        }
        rb.syncedVersion_ = t.version();
        rb.syncedPosition_ = position;
        rb.syncedRotation_ = rotation;
    }
    // Requests come after the transform's move and last for one step. If just one half was asked
    // for, the other is filled in from the body's present pose.
    if (rb.movePosition_ || rb.moveRotation_) {
        const Vec3 position = rb.movePosition_.value_or(world_->GetPosition(rb.body_));
        const Quat rotation = rb.moveRotation_.value_or(world_->GetRotation(rb.body_));
        world_->MoveKinematic(rb.body_, position, rotation);
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
    }
}

void Physics::WriteBack() {
    // Parents first, so that writing a parent does not move a child already written.
    std::vector<std::pair<int, Rigidbody*>> order;
    order.reserve(rigidbodies_.size());
    for (const Ref<Rigidbody>& ref : rigidbodies_) {
        Rigidbody* rb = ref.Get();
        if (rb && !rb->body_.IsNull()) order.emplace_back(Depth(rb->transform()), rb);
    }
    if (order.size() > 1) {
        std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    for (const auto& [depth, rb] : order) {
        Transform& t = rb->transform();
        const Vec3 position = world_->GetPosition(rb->body_);
        const Quat rotation = world_->GetRotation(rb->body_);
        rb->speed_ = glm::length(world_->GetLinearVelocity(rb->body_));
        // The version must match too: writing a parent earlier in this loop carries this transform
        // along, and it must then be put back at its own body's pose even if that body did not
        // move.
        if (position == rb->syncedPosition_ && rotation == rb->syncedRotation_ && t.version() == rb->syncedVersion_) {
            continue;
        }
        t.SetPositionAndRotation(position, rotation);
        rb->syncedVersion_ = t.version();
        rb->syncedPosition_ = position;
        rb->syncedRotation_ = rotation;
        // Our own write moved the parts along; their place in the body is unchanged.
        for (const Rigidbody::Part& part : rb->parts_) {
            if (Collider* c = part.collider.Get()) c->syncedVersion_ = c->transform().version();
        }
    }
}

// ---- events ----------------------------------------------------------------------

Physics::Side Physics::Resolve(std::uint64_t userData) const {
    Object* object = engine_.handles().Get(Unpack(userData));
    // Names the last rigidbody even if the collider is off by now, so that its exits still carry
    // it. A destroyed component gives an empty side.
    if (auto* c = dynamic_cast<Collider*>(object)) return Side{c, c->rigidbody_.Get()};
    if (auto* rb = dynamic_cast<Rigidbody*>(object)) return Side{nullptr, rb};
    return Side{};
}

Collider* Physics::NearestPart(const Rigidbody& rb, Vec3 worldPoint) const {
    const Vec3 local = glm::inverse(world_->GetRotation(rb.body_)) * (worldPoint - world_->GetPosition(rb.body_));
    Collider* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const Rigidbody::Part& part : rb.parts_) {
        Collider* c = part.collider.Get();
        if (!c) continue;
        const float distance = DistanceTo(part.shape, local);
        if (distance < nearestDistance) {
            nearest = c;
            nearestDistance = distance;
        }
    }
    if (nearest) return nearest;
    // Switched off with its colliders: they left the body, but its last exits still
    // name one of them.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
        // Counts just the solid colliders last attached to this rigidbody. Their placed shapes
        // left with parts_, so the distance goes to the centre.
        if (c->rigidbody_.Get() != &rb || c->syncedTrigger_) continue;
        const float distance = glm::length(c->worldCenter() - worldPoint);
        if (distance < nearestDistance) {
            nearest = c;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void Physics::Gather(const GameObject& object, Delivery delivery, std::vector<Delivery>& out) const {
    // `delivery` comes by value and serves as a template: each component's entry is a copy with
    // that component as the target.
    for (const auto& component : object.components()) {
        delivery.target = Ref<Component>(component.get());
        out.push_back(delivery);
    }
}

void Physics::DeliverEvents() {
    // The whole list of calls is collected before the first callback runs, since callbacks may
    // destroy objects or change the component lists walked here.
    const std::vector<PhysicsEvent> events = world_->TakeEvents();
    if (events.empty()) return;
    std::vector<Collision> collisions;
    std::vector<Delivery> deliveries;
    const auto where = [](const Side& side) {
        return side.collider ? side.collider->worldCenter() : side.rigidbody->position();
    };

    for (const PhysicsEvent& event : events) {
        if (event.type == PhysicsEventType::CollisionExit) continue;
        Side a = Resolve(event.userDataA);
        Side b = Resolve(event.userDataB);
        if ((!a.collider && !a.rigidbody) || (!b.collider && !b.rigidbody)) continue;

        if (event.type == PhysicsEventType::CollisionEnter) {
            // The first contact point picks the part of a compound body on either side; without
            // contacts, b's position is used for both.
            const Vec3 at = event.contacts.empty() ? where(b) : event.contacts.front().point;
            if (!a.collider) a.collider = NearestPart(*a.rigidbody, at);
            if (!b.collider) b.collider = NearestPart(*b.rigidbody, at);
            if (!a.collider || !b.collider) continue;
            const auto seenBy = [](const Side& other, const PhysicsEvent& e) {
                return Collision{Ref<Collider>(other.collider), Ref<GameObject>(other.collider->gameObject()),
                                 Ref<Rigidbody>(other.rigidbody), e.contacts, e.relativeVelocity};
            };
            const std::size_t forA = collisions.size();
            // The event is told from a's side, so a gets it as it is and b gets it flipped, right
            // after it in the list. Each copy names the opposite side as the other.
            collisions.push_back(seenBy(b, event));
            collisions.push_back(seenBy(a, Flipped(event)));
            const Delivery toA{{}, event.type, {}, forA};
            const Delivery toB{{}, event.type, {}, forA + 1};
            Gather(a.collider->gameObject(), toA, deliveries);
            Gather(b.collider->gameObject(), toB, deliveries);
            // The rigidbody's object hears of it too, unless it is also the collider's object,
            // whose components would then be called twice.
            if (a.rigidbody && &a.rigidbody->gameObject() != &a.collider->gameObject()) {
                Gather(a.rigidbody->gameObject(), toA, deliveries);
            }
            if (b.rigidbody && &b.rigidbody->gameObject() != &b.collider->gameObject()) {
                Gather(b.rigidbody->gameObject(), toB, deliveries);
            }
            continue;
        }

        // Two colliders without a rigidbody never talk; nor do a rigidbody's own parts.
        if (!a.rigidbody && !b.rigidbody) continue;
        if (a.rigidbody == b.rigidbody) continue;
        // Reads the synced flag, which the world was told, and not isTrigger, which may have
        // changed since.
        const auto isTrigger = [](const Side& side) { return side.collider && side.collider->syncedTrigger_; };
        if (!isTrigger(a) && isTrigger(b)) std::swap(a, b);  // the trigger's side first
        if (!a.collider) a.collider = NearestPart(*a.rigidbody, where(b));
        if (!b.collider) b.collider = NearestPart(*b.rigidbody, where(a));
        if (!a.collider || !b.collider) continue;
        const Delivery toA{{}, event.type, Ref<Collider>(b.collider), 0};
        const Delivery toB{{}, event.type, Ref<Collider>(a.collider), 0};
        Gather(a.collider->gameObject(), toA, deliveries);
        Gather(b.collider->gameObject(), toB, deliveries);
        if (a.rigidbody && &a.rigidbody->gameObject() != &a.collider->gameObject()) {
            Gather(a.rigidbody->gameObject(), toA, deliveries);
        }
        if (b.rigidbody && &b.rigidbody->gameObject() != &b.collider->gameObject()) {
            Gather(b.rigidbody->gameObject(), toB, deliveries);
        }
    }

    for (const Delivery& delivery : deliveries) {
        Component* target = delivery.target.Get();
        // Earlier callbacks may have switched off or destroyed this target, so it is checked right
        // before its call. A trigger callback also needs the other collider alive, whereas a
        // collision is still delivered with handles that read empty.
        if (!target || !target->IsLive() || target->gameObject().IsDestroying()) continue;
        switch (delivery.type) {
            case PhysicsEventType::TriggerEnter:
                if (Collider* other = delivery.other.Get()) target->OnTriggerEnter(*other);
                break;
            case PhysicsEventType::TriggerExit:
                if (Collider* other = delivery.other.Get()) target->OnTriggerExit(*other);
                break;
            case PhysicsEventType::CollisionEnter:
                target->OnCollisionEnter(collisions[delivery.collision]);
                break;
            case PhysicsEventType::CollisionExit:
                break;
        }
    }
}

// ---- queries ---------------------------------------------------------------------

std::optional<RaycastInfo> Physics::ToInfo(const std::optional<RaycastHit>& hit) const {
    if (!hit) return std::nullopt;
    RaycastInfo info;
    info.point = hit->point;
    info.normal = hit->normal;
    info.distance = hit->distance;
    const Side side = Resolve(hit->userData);
    info.rigidbody = Ref<Rigidbody>(side.rigidbody);
    // A rigidbody's body has no single collider, so the part nearest to the hit point is named;
    // the handle stays empty if none is found.
    info.collider = Ref<Collider>(
        side.collider ? side.collider : (side.rigidbody ? NearestPart(*side.rigidbody, hit->point) : nullptr));
    return info;
}

std::optional<RaycastInfo> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                                            bool hitTriggers) const {
    // The world answers from the poses it was last given or stepped to, so a transform moved since
    // then is not seen yet. A miss gives nullopt.
    return ToInfo(world_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers));
}

std::optional<RaycastInfo> Physics::Linecast(Vec3 from, Vec3 to, std::uint32_t layerMask, bool hitTriggers) const {
    return ToInfo(world_->Linecast(from, to, layerMask, hitTriggers));
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                              bool hitTriggers) const {
    std::vector<Collider*> found;
    for (BodyId body : world_->OverlapSphere(center, radius, layerMask, hitTriggers)) {
        const Side side = Resolve(world_->GetUserData(body));
        if (side.collider) {
            found.push_back(side.collider);
            continue;
        }
        if (!side.rigidbody) continue;
        // Of a rigidbody's body, the parts the sphere reaches (at least the nearest).
        const Vec3 local = glm::inverse(world_->GetRotation(body)) * (center - world_->GetPosition(body));
        const std::size_t before = found.size();
        Collider* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::infinity();
        for (const Rigidbody::Part& part : side.rigidbody->parts_) {
            Collider* c = part.collider.Get();
            if (!c) continue;
            const float distance = DistanceTo(part.shape, local);
            // The world reported the body as a whole, so each part is now tested by itself: with a
            // radius of 2, parts at distances 1.5 and 3 add just the first.
            if (distance <= radius) found.push_back(c);
            if (distance < nearestDistance) {
                nearest = c;
                nearestDistance = distance;
            }
        }
        // If no part measures within the radius although the world reported the body, the nearest
        // one stands for it, so the hit is not lost.
        if (found.size() == before && nearest) found.push_back(nearest);
    }
    return found;
}

}  // namespace sky
