/*
 * Flies an aircraft by turning its transform directly and pushing its body forward. FixedUpdate
 * probes for ground, then steers and pitches from either device tilt or the stick; Update reads
 * the throttle, opens the controls by speed and handles falling. The two halves share isGrounded,
 * forwardInput and the two take...Input flags, so each works with what the other last wrote.
 * Heading and pitch turn the aircraft itself, while the bank in turns is shown on planeBody alone.
 */
#include "game/flight/PlaneController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/level/GameManager.h"

namespace sky {

void PlaneController::Reflect(ClassBuilder<PlaneController>& c) {
    c.Action("ActivateTilt", &PlaneController::ActivateTilt);
    c.Action("ActivateJoyStick", &PlaneController::ActivateJoyStick);
    c.Action("ResetAcceleration", &PlaneController::ResetAcceleration);
    c.Field("planeBody", &PlaneController::planeBody);
    c.Field("bottomWheels", &PlaneController::bottomWheels);
    c.Field("rotationSpeedH", &PlaneController::rotationSpeedH);
    c.Field("rotationSpeedV", &PlaneController::rotationSpeedV);
    c.Field("moveSpeed", &PlaneController::moveSpeed);
    c.Field("tiltBackSpeed", &PlaneController::tiltBackSpeed);
    c.Field("tiltSpeedMesh", &PlaneController::tiltSpeedMesh);
    c.Field("tiltBackSpeedMesh", &PlaneController::tiltBackSpeedMesh);
    c.Field("takeOffSpeed", &PlaneController::takeOffSpeed);
    c.Field("steerSpeed", &PlaneController::steerSpeed);
    c.Field("maxMeshTilt", &PlaneController::maxMeshTilt);
    c.Field("maxVerticalAngle", &PlaneController::maxVerticalAngle);
    c.Field("useTiltInput", &PlaneController::useTiltInput);
    c.Field("tilt", &PlaneController::tilt);
    c.Field("joyStick", &PlaneController::joyStick);
    c.Field("reset", &PlaneController::reset);
    c.Field("joyStickImage", &PlaneController::joyStickImage);
    c.Field("layerMask", &PlaneController::layerMask);
    c.Field("h", &PlaneController::h);
    c.Field("v", &PlaneController::v);
    c.Field("forwardInput", &PlaneController::forwardInput);
    c.Field("takeVerticalInput", &PlaneController::takeVerticalInput);
    c.Field("takeHorizontalInput", &PlaneController::takeHorizontalInput);
    c.Field("isGrounded", &PlaneController::isGrounded);
    c.Field("xatstart", &PlaneController::xatstart);
    c.Field("yatstart", &PlaneController::yatstart);
}

namespace {

void Show(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// For a component the whole object it sits on is switched, not just the component.
template <class T>
void Show(const Ref<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace

// Makes a 0 to 360 Euler reading signed near zero, so limits can be compared: 350 becomes -10 and
// 30 stays 30.
float PlaneController::ClampedAngle(float degrees) {
    const float a = std::fabs(degrees);
    return a > 270.0f ? a - 360.0f : a;
}

// Goes the short way round: 350 with t 0.5 gives 355, not 175. Clamping t keeps a long step from
// overshooting level.
float PlaneController::LevelTowardsZero(float degrees, float t) {
    return degrees + WrapAngle180(0.0f - degrees) * std::clamp(t, 0.0f, 1.0f);
}

// Called again from Update and FixedUpdate, so a body missing at Start is picked up later.
void PlaneController::TakeBody() {
    if (!rb) rb = gameObject().GetComponent<Rigidbody>();
}

void PlaneController::Start() { TakeBody(); }

void PlaneController::ActivateTilt() {
    useTiltInput = true;
    ResetAcceleration();
    // Update derives useTiltInput from this button's visibility, so hiding it is what makes the
    // mode last.
    Show(tilt, false);
    Show(joyStick, true);
    Show(reset, true);
    Show(joyStickImage, false);
}

void PlaneController::ActivateJoyStick() {
    useTiltInput = false;
    Show(tilt, true);
    Show(joyStick, false);
    Show(joyStickImage, true);
    Show(reset, false);
}

// Takes the way the device is held now as neutral; later tilt is measured from it.
void PlaneController::ResetAcceleration() {
    const Vec3 a = engine().input().acceleration();
    xatstart = a.x;
    yatstart = a.y;
}

void PlaneController::Update() {
    TakeBody();
    if (GameManager::instance) forwardInput = GameManager::instance->forwardInput;
    // Without a body the speed counts as 0, which keeps both controls shut for non-negative
    // thresholds.
    const float speed = rb ? glm::length(rb->velocity()) : 0.0f;
    takeVerticalInput = speed > takeOffSpeed;
    takeHorizontalInput = speed > steerSpeed;
    // Under 5 percent throttle in the air the aircraft falls; on the ground, or with more
    // throttle, gravity is switched off again.
    if (forwardInput < 0.05f && !isGrounded) {
        Fall();
    } else if (rb) {
        rb->useGravity = false;
    }
    Show(bottomWheels, isGrounded);
    // Hiding the tilt button is what switches tilt steering on.
    if (tilt) useTiltInput = !tilt->gameObject().activeSelf();
}

void PlaneController::Fall() {
    if (rb) {
        rb->useGravity = true;
        // Pulls down with ten times the mass, in addition to gravity.
        rb->AddForce(kUp * (rb->mass * -10.0f));
    }
    NoseBy(transform().localRotation().x + rotationSpeedV);
}

void PlaneController::NoseBy(float degrees) {
    Transform& t = transform();
    // Multiplying on the right turns about the aircraft's own right axis, whatever its heading.
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), kRight));
}

void PlaneController::FixedUpdate() {
    TakeBody();
    const float dt = engine().time().fixedDeltaTime();
    // The ray follows the aircraft's own down direction for 20 units, so a strong bank can miss
    // ground that lies below. It is cast before Steer, which needs this step's isGrounded.
    hit = engine().physics().Raycast(transform().position(), -transform().up(), 20.0f,
                                     static_cast<std::uint32_t>(layerMask));
    isGrounded = hit.has_value();
    Steer(dt);
    Pitch(dt);
}

void PlaneController::Steer(float dt) {
    const Input& input = engine().input();
    if (useTiltInput) {
        const float a = std::clamp(input.acceleration().x - xatstart, -1.0f, 1.0f);
        h = a;
        // The 0.2 dead zone absorbs hand tremor: with xatstart 0.1, a reading of 0.25 levels the
        // mesh and 0.35 turns right.
        if (std::fabs(a) > 0.2f && takeHorizontalInput) {
            if (a > 0.2f) {
                TurnRight();
            } else {
                TurnLeft();
            }
        } else {
            LevelMesh(dt);
        }
        return;
    }
    const float a = input.GetAxis("Horizontal");
    h = a;
    if (a == 0.0f || !takeHorizontalInput) {
        LevelMesh(dt);
    } else if (a > 0.8f) {
        TurnRight();
    } else if (a < -0.8f) {
        TurnLeft();
    }
    // A half deflection neither turns nor levels: the mesh keeps its bank.
}

void PlaneController::TurnRight() {
    const Vec3 e = transform().eulerAngles();
    // The turn is a fixed angle per physics step, not scaled by dt, so changing the step length
    // changes the turn rate. Roll is reset here because only the mesh banks.
    transform().SetEulerAngles({e.x, e.y + rotationSpeedH, 0.0f});
    if (isGrounded || !planeBody) return;
    const float z = planeBody->transform().localEulerAngles().z;
    // The limit is tested before the step, so the bank can pass it by less than one step: with a
    // limit of 30 and a step of 2, 331 reads as -29 and goes on to -31.
    if (ClampedAngle(z) > -maxMeshTilt) planeBody->transform().SetLocalEulerAngles({0.0f, 0.0f, z - tiltSpeedMesh});
}

void PlaneController::TurnLeft() {
    const Vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y - rotationSpeedH, 0.0f});
    if (isGrounded || !planeBody) return;
    const float z = planeBody->transform().localEulerAngles().z;
    // Mirror of the right turn: a mesh still banked right at 340 reads as -20, passes the test and
    // rolls back through level.
    if (ClampedAngle(z) < maxMeshTilt) planeBody->transform().SetLocalEulerAngles({0.0f, 0.0f, z + tiltSpeedMesh});
}

