/*
 * Passes a collider's lifecycle calls on to the engine's Physics service, which owns its place in
 * the world; the lookups read the scene graph as it is now, not the last synced state.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace sky {

void Collider::Reflect(ClassBuilder<Collider>& c) { c.Field("isTrigger", &Collider::isTrigger); }

Rigidbody* Collider::attachedRigidbody() const { return Physics::NearestRigidbody(gameObject()); }

Vec3 Collider::worldCenter() const { return transform().TransformPoint(center); }

void Collider::OnEnable() { engine().physics().ColliderEnabled(*this); }
void Collider::OnDisable() { engine().physics().ColliderDisabled(*this); }
void Collider::OnDestroy() { engine().physics().ColliderDestroyed(*this); }

}  // namespace sky
