#pragma once

#include "engine/core/Engine.h"

namespace sky {

// A showcase pivot: spins about its own up axis at 40 degrees per second with its
// camera looking in at the middle.
class RotatingCamScript : public Component {
    SKY_COMPONENT(RotatingCamScript)
public:
    static void Reflect(ClassBuilder<RotatingCamScript>& c);

    static constexpr float kDegreesPerSecond = 40.0f;

    Ref<GameObject> rotatingCamera;  // as a rule a child of the pivot

    void Start() override;
    void Update() override;
};

}  // namespace sky
