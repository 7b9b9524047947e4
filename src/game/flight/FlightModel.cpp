/*
 * Flies the aircraft as a rigid body: Move turns stick and throttle into drag, a corrected
 * velocity, one force and one torque. Its steps pass results on through fields, so their order
 * matters: the angles feed the levelling, ForwardSpeed feeds drag, lift and torque, and aeroFactor
 * must be fresh before the last two. Rates use the fixed time step, so Move belongs in the physics
 * step. Without a Rigidbody the inputs, angles and throttle are still updated, but nothing is
 * pushed.
 */
#include "game/flight/FlightModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace sky {

void FlightModel::Reflect(ClassBuilder<FlightModel>& c) {
    c.Field("speedMultiplier", &FlightModel::speedMultiplier);
    c.Field("maxEnginePower", &FlightModel::maxEnginePower);
    c.Field("lift", &FlightModel::lift);
    c.Field("zeroLiftSpeed", &FlightModel::zeroLiftSpeed);
    c.Field("rollEffect", &FlightModel::rollEffect);
    c.Field("pitchEffect", &FlightModel::pitchEffect);
    c.Field("yawEffect", &FlightModel::yawEffect);
    c.Field("bankedTurnEffect", &FlightModel::bankedTurnEffect);
    c.Field("aerodynamicEffect", &FlightModel::aerodynamicEffect);
    c.Field("autoTurnPitch", &FlightModel::autoTurnPitch);
    c.Field("autoRollLevel", &FlightModel::autoRollLevel);
    c.Field("autoPitchLevel", &FlightModel::autoPitchLevel);
    c.Field("airBrakesEffect", &FlightModel::airBrakesEffect);
    c.Field("throttleChangeSpeed", &FlightModel::throttleChangeSpeed);
    c.Field("dragIncreaseFactor", &FlightModel::dragIncreaseFactor);
    c.Field("planeResetSpeedMultiplier", &FlightModel::planeResetSpeedMultiplier);
    c.Field("Altitude", &FlightModel::Altitude);
    c.Field("Throttle", &FlightModel::Throttle);
    c.Field("AirBrakes", &FlightModel::AirBrakes);
    c.Field("ForwardSpeed", &FlightModel::ForwardSpeed);
    c.Field("EnginePower", &FlightModel::EnginePower);
    c.Field("RollAngle", &FlightModel::RollAngle);
    c.Field("PitchAngle", &FlightModel::PitchAngle);
    c.Field("RollInput", &FlightModel::RollInput);
    c.Field("PitchInput", &FlightModel::PitchInput);
    c.Field("YawInput", &FlightModel::YawInput);
    c.Field("ThrottleInput", &FlightModel::ThrottleInput);
    c.Field("speedPlane", &FlightModel::speedPlane);
    c.Field("aeroFactor", &FlightModel::aeroFactor);
    c.Field("bankedTurnAmount", &FlightModel::bankedTurnAmount);
}

void FlightModel::Awake() { instance = this; }

void FlightModel::Start() { TakeBody(); }

void FlightModel::OnDestroy() {
    // Clears the shared pointer only while it still names this object, so destroying an old
    // aircraft does not drop a newer one.
    if (instance.Get() == this) instance = nullptr;
}

void FlightModel::TakeBody() {
    // Both Start and Move come through here, as Move may be called first. The drags must be read
    // just once: CalculateDrag overwrites them on the body, and a second reading would take the
    // altered values as the base.
    if (started_) return;
    started_ = true;
    m_Rigidbody = gameObject().GetComponent<Rigidbody>();
    if (m_Rigidbody) {
        startDrag = m_Rigidbody->drag;
        startAngularDrag = m_Rigidbody->angularDrag;
    }
    // The engine has no wheel colliders: the aircraft rolls on its hull's collider,
    // so there is no wheel motor torque to set.
}

void FlightModel::Move(float roll, float pitch, float yaw, float throttle, bool airBrakes) {
    TakeBody();
    RollInput = std::clamp(roll, -1.0f, 1.0f);
    PitchInput = std::clamp(pitch, -1.0f, 1.0f);
    YawInput = std::clamp(yaw, -1.0f, 1.0f);
    ThrottleInput = std::clamp(throttle, -1.0f, 1.0f);
    AirBrakes = airBrakes;
    const float dt = engine().time().fixedDeltaTime();
    const Vec3 velocity = m_Rigidbody ? m_Rigidbody->velocity() : Vec3(0.0f);

    CalculateRollAndPitchAngles();
    AutoLevel();
    CalculateForwardSpeed(velocity);
    ControlThrottle(dt);
    CalculateDrag(velocity);
    // The lift is worked out from this corrected velocity, not from the one read at the start of
    // the step.
    const Vec3 aligned = CaluclateAerodynamicEffect(velocity, dt);
    CalculateLinearForces(aligned);
    CalculateTorque();
    CalculateAltitude();
}

void FlightModel::CalculateRollAndPitchAngles() {
    Transform& t = transform();
    Vec3 flatForward = t.forward();
    flatForward.y = 0.0f;
    // With the nose exactly vertical there is no level heading to measure against, so both angles
    // keep their last values.
    if (glm::dot(flatForward, flatForward) <= 0.0f) return;
    const float length = glm::length(flatForward);
    flatForward = length < 0.00001f ? Vec3(0.0f) : flatForward / length;
    const Vec3 localFlatForward = t.InverseTransformDirection(flatForward);
    // Nose down is positive: with the nose 30 degrees up, the level heading lies below it in local
    // space and the result is about -0.52 radians. RollAngle is positive with the right wing down.
    PitchAngle = std::atan2(localFlatForward.y, localFlatForward.z);
    const Vec3 flatRight = glm::cross(kUp, flatForward);
    const Vec3 localFlatRight = t.InverseTransformDirection(flatRight);
    RollAngle = std::atan2(localFlatRight.y, localFlatRight.x);
}

