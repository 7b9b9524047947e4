#include "game/flight/ControlSurfaces.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flight/FlightModel.h"
#include "game/flight/PlaneController.h"

namespace sky {

void ControlSurfaces::Reflect(ClassBuilder<ControlSurfaces>& c) {
    c.Field("aileronLeft", &ControlSurfaces::aileronLeft);
    c.Field("aileronRight", &ControlSurfaces::aileronRight);
    c.Field("elevator", &ControlSurfaces::elevator);
    c.Field("rudder", &ControlSurfaces::rudder);
    c.Field("rudder2", &ControlSurfaces::rudder2);
    c.Field("maxAileron", &ControlSurfaces::maxAileron);
    c.Field("maxElevator", &ControlSurfaces::maxElevator);
    c.Field("maxRudder", &ControlSurfaces::maxRudder);
    c.Field("rate", &ControlSurfaces::rate);
    c.Field("aileron", &ControlSurfaces::aileron);
    c.Field("elevatorAngle", &ControlSurfaces::elevatorAngle);
    c.Field("rudderAngle", &ControlSurfaces::rudderAngle);
}

void ControlSurfaces::Start() {
    auto rest = [](const Ref<GameObject>& part) { return part ? part->transform().localRotation() : Quat(1, 0, 0, 0); };
    restLeft_ = rest(aileronLeft);
    restRight_ = rest(aileronRight);
    restElevator_ = rest(elevator);
    restRudder_ = rest(rudder);
    restRudder2_ = rest(rudder2);
}

ControlSurfaces::Input ControlSurfaces::Read() const {
    // The stick's "Vertical" grows as the nose goes down, and "Horizontal" rolls
    // and yaws to the right.
    if (const auto* model = gameObject().GetComponent<FlightModel>()) {
        return {model->RollInput, model->PitchInput, model->YawInput};
    }
    if (const auto* arcade = gameObject().GetComponent<PlaneController>()) return {arcade->h, arcade->v, arcade->h};
    return {};
}

void ControlSurfaces::Turn(const Ref<GameObject>& part, const Quat& rest, Vec3 axis, float degrees) {
    if (part) part->transform().SetLocalRotation(rest * glm::angleAxis(glm::radians(degrees), axis));
}

void ControlSurfaces::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    const Input in = Read();
    const float step = rate * dt;
    auto towards = [step](float now, float target) { return now + std::clamp(target - now, -step, step); };
    // Rolling right lifts the right aileron's trailing edge; the nose going down
    // lowers the elevator's; yawing right swings the rudder's to the right.
    aileron = towards(aileron, std::clamp(in.roll, -1.0f, 1.0f) * maxAileron);
    elevatorAngle = towards(elevatorAngle, -std::clamp(in.pitch, -1.0f, 1.0f) * maxElevator);
    rudderAngle = towards(rudderAngle, std::clamp(in.yaw, -1.0f, 1.0f) * maxRudder);
    const Vec3 hinge(1, 0, 0), upright(0, 1, 0);
    Turn(aileronRight, restRight_, hinge, aileron);
    Turn(aileronLeft, restLeft_, hinge, -aileron);
    Turn(elevator, restElevator_, hinge, elevatorAngle);
    // Turning about +y swings a trailing edge (behind the hinge, -z) towards -x.
    Turn(rudder, restRudder_, upright, -rudderAngle);
    Turn(rudder2, restRudder2_, upright, -rudderAngle);
}

}  // namespace sky
