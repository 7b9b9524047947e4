#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

namespace sky {

class FlightModel;

// Feeds the aerodynamic controller each physics step: the stick's two axes, the
// air-brake button and the throttle slider, whose value is a rate of change of
// the throttle rather than the throttle itself.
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
};

}  // namespace sky
