#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sky {

// A new contact as one side sees it, handed to OnCollisionEnter. "Other" is the
// side that was hit; the handles read as empty once it is destroyed.
struct Collision {
    Ref<Collider> collider;              // the other collider (of a compound body, the one nearest the first contact)
    Ref<GameObject> gameObject;          // the other collider's object
    Ref<Rigidbody> rigidbody;            // the other collider's rigidbody; empty for a static collider
    std::vector<ContactPoint> contacts;  // normals point from the other side towards this one
    Vec3 relativeVelocity{0.0f};         // this side's velocity minus the other's, as they met
};

}  // namespace sky
