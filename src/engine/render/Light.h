#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace sky {

enum class LightKind { Directional, Point, Spot };

// Directional lights shine along their object's forward; point and spot lights
// reach `range` metres from their object.
class Light : public Component {
    SKY_COMPONENT(Light)
public:
    Light() { SetDrawnAs(DrawnAs::Light); }
    static void Reflect(ClassBuilder<Light>& c);

    LightKind kind = LightKind::Directional;
    Color color = kWhite;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    bool shadows = false;
};

}  // namespace sky
