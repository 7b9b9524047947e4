#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace sky {

// The car's engine note: its pitch rises with speed, 1 at rest and 1.6 at 20 m/s.
class CarSound : public Component {
    SKY_COMPONENT(CarSound)
public:
    static void Reflect(ClassBuilder<CarSound>& c);

    Ref<AudioSource> audioSource;
    Ref<Rigidbody> body;

    static float PitchFor(float speed) { return speed * 0.6f / 20.0f + 1.0f; }

    void Start() override;
    void Update() override;
};

}  // namespace sky
