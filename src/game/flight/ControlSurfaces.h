#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Turns the aircraft's ailerons, elevator and rudders after the pilot's stick (or
// the autopilot's, which moves the same stick), as the controller on the same
// object reads it: the aerodynamic model's roll, pitch and yaw inputs, or the
// arcade controller's two axes. Each surface is a child turned about its hinge
// (its own x axis for ailerons and elevator, y for rudders) from the rest pose it
// had at Start, towards the input at `rate` degrees a second, so a tap of the stick
// shows as a short, smooth deflection. It stands still in a pause.
class ControlSurfaces : public Component {
    SKY_COMPONENT(ControlSurfaces)
public:
    static void Reflect(ClassBuilder<ControlSurfaces>& c);

    Ref<GameObject> aileronLeft;
    Ref<GameObject> aileronRight;
    Ref<GameObject> elevator;
    Ref<GameObject> rudder;
    Ref<GameObject> rudder2;   // the second fin's, on twin fins
    float maxAileron = 18.0f;  // degrees
    float maxElevator = 20.0f;
    float maxRudder = 22.0f;
    float rate = 110.0f;  // degrees a second

    // Now, in degrees: trailing edge up for ailerons and elevator, to the right for rudders.
    float aileron = 0.0f;  // the right aileron's; the left one's is its opposite
    float elevatorAngle = 0.0f;
    float rudderAngle = 0.0f;

    void Start() override;
    void Update() override;

private:
    struct Input {
        float roll = 0.0f, pitch = 0.0f, yaw = 0.0f;
    };
    Input Read() const;
    static void Turn(const Ref<GameObject>& part, const Quat& rest, Vec3 axis, float degrees);

    Quat restLeft_{1, 0, 0, 0}, restRight_{1, 0, 0, 0}, restElevator_{1, 0, 0, 0}, restRudder_{1, 0, 0, 0},
        restRudder2_{1, 0, 0, 0};
};

}  // namespace sky
