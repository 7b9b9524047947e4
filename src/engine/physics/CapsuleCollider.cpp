/*
 * Builds a capsule from radius, height and axis. Case 0 turns local y onto x, case 2 onto z, and
 * other values keep y.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace sky {

void CapsuleCollider::Reflect(ClassBuilder<CapsuleCollider>& c) {
    c.Inherits<Collider>();
    c.Field("radius", &CapsuleCollider::radius);
    c.Field("height", &CapsuleCollider::height);
    c.Field("direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::SizedShape(Vec3 scale) const {
    // The world's capsules run along local y; turn y onto the chosen axis.
    const float halfTurn = glm::half_pi<float>();
    switch (direction) {
        case 0:
            // The radius takes the larger cross scale: radius 0.5 and height 2 at scale (2, 1, 3)
            // give radius 1.5 and height 4 along x.
            return ShapeDesc::Capsule(std::abs(radius) * std::max(scale.y, scale.z), height * scale.x, Vec3(0.0f),
                                      glm::angleAxis(-halfTurn, Vec3(0, 0, 1)));
        case 2:
            return ShapeDesc::Capsule(std::abs(radius) * std::max(scale.x, scale.y), height * scale.z, Vec3(0.0f),
                                      glm::angleAxis(halfTurn, Vec3(1, 0, 0)));
        default:
            return ShapeDesc::Capsule(std::abs(radius) * std::max(scale.x, scale.z), height * scale.y);
    }
}

}  // namespace sky
