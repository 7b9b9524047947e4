#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Turns an object by the device's tilt, adding to the rotation it started with.
class TiltController : public Component {
    SKY_COMPONENT(TiltController)
public:
    static void Reflect(ClassBuilder<TiltController>& c);

    float speed = 1.0f;
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    void Update() override;
};

}  // namespace sky
