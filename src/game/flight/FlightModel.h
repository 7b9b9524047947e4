#pragma once

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace sky {

// The aerodynamic controller: engine power, lift, drag, the alignment of velocity
// and nose, control torques and automatic levelling, one Move per physics step.
// The level controller scales its power (speed multiplier, boosts) and the cockpit
// gauges read speedPlane through instance.
class FlightModel : public Component {
    SKY_COMPONENT(FlightModel)
public:
    static void Reflect(ClassBuilder<FlightModel>& c);

    // The flight model created last; the gauges read it.
    static inline Ref<FlightModel> instance;

    float speedMultiplier = 1.0f;
    float maxEnginePower = 40.0f;
    float lift = 0.002f;
    float zeroLiftSpeed = 300.0f;
    float rollEffect = 1.0f;
    float pitchEffect = 1.0f;
    float yawEffect = 0.2f;
    float bankedTurnEffect = 0.5f;
    float aerodynamicEffect = 0.02f;
    float autoTurnPitch = 0.5f;
    float autoRollLevel = 0.2f;
    float autoPitchLevel = 0.2f;
    float airBrakesEffect = 3.0f;
    float throttleChangeSpeed = 0.3f;
    float dragIncreaseFactor = 0.001f;
    int planeResetSpeedMultiplier = 1;

    // Run-time state.
    float Altitude = 0.0f;
    float Throttle = 0.0f;
    bool AirBrakes = false;
    float ForwardSpeed = 0.0f;
    float EnginePower = 0.0f;
    float RollAngle = 0.0f;   // radians
    float PitchAngle = 0.0f;  // radians
    float RollInput = 0.0f;
    float PitchInput = 0.0f;
    float YawInput = 0.0f;
    float ThrottleInput = 0.0f;
    float speedPlane = 0.0f;
    float startDrag = 0.0f;
    float startAngularDrag = 0.0f;
    float aeroFactor = 0.0f;
    float bankedTurnAmount = 0.0f;
    Ref<Rigidbody> m_Rigidbody;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One physics step of the model; dt is the fixed step.
    void Move(float roll, float pitch, float yaw, float throttle, bool airBrakes);

    // The last step's linear force and torque, before the body integrates them.
    Vec3 lastForce{0.0f};
    Vec3 lastTorque{0.0f};
    float lastLift = 0.0f;

private:
    void TakeBody();
    void CalculateRollAndPitchAngles();
    void AutoLevel();
    void CalculateForwardSpeed(Vec3 velocity);
    void ControlThrottle(float dt);
    void CalculateDrag(Vec3 velocity);
    Vec3 CaluclateAerodynamicEffect(Vec3 velocity, float dt);
    void CalculateLinearForces(Vec3 velocity);
    void CalculateTorque();
    void CalculateAltitude();

    bool started_ = false;
};

}  // namespace sky
