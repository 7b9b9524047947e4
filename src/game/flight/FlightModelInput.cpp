/*
 * Turns the stick, brake button and throttle slider into one Move on the flight model per physics
 * step. The slider gives a target position, not a rate, so the throttle input is worked out afresh
 * from its gap to the model's own Throttle.
 */
#include "game/flight/FlightModelInput.h"

#include <algorithm>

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

float FlightModelInput::InputTowards(float lever, float current, float dt, float changeSpeed) {
    const float step = dt * changeSpeed;
    // A zero step, as when time stands still, would divide by zero below.
    if (!(step > 0.0f)) return 0.0f;
    // With a step of 0.006, a lever at 0.8 and a throttle at 0.797 give 0.5; a throttle at 0.5
    // gives 50, cut to 1.
    return std::clamp((std::clamp(lever, 0.0f, 1.0f) - current) / step, -1.0f, 1.0f);
}

void FlightModelInput::Awake() { m_Aeroplane = gameObject().GetComponent<FlightModel>(); }

void FlightModelInput::FixedUpdate() {
    const Input& input = engine().input();
    const float roll = input.GetAxis("Horizontal");
    const float pitch = input.GetAxis("Vertical");
    airBrakes = input.GetButton("Fire1");
    // Roll and yaw share the stick's sideways axis.
    yaw = input.GetAxis("Horizontal");
    // During a reset yaw and airBrakes stay current, but throttle keeps its last value.
    if (isPlaneResetting || !m_Aeroplane) return;
    throttle = planeSlider ? InputTowards(planeSlider->normalizedValue(), m_Aeroplane->Throttle,
                                          engine().time().deltaTime(), m_Aeroplane->throttleChangeSpeed)
                           : 0.0f;
    m_Aeroplane->Move(roll, pitch, yaw, throttle, airBrakes);
}

}  // namespace sky
