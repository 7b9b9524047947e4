#pragma once

#include "engine/core/Engine.h"

namespace sky {

// On each plane's camera anchor: how the follow camera sits behind that plane.
class CamStats : public Component {
    SKY_COMPONENT(CamStats)
public:
    static void Reflect(ClassBuilder<CamStats>& c);

    float distance = 12.0f;
    float height = 4.0f;
    float rotationDamping = 3.0f;
    float heightDamping = 2.0f;
};

}  // namespace sky