void FlightModel::AutoLevel() {
    bankedTurnAmount = std::sin(RollAngle);
    // An input of exactly zero counts as a centred stick, and any other value switches the
    // levelling off for that axis.
    if (RollInput == 0.0f) RollInput = -RollAngle * autoRollLevel;
    if (PitchInput == 0.0f) {
        // The second term pulls the nose up in a bank to either side: at 30 degrees the sine is
        // 0.5, so a quarter of autoTurnPitch is applied.
        PitchInput = -PitchAngle * autoPitchLevel - std::fabs(bankedTurnAmount * bankedTurnAmount * autoTurnPitch);
    }
}

void FlightModel::CalculateForwardSpeed(Vec3 velocity) {
    const Vec3 localVelocity = transform().InverseTransformDirection(velocity);
    ForwardSpeed = std::max(0.0f, localVelocity.z);
    speedPlane = ForwardSpeed;
}

void FlightModel::ControlThrottle(float dt) {
    // The input is a rate of change, not a lever position, so the throttle holds its setting when
    // the input returns to zero.
    Throttle = std::clamp(Throttle + ThrottleInput * dt * throttleChangeSpeed, 0.0f, 1.0f);
    EnginePower = speedMultiplier * (maxEnginePower * Throttle) * static_cast<float>(planeResetSpeedMultiplier);
}

void FlightModel::CalculateDrag(Vec3 velocity) {
    if (!m_Rigidbody) return;
    float extraDrag = glm::length(velocity) * dragIncreaseFactor;
    // Built from startDrag in each step, so neither the speed's share nor the air brakes' factor
    // accumulates.
    float drag = startDrag + extraDrag;
    if (AirBrakes) drag *= airBrakesEffect;
    m_Rigidbody->drag = drag;
    m_Rigidbody->angularDrag = startAngularDrag * ForwardSpeed;
}

Vec3 FlightModel::CaluclateAerodynamicEffect(Vec3 velocity, float dt) {
    const float speed = glm::length(velocity);
    // At a standstill there is no direction of travel to normalise; aeroFactor then keeps its
    // previous value.
    if (!(speed > 0.0f) || !m_Rigidbody) return velocity;
    Transform& t = transform();
    const Vec3 forward = t.forward();
    const float along = glm::dot(forward, velocity / speed);
    // The squared cosine of the angle between nose and travel: 1 straight ahead, 0.5 at 45
    // degrees, 0 when sliding sideways.
    aeroFactor = along * along;
    const float pull = std::clamp(ForwardSpeed * aeroFactor * aerodynamicEffect * dt, 0.0f, 1.0f);
    // Bends the velocity towards the nose; the rotation below then turns the nose towards the
    // velocity, so the two close in on each other.
    const Vec3 aligned = glm::mix(velocity, forward * ForwardSpeed, pull);
    m_Rigidbody->SetVelocity(aligned);
    if (glm::dot(aligned, aligned) > 0.0f) {
        const float turn = std::clamp(aerodynamicEffect * dt, 0.0f, 1.0f);
        const Quat target = LookRotation(aligned, t.up());
        t.SetRotation(glm::slerp(t.rotation(), target, turn));
    }
    return aligned;
}

void FlightModel::CalculateLinearForces(Vec3 velocity) {
    Transform& t = transform();
    // Lift acts at right angles to both the path and the wings, so it tilts with the aircraft in a
    // bank.
    Vec3 liftDirection = glm::cross(velocity, t.right());
    const float liftLength = glm::length(liftDirection);
    liftDirection = liftLength > 0.0f ? liftDirection / liftLength : Vec3(0.0f);
    // Falls from 1 at rest to 0 at zeroLiftSpeed: with a zeroLiftSpeed of 300, flying at 75 gives
    // -225 / -300 = 0.75. A zeroLiftSpeed of zero means no lift and avoids the division.
    const float zeroLiftFactor =
        zeroLiftSpeed == 0.0f ? 0.0f : std::clamp((ForwardSpeed - zeroLiftSpeed) / (0.0f - zeroLiftSpeed), 0.0f, 1.0f);
    lastLift = ForwardSpeed * ForwardSpeed * lift * zeroLiftFactor * aeroFactor;
    lastForce = EnginePower * t.forward() + lastLift * liftDirection;
    if (m_Rigidbody) m_Rigidbody->AddForce(lastForce);
}

void FlightModel::CalculateTorque() {
    Transform& t = transform();
    Vec3 torque = (PitchInput * pitchEffect) * t.right();
    torque += (YawInput * yawEffect) * t.up();
    torque -= (RollInput * rollEffect) * t.forward();
    // Yaws the aircraft into its bank, to the right when the right wing is down.
    torque += (bankedTurnAmount * bankedTurnEffect) * t.up();
    // Scaling by forward speed leaves the controls without effect on a standing aircraft.
    lastTorque = torque * ForwardSpeed * aeroFactor;
    if (m_Rigidbody) m_Rigidbody->AddTorque(lastTorque);
}

void FlightModel::CalculateAltitude() {
    const Vec3 below = transform().position() - Vec3(0.0f, 10.0f, 0.0f);
    if (auto hit = engine().physics().Raycast(below, -kUp)) {
        // The ray starts 10 below the aircraft, so a hit at 40 means an altitude of 50. With no
        // hit, the world height stands in.
        Altitude = hit->distance + 10.0f;
    } else {
        Altitude = transform().position().y;
    }
}

}  // namespace sky
