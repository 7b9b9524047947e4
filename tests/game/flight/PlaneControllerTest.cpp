/*
 * Checks the arcade flight controller's steering, pitch, idle throttle and tilt input against
 * exact angles. ArcadeWorld builds the aircraft and its body mesh, and Step sets a speed and the
 * stick before calling Update and then FixedUpdate once, so the tables can state the change made
 * by one step. The aircraft itself carries yaw and pitch, while the visible bank is read from the
 * separate mesh. Each table row gets a new world, because a step leaves its angles behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/PlaneController.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// An arcade aircraft high in empty sky (or just above a ground box) with a body
// mesh; the controller's steps are called by hand.
struct ArcadeWorld : test::TestWorld {
    GameObject* plane = nullptr;
    GameObject* mesh = nullptr;
    Rigidbody* body = nullptr;
    PlaneController* controller = nullptr;

    // The body mesh and the throttle are assigned inside Construct, before the first frame runs,
    // so the controller finds them from the start.
    explicit ArcadeWorld(bool ground = false) {
        engine.Construct([&] {
            if (ground) {
                GameObject& g = Create("Ground");
                // Centred at y = -1 and 2 high, the box has its top at y = 0. The aircraft starts
                // at y = 5 above it, which the tests below rely on to count as grounded.
                g.transform().SetPosition({0, -1, 0});
                g.AddComponent<BoxCollider>().size = {200, 2, 200};
            }
            GameObject& p = Create("Plane");
            p.SetLayer(8);
            p.transform().SetPosition({0, ground ? 5.0f : 300.0f, 0});
            body = &p.AddComponent<Rigidbody>();
            body->useGravity = false;
            p.AddComponent<BoxCollider>().size = {4, 1, 4};
            GameObject& m = Create("planeBody", &p.transform());
            controller = &p.AddComponent<PlaneController>();
            controller->planeBody = m;
            controller->forwardInput = 1.0f;  // powered, so it never falls between steps
            plane = &p;
            mesh = &m;
        });
        Frames(1);
    }

    // One physics step at a given speed along the nose, with the stick where given.
    void Step(float speed, float horizontal, float vertical = 0.0f) {
        // The speed is set anew along the current nose in each step, so the speed thresholds see
        // exactly the given value whatever the step before did.
        body->SetVelocity(plane->transform().forward() * speed);
        input().SetAxis("Horizontal", horizontal);
        input().SetAxis("Vertical", vertical);
        controller->Update();
        controller->FixedUpdate();
    }
    float Yaw() const { return plane->transform().eulerAngles().y; }
    // Euler angles can come back as 0 to 360, so a bank of -5 may read as 355; ClampedAngle gives
    // the signed form the tables use.
    float MeshBank() const { return PlaneController::ClampedAngle(mesh->transform().localEulerAngles().z); }
    void SetMeshBank(float z) { mesh->transform().SetLocalEulerAngles({0, 0, z}); }
};

struct SteerCase {
    const char* why;
    float speed;
    float stick;
    float meshBefore;
    float yawAfter;   // from 0
    float meshAfter;  // degrees, signed
};

// Levelling removes a tenth of the bank: 20 becomes 18 and -10 becomes -9. A half deflection lies
// between the centred and the turning range, so the mesh keeps its -10. Yaw is read unsigned,
// which makes one degree left of 0 come out as 359.
TEST(PlaneController, SteeringThresholds) {
    // Level steps move the bank 0.02 x 5 = 10 % of the way back.
    const SteerCase cases[] = {
        {"below steerSpeed the stick is ignored and the mesh levels", 0.2f, 1.0f, -10.0f, 0.0f, -9.0f},
        {"a full right deflection turns one degree and banks the mesh", 5.0f, 1.0f, 0.0f, 1.0f, -5.0f},
        {"a full left deflection turns back and banks the other way", 5.0f, -1.0f, 0.0f, 359.0f, 5.0f},
        {"a half deflection neither turns nor levels", 5.0f, 0.5f, -10.0f, 0.0f, -10.0f},
        {"just past 0.8 it turns", 5.0f, 0.81f, 0.0f, 1.0f, -5.0f},
        {"a centred stick levels", 5.0f, 0.0f, 20.0f, 0.0f, 18.0f},
        {"the mesh bank stops at maxMeshTilt", 5.0f, 1.0f, -30.0f, 1.0f, -30.0f},
    };
    for (const auto& c : cases) {
        ArcadeWorld w;
        w.SetMeshBank(c.meshBefore);
        w.Step(c.speed, c.stick);
        EXPECT_NEAR(w.Yaw(), c.yawAfter, 1e-3f) << c.why;
        EXPECT_NEAR(w.MeshBank(), c.meshAfter, 1e-3f) << c.why;
    }
}

// The 25 degrees of roll vanish in a single step and are not eased out like the mesh bank.
TEST(PlaneController, TurningForcesTheRollToZero) {
    ArcadeWorld w;
    w.plane->transform().SetEulerAngles({0, 0, 25});
    w.Step(5.0f, 1.0f);
    EXPECT_NEAR(WrapAngle180(w.plane->transform().eulerAngles().z), 0.0f, 1e-3f);
}

TEST(PlaneController, NoBankOnTheGround) {
    ArcadeWorld w(true);
    w.Step(5.0f, 1.0f);
    // Has to hold first, since a zero bank says something about the ground only if the controller
    // believes it is on it.
    ASSERT_TRUE(w.controller->isGrounded);
    EXPECT_NEAR(w.Yaw(), 1.0f, 1e-3f) << "it still turns on its wheels";
    EXPECT_NEAR(w.MeshBank(), 0.0f, 1e-3f);
}

struct PitchCase {
    const char* why;
    float speed;
    float stick;
    float pitchBefore;  // signed, nose down positive
    float pitchAfter;
};

// Positive pitch is nose down, so stick forward adds a degree and stick back takes one off. At 50
// either way, further stick in that direction leaves the pitch where it is.
TEST(PlaneController, PitchThresholds) {
    const PitchCase cases[] = {
        {"below takeOffSpeed pitch is ignored and the aircraft levels", 5.0f, 1.0f, 10.0f, 9.0f},
        {"stick forward dips the nose one degree", 20.0f, 1.0f, 0.0f, 1.0f},
        {"stick back raises it", 20.0f, -1.0f, 0.0f, -1.0f},
        {"a half deflection does nothing", 20.0f, 0.5f, 4.0f, 4.0f},
        {"no dive past maxVerticalAngle", 20.0f, 1.0f, 50.0f, 50.0f},
        {"no climb past it either", 20.0f, -1.0f, -50.0f, -50.0f},
    };
    for (const auto& c : cases) {
        ArcadeWorld w;
        w.plane->transform().SetEulerAngles({c.pitchBefore, 0, 0});
        w.Step(c.speed, 0.0f, c.stick);
        EXPECT_NEAR(PlaneController::ClampedAngle(w.plane->transform().eulerAngles().x), c.pitchAfter, 1e-2f) << c.why;
    }
}

TEST(PlaneController, IdleThrottleInTheAirFallsNoseFirst) {
    ArcadeWorld w;
    // Set by hand because Update is called here without the FixedUpdate that Step would add.
    w.controller->isGrounded = false;
    w.controller->forwardInput = 0.04f;
    w.controller->Update();
    EXPECT_TRUE(w.body->useGravity);
    EXPECT_GT(PlaneController::ClampedAngle(w.plane->transform().eulerAngles().x), 0.9f) << "the nose drops";

    ArcadeWorld powered;
    powered.controller->isGrounded = false;
    powered.controller->forwardInput = 0.05f;
    // Gravity is switched on beforehand, so finding it off shows that Update cleared it at a
    // throttle of 0.05, where 0.04 had turned it on.
    powered.body->useGravity = true;
    powered.controller->Update();
    EXPECT_FALSE(powered.body->useGravity) << "0.05 is enough to hold it up";
}

TEST(PlaneController, IdleThrottleOnTheGroundStaysPut) {
    ArcadeWorld w(true);
    w.controller->forwardInput = 0.0f;
    // A full step at rest comes first so that the controller can find the ground. Unlike in the
    // air, idle throttle then neither leaves gravity on nor drops the nose.
    w.Step(0.0f, 0.0f);
    ASSERT_TRUE(w.controller->isGrounded);
    w.body->useGravity = true;
    w.controller->Update();
    EXPECT_FALSE(w.body->useGravity);
    EXPECT_NEAR(w.plane->transform().eulerAngles().x, 0.0f, 1e-3f);
}

TEST(PlaneController, TiltSteersAgainstItsCalibration) {
    ArcadeWorld w;
    w.input().SetAcceleration({0.3f, 0.0f, -1.0f});
    // Takes the current 0.3 as the neutral position. Later readings count by their distance from
    // it: 0.45 is 0.15 away and does nothing, 0.55 is 0.25 away and turns one degree. The stick is
    // centred in both steps, so the turn comes from the tilt.
    w.controller->ActivateTilt();
    EXPECT_TRUE(w.controller->useTiltInput);
    w.input().SetAcceleration({0.45f, 0.0f, -1.0f});  // 0.15 from the calibration: inside the dead zone
    w.Step(5.0f, 0.0f);
    EXPECT_NEAR(w.Yaw(), 0.0f, 1e-3f);
    w.input().SetAcceleration({0.55f, 0.0f, -1.0f});
    w.Step(5.0f, 0.0f);
    EXPECT_NEAR(w.Yaw(), 1.0f, 1e-3f);
    w.controller->ActivateJoyStick();
    EXPECT_FALSE(w.controller->useTiltInput);
}

}  // namespace
}  // namespace sky
