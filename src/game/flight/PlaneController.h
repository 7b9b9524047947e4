#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"

namespace sky {

// The arcade controller: fixed turn and pitch angles per physics step, a push
// along the nose proportional to the throttle, a body mesh banked for show, and a
// nose-down fall while the throttle is near zero in the air. Steering comes from
// the stick or from the device's tilt, calibrated when tilt is switched on.
class PlaneController : public Component {
    SKY_COMPONENT(PlaneController)
public:
    static void Reflect(ClassBuilder<PlaneController>& c);

    Ref<GameObject> planeBody;  // the visible body mesh, a child
    Ref<GameObject> bottomWheels;
    float rotationSpeedH = 1.0f;
    float rotationSpeedV = 1.0f;
    float moveSpeed = 500.0f;
    float tiltBackSpeed = 5.0f;
    float tiltSpeedMesh = 5.0f;
    float tiltBackSpeedMesh = 5.0f;
    float takeOffSpeed = 10.0f;
    float steerSpeed = 0.3f;
    float maxMeshTilt = 30.0f;
    float maxVerticalAngle = 50.0f;
    bool useTiltInput = false;
    Ref<Button> tilt;
    Ref<Button> joyStick;
    Ref<Button> reset;
    Ref<GameObject> joyStickImage;
    int layerMask = 1;  // layer 0 only

    // Run-time state.
    Ref<Rigidbody> rb;
    std::optional<RaycastInfo> hit;
    float h = 0.0f;
    float v = 0.0f;
    float forwardInput = 0.0f;
    bool takeVerticalInput = false;
    bool takeHorizontalInput = false;
    bool isGrounded = true;
    float xatstart = 0.0f;
    float yatstart = 0.0f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void ActivateTilt();
    void ActivateJoyStick();
    void ResetAcceleration();

    // |a| - 360 above 270, else |a|: an Euler angle read in 0..360 as a signed bank or pitch.
    static float ClampedAngle(float degrees);
    // The angle moved towards 0 by the shortest way, by t (clamped to 0..1).
    static float LevelTowardsZero(float degrees, float t);

private:
    void TakeBody();
    void Fall();
    void Steer(float dt);
    void Pitch(float dt);
    void TurnRight();
    void TurnLeft();
    void LevelMesh(float dt);
    void LevelAircraft(float dt);
    void NoseBy(float degrees);
    void PushForward(float dt);
};

}  // namespace sky
