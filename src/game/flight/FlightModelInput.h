#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

namespace sky {

class FlightModel;

// Feeds the aerodynamic controller each physics step: the stick's two axes, the
// air-brake button and the throttle slider. The slider is the throttle lever the
// player sees: the input handed to the model is the rate that moves the engine's
// throttle towards it (as fast as the engine spools, both ways), so the throttle
// falls when the lever is pulled back and holds where the lever rests.
class FlightModelInput : public Component {
    SKY_COMPONENT(FlightModelInput)
public:
    static void Reflect(ClassBuilder<FlightModelInput>& c);

    Ref<FlightModel> m_Aeroplane;
    Ref<Slider> planeSlider;
    bool isPlaneResetting = false;  // while the airspace guard turns the aircraft, the model gets no step
    float throttle = 0.0f;
    float yaw = 0.0f;
    bool airBrakes = false;

    void Awake() override;
    void FixedUpdate() override;

    // The throttle input (-1..1) that brings `current` to `lever` within one step of
    // `dt` seconds at `changeSpeed` per second, or as far as one step goes.
    static float InputTowards(float lever, float current, float dt, float changeSpeed);
};

}  // namespace sky
