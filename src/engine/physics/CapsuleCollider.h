#pragma once

#include "engine/physics/Collider.h"

namespace sky {

// A capsule around `center` along one local axis (`direction` 0 = x, 1 = y, 2 = z).
// `height` runs tip to tip, caps included; a height below twice the radius reads as
// a sphere. The scale along the axis stretches the height, the larger of the other
// two the radius.
class CapsuleCollider : public Collider {
    SKY_COMPONENT(CapsuleCollider)
public:
    static void Reflect(ClassBuilder<CapsuleCollider>& c);

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ShapeDesc SizedShape(Vec3 scale) const override;

private:
    Vec4 Dimensions() const override { return Vec4(radius, height, static_cast<float>(direction), 0.0f); }
};

}  // namespace sky
