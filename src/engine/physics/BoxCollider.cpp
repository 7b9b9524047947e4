/*
 * Half extents are absolute, so a negative size or scale still gives a valid box.
 */
#include "engine/physics/BoxCollider.h"

namespace sky {

void BoxCollider::Reflect(ClassBuilder<BoxCollider>& c) { c.Inherits<Collider>(); }

ShapeDesc BoxCollider::SizedShape(Vec3 scale) const { return ShapeDesc::Box(glm::abs(size * scale) * 0.5f); }

}  // namespace sky
