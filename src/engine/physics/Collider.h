#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace sky {

class Rigidbody;

// A solid or trigger volume on its object, in the object's layer. A live collider
// either belongs to the nearest live Rigidbody on its object or a parent (solid
// colliders join that rigidbody's body; triggers get a body of their own that
// follows the object) or, with no rigidbody, is a static body of its own.
// Field changes, moves and scale changes reach the world before the next physics
// step; enabling, disabling, adding and destroying take effect at once.
class Collider : public Component {
    SKY_COMPONENT(Collider)
public:
    static void Reflect(ClassBuilder<Collider>& c);

    bool isTrigger = false;
    Vec3 center{0.0f};  // in the object's local space, so it scales with the object

    // The nearest live rigidbody on this object or a parent, or null.
    Rigidbody* attachedRigidbody() const;
    Vec3 worldCenter() const;

    // The shape for an object of this (positive) world scale, centred on the collider
    // and turned into the object's axes.
    virtual ShapeDesc SizedShape(Vec3 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;

    // The fields that size the shape, to notice a change cheaply before each step.
    virtual Vec4 Dimensions() const = 0;

    BodyId body_;               // its own body; null while part of a rigidbody's body
    Ref<Rigidbody> rigidbody_;  // the rigidbody it was last attached to
    bool inCompound_ = false;   // one of the shapes of rigidbody_'s body
    std::int32_t slot_ = -1;    // place in the service's list of live colliders

    // What the world was last told, to find what changed before a step.
    unsigned syncedVersion_ = ~0u;
    bool syncedTrigger_ = false;
    int syncedLayer_ = -1;
    Vec3 syncedScale_{1.0f};
    Vec3 syncedCenter_{0.0f};
    Vec4 syncedDimensions_{0.0f};
    ShapeDesc placedShape_;  // as given to its own body
};

}  // namespace sky
