/*
 * Exposes the radius to reflection and derives the scaled sphere from it.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace sky {

void SphereCollider::Reflect(ClassBuilder<SphereCollider>& c) {
    c.Inherits<Collider>();
    c.Field("radius", &SphereCollider::radius);
}

ShapeDesc SphereCollider::SizedShape(Vec3 scale) const {
    // Radius -0.5 at scale (1, 3, 2) gives 1.5.
    return ShapeDesc::Sphere(std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace sky
