#pragma once

#include "engine/physics/Collider.h"

namespace sky {

// A sphere around `center`. It stays round under a non-uniform scale: the largest
// axis of the scale sizes it.
class SphereCollider : public Collider {
    SKY_COMPONENT(SphereCollider)
public:
    static void Reflect(ClassBuilder<SphereCollider>& c);

    float radius = 0.5f;

    ShapeDesc SizedShape(Vec3 scale) const override;

private:
    Vec4 Dimensions() const override { return Vec4(radius, 0.0f, 0.0f, 0.0f); }
};

}  // namespace sky
