#include "game/flight/FlightModelInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/flight/FlightModel.h"

namespace sky {

void FlightModelInput::Reflect(ClassBuilder<FlightModelInput>& c) {
    c.Field("m_Aeroplane", &FlightModelInput::m_Aeroplane);
    c.Field("planeSlider", &FlightModelInput::planeSlider);
    c.Field("isPlaneResetting", &FlightModelInput::isPlaneResetting);
    c.Field("throttle", &FlightModelInput::throttle);
    c.Field("yaw", &FlightModelInput::yaw);
    c.Field("airBrakes", &FlightModelInput::airBrakes);
}

void FlightModelInput::Awake() { m_Aeroplane = gameObject().GetComponent<FlightModel>(); }

void FlightModelInput::FixedUpdate() {
    const Input& input = engine().input();
    const float roll = input.GetAxis("Horizontal");
    const float pitch = input.GetAxis("Vertical");
    airBrakes = input.GetButton("Fire1");
    // Roll and yaw share the stick's sideways axis.
    yaw = input.GetAxis("Horizontal");
    throttle = planeSlider ? planeSlider->value() : 0.0f;
    if (isPlaneResetting || !m_Aeroplane) return;
    m_Aeroplane->Move(roll, pitch, yaw, throttle, airBrakes);
}

}  // namespace sky
