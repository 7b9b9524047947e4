#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Puts a camera at its preset local position each time this is switched on.
class SetCameraPositions : public Component {
    SKY_COMPONENT(SetCameraPositions)
public:
    static void Reflect(ClassBuilder<SetCameraPositions>& c);

    Ref<GameObject> camera;
    Vec3 cameraPosition{0.0f};

    void OnEnable() override;
};

}  // namespace sky
