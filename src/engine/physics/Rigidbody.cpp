/*
 * Forwards a component's calls to its body in the physics world and keeps that body's settings
 * level with the public fields. Fields are written without notice, so changes are found by
 * comparing them with sent_, the copy last handed over. Setters and force calls run that
 * comparison first, so they act under the current settings. Without a live body, velocities are
 * stored, forces and move targets are dropped, and the pose comes from the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace sky {

void Rigidbody::Reflect(ClassBuilder<Rigidbody>& c) {
    c.Field("mass", &Rigidbody::mass);
    c.Field("drag", &Rigidbody::drag);
    c.Field("angularDrag", &Rigidbody::angularDrag);
    c.Field("useGravity", &Rigidbody::useGravity);
    c.Field("isKinematic", &Rigidbody::isKinematic);
    c.Field("constraints", &Rigidbody::constraints);
    // Scripts get the scalar speed under this name, not the vector.
    c.Field("velocity", &Rigidbody::speed_);
}

PhysicsWorld& Rigidbody::world() const { return engine().physics().world(); }

// Filled by position, so the order must match the declaration of Settings; two swapped floats
// would still compile.
Rigidbody::Settings Rigidbody::CurrentSettings() const {
    return Settings{isKinematic,       mass, drag, angularDrag, useGravity, constraints, continuousCollision,
                    maxAngularVelocity};
}

// Relies on sent_ matching what the body holds: a field equal to its sent_ copy is not passed on.
void Rigidbody::SyncSettings() {
    if (body_.IsNull()) return;
    PhysicsWorld& w = world();
    const Settings now = CurrentSettings();
    if (now.isKinematic != sent_.isKinematic)
        w.SetType(body_, now.isKinematic ? BodyType::Kinematic : BodyType::Dynamic);
    if (now.mass != sent_.mass) w.SetMass(body_, now.mass);
    if (now.drag != sent_.drag) w.SetDrag(body_, now.drag);
    if (now.angularDrag != sent_.angularDrag) w.SetAngularDrag(body_, now.angularDrag);
    if (now.useGravity != sent_.useGravity) w.SetUseGravity(body_, now.useGravity);
    if (now.constraints != sent_.constraints) {
        // FreezePositionY | FreezeRotationX is 2 | 8 = 10, which sets just those two of the six
        // flags.
        const auto has = [&](RigidbodyConstraints flag) { return HasConstraint(now.constraints, flag); };
        w.SetConstraints(
            body_,
            BodyConstraints{has(RigidbodyConstraints::FreezePositionX), has(RigidbodyConstraints::FreezePositionY),
                            has(RigidbodyConstraints::FreezePositionZ), has(RigidbodyConstraints::FreezeRotationX),
                            has(RigidbodyConstraints::FreezeRotationY), has(RigidbodyConstraints::FreezeRotationZ)});
    }
    if (now.continuousCollision != sent_.continuousCollision) w.SetContinuousCollision(body_, now.continuousCollision);
    if (now.maxAngularVelocity != sent_.maxAngularVelocity) w.SetMaxAngularVelocity(body_, now.maxAngularVelocity);
    sent_ = now;
}

Vec3 Rigidbody::velocity() const {
    if (!Usable()) return pendingVelocity_.value_or(Vec3(0.0f));
    return world().GetLinearVelocity(body_);
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Usable()) {
        pendingVelocity_ = v;
        return;
    }
    // Must precede the write: if isKinematic was just cleared, this switches the body to Dynamic,
    // which starts it at rest and would wipe a velocity set earlier.
    SyncSettings();
    if (isKinematic) return;
    world().SetLinearVelocity(body_, v);
    // Refreshed here so scripts need not wait for a step; (3, 0, 4) gives 5.
    speed_ = glm::length(v);
}

Vec3 Rigidbody::angularVelocity() const {
    if (!Usable()) return pendingAngularVelocity_.value_or(Vec3(0.0f));
    return world().GetAngularVelocity(body_);
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Usable()) {
        pendingAngularVelocity_ = w;
        return;
    }
    SyncSettings();
    if (!isKinematic) world().SetAngularVelocity(body_, w);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Usable()) return;
    // Mass has to be current, since Force and Impulse are divided by it.
    SyncSettings();
    world().AddForce(body_, force, mode);
}

// Local axes are the transform's: game code may have turned it since the last step.
void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) {
    AddForce(transform().rotation() * localForce, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Usable()) return;
    SyncSettings();
    world().AddTorque(body_, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) {
    AddTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::MovePosition(Vec3 p) {
    // Only records the target, a later call replacing it; position() still reports the body's
    // present pose.
    if (Usable()) movePosition_ = p;
}

void Rigidbody::MoveRotation(Quat q) {
    if (Usable()) moveRotation_ = glm::normalize(q);
}

Vec3 Rigidbody::position() const { return Usable() ? world().GetPosition(body_) : transform().position(); }
Quat Rigidbody::rotation() const { return Usable() ? world().GetRotation(body_) : transform().rotation(); }

// These hooks hand over to the physics service; nothing here assigns body_.
void Rigidbody::OnEnable() { engine().physics().RigidbodyEnabled(*this); }
void Rigidbody::OnDisable() { engine().physics().RigidbodyDisabled(*this); }
void Rigidbody::OnDestroy() { engine().physics().RigidbodyDestroyed(*this); }

}  // namespace sky
