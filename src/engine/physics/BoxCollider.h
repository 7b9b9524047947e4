#pragma once

#include "engine/physics/Collider.h"

namespace sky {

// A box of `size` (edge lengths in the object's local space) around `center`.
class BoxCollider : public Collider {
    SKY_COMPONENT(BoxCollider)
public:
    static void Reflect(ClassBuilder<BoxCollider>& c);

    Vec3 size{1.0f};

    ShapeDesc SizedShape(Vec3 scale) const override;

private:
    Vec4 Dimensions() const override { return Vec4(size, 0.0f); }
};

}  // namespace sky