void PlaneController::LevelMesh(float dt) {
    if (!planeBody) return;
    const float z = planeBody->transform().localEulerAngles().z;
    // Each call removes a fraction of the remaining bank, so levelling slows as it nears zero.
    planeBody->transform().SetLocalEulerAngles({0.0f, 0.0f, LevelTowardsZero(z, dt * tiltBackSpeedMesh)});
}

void PlaneController::LevelAircraft(float dt) {
    const Vec3 e = transform().localEulerAngles();
    const float t = dt * tiltBackSpeed;
    // Heading is passed through unchanged; only pitch and roll ease to zero.
    transform().SetLocalEulerAngles({LevelTowardsZero(e.x, t), e.y, LevelTowardsZero(e.z, t)});
}

void PlaneController::Pitch(float dt) {
    const Input& input = engine().input();
    if (useTiltInput) {
        const float c = std::clamp(input.acceleration().y - yatstart, -1.0f, 1.0f);
        v = c;
        if (std::fabs(c) > 0.2f && takeVerticalInput) {
            // No pitch limit with tilt steering.
            const float qx = transform().localRotation().x;
            // The dead zone has already been passed, so these two tests only pick the direction.
            if (c > 0.05f) {
                NoseBy(qx + rotationSpeedV);
            } else if (c < -0.05f) {
                NoseBy(qx - rotationSpeedV);
            }
        } else {
            LevelAircraft(dt);
        }
        // The early return skips the push at the end, so the tilt branch makes its own.
        PushForward(dt);
        return;
    }
    v = input.GetAxis("Vertical");
    if (v == 0.0f || !takeVerticalInput) LevelAircraft(dt);
    // Read after LevelAircraft, so the angles include any levelling done in this step.
    const Vec3 e = transform().eulerAngles();
    const float pitch = ClampedAngle(e.x);
    // Each direction has its own limit test, so an aircraft beyond one limit can still pitch back.
    // Between centre and 0.8 it neither pitches nor levels.
    if (takeVerticalInput && v > 0.8f && pitch < maxVerticalAngle) {
        transform().SetEulerAngles({e.x + rotationSpeedV, e.y, 0.0f});
    } else if (takeVerticalInput && v < -0.8f && pitch > -maxVerticalAngle) {
        transform().SetEulerAngles({e.x - rotationSpeedV, e.y, 0.0f});
    }
    PushForward(dt);
}

// Runs last in both modes, so the push follows the nose as this step left it.
void PlaneController::PushForward(float dt) {
    if (forwardInput > 0.0f && rb)
        rb->AddForce(transform().forward() * moveSpeed * forwardInput * dt, ForceMode::Acceleration);
}

}  // namespace sky
