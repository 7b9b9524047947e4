#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Spins a propeller or rotor; on real time, so rotors keep turning in a pause.
class wingsrotator : public Component {
    SKY_COMPONENT(wingsrotator)
public:
    static void Reflect(ClassBuilder<wingsrotator>& c);

    Vec3 rotationVector{0.0f, 0.0f, 360.0f};  // degrees per second
    float speedtoRotate = 1.0f;

    void Update() override;
};

}  // namespace sky
