/*
 * Tests the flight model by its numbers. Move takes roll, pitch, yaw, throttle and air-brake input
 * and leaves the throttle, power, force, torque, lift and altitude in fields, and the drag on the
 * body, which the tests compare with hand-worked values. Most tests set the velocity or a model
 * field first and then call Move directly, with no physics step in between. FlightModelInput,
 * which feeds Move from the player's axes, is tested with frames running and through its static
 * InputTowards.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/FlightModel.h"
#include "game/flight/FlightModelInput.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// An aircraft facing +z with a gravity-free body; Move is called by hand, one step each.
struct FlightModelWorld : test::TestWorld {
    GameObject* plane = nullptr;
    Rigidbody* body = nullptr;
    FlightModel* model = nullptr;

    explicit FlightModelWorld(Vec3 at = {0, 500, 0}) {
        engine.Construct([&] {
            GameObject& p = Create("Plane");
            p.transform().SetPosition(at);
            body = &p.AddComponent<Rigidbody>();
            // Without gravity an aircraft with no thrust stays at its start height, which the
            // altitude test counts on.
            body->useGravity = false;
            body->drag = 0.1f;
            body->angularDrag = 0.05f;
            p.AddComponent<BoxCollider>().size = {4, 1, 4};
            model = &p.AddComponent<FlightModel>();
            plane = &p;
        });
        // One frame lets the components start before a test calls Move.
        Frames(1);
    }
};

struct ThrottleCase {
    const char* why;
    float start;
    float input;
    float expected;
};

TEST(FlightModel, ThrottleMovesOnlyWithItsInput) {
    // One step is 0.02 s at 0.3 per second per unit of input.
    const ThrottleCase cases[] = {
        {"no input holds the throttle", 0.5f, 0.0f, 0.5f},        {"a positive input raises it", 0.5f, 1.0f, 0.506f},
        {"only a negative input lowers it", 0.5f, -1.0f, 0.494f}, {"inputs are clamped to 1", 0.5f, 5.0f, 0.506f},
        {"the throttle stops at full", 1.0f, 1.0f, 1.0f},         {"and at idle", 0.0f, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        FlightModelWorld w;
        w.model->Throttle = c.start;
        // An input of 5 left unclamped would raise the throttle by 0.03 to 0.53 in one step,
        // instead of to 0.506.
        w.model->Move(0, 0, 0, c.input, false);
        EXPECT_NEAR(w.model->Throttle, c.expected, 1e-5f) << c.why;
    }
}

TEST(FlightModel, EnginePowerCarriesEveryFactor) {
    FlightModelWorld w;
    w.model->Throttle = 0.5f;
    w.model->speedMultiplier = 2.0f;
    w.model->planeResetSpeedMultiplier = 4;
    w.model->Move(0, 0, 0, 0, false);
    // 2 x 40 x 0.5 x 4 is 160. The 40 is the model's own default, so changing that default changes
    // this result.
    EXPECT_FLOAT_EQ(w.model->EnginePower, 2.0f * 40.0f * 0.5f * 4.0f);
    // At a standstill there is no lift, so the thrust along the nose is the whole force.
    EXPECT_NEAR(w.model->lastForce.z, 160.0f, 1e-3f);
}

TEST(FlightModel, FlyingBackwardsReadsZeroForwardSpeed) {
    FlightModelWorld w;
    w.body->SetVelocity({0, 0, -20});
    w.model->aeroFactor = 0.25f;
    // Roll, pitch and yaw are at full, so the zero torque below does not come from idle controls.
    w.model->Move(1, 1, 1, 0, false);
    EXPECT_EQ(w.model->ForwardSpeed, 0.0f);
    EXPECT_EQ(w.model->speedPlane, 0.0f);
    // The torque scales with the forward speed, so nothing turns the aircraft.
    EXPECT_EQ(glm::length(w.model->lastTorque), 0.0f);
}

TEST(FlightModel, ZeroVelocityKeepsTheLastAlignment) {
    FlightModelWorld w;
    // A zero velocity has no direction to compare with the nose, and normalizing it would give
    // NaN. A value that is neither 0 nor 1 shows that the old alignment was kept, not reset.
    w.model->aeroFactor = 0.36f;
    w.model->Move(0, 0, 0, 0, false);
    EXPECT_FLOAT_EQ(w.model->aeroFactor, 0.36f);
    EXPECT_EQ(glm::length(w.body->velocity()), 0.0f);
}

struct LiftCase {
    const char* why;
    float speed;
    float expected;
};

TEST(FlightModel, LiftFadesToNothingAtZeroLiftSpeed) {
    // speed² x 0.002 x (1 - speed / 300), flying straight along the nose.
    const LiftCase cases[] = {
        {"half the zero-lift speed gives half the factor", 150.0f, 22.5f},
        {"slow flight", 30.0f, 1.62f},
        {"at the zero-lift speed the lift is gone", 300.0f, 0.0f},
        {"and above it", 450.0f, 0.0f},
    };
    for (const auto& c : cases) {
        FlightModelWorld w;
        w.body->SetVelocity({0, 0, c.speed});
        w.model->Move(0, 0, 0, 0, false);
        // At 150: 22500 x 0.002 = 45, times 0.5 is 22.5. At 450 the fade factor would be -0.5 and
        // the lift -202.5, so it has to stop at zero.
        EXPECT_NEAR(w.model->lastLift, c.expected, 1e-3f) << c.why;
        EXPECT_NEAR(w.model->lastForce.y, c.expected, 1e-3f) << c.why << ": lift points up";
    }
}

TEST(FlightModel, ZeroLiftSpeedOfZeroMeansNoLift) {
    FlightModelWorld w;
    // The fade divides by this speed. With zero the quotient is not finite, yet the lift must come
    // out as exactly 0.
    w.model->zeroLiftSpeed = 0.0f;
    w.body->SetVelocity({0, 0, 100});
    w.model->Move(0, 0, 0, 0, false);
    EXPECT_EQ(w.model->lastLift, 0.0f);
}

TEST(FlightModel, TorqueFollowsTheInputsScaledBySpeed) {
    FlightModelWorld w;
    w.body->SetVelocity({0, 0, 100});
    // The order is roll, pitch, yaw. Pitch is half of the others, so swapping it with either of
    // them shows in the torque.
    w.model->Move(1, 0.5f, 1, 0, false);
    // pitch 0.5 x right + yaw 1 x 0.2 x up - roll 1 x forward, times 100 x aeroFactor 1.
    EXPECT_NEAR(w.model->lastTorque.x, 50.0f, 1e-3f);
    EXPECT_NEAR(w.model->lastTorque.y, 20.0f, 1e-3f);
    EXPECT_NEAR(w.model->lastTorque.z, -100.0f, 1e-3f);
}

TEST(FlightModel, LevellingTakesOverOnlyFromAZeroInput) {
    FlightModelWorld w;
    w.plane->transform().SetEulerAngles({0, 0, 30});  // banked
    w.model->Move(0, 0, 0, 0, false);
    const float roll = w.model->RollAngle;
    ASSERT_NE(roll, 0.0f);
    // The roll angle is in radians: a bank of 30 degrees is about 0.52, which gives a correcting
    // input of about 0.1.
    EXPECT_NEAR(w.model->RollInput, -roll * 0.2f, 1e-5f);
    const float bank = std::sin(roll);
    // The sine of 30 degrees is 0.5, so the pitch input is -(0.25 x 0.5) = -0.125. Squaring makes
    // left and right banks pull alike.
    EXPECT_NEAR(w.model->PitchInput, -std::fabs(bank * bank * 0.5f), 1e-5f) << "a banked turn pulls the nose up";
    // The aircraft is still banked, but inputs that are not zero pass through unchanged.
    w.model->Move(0.3f, -0.4f, 0, 0, false);
    EXPECT_FLOAT_EQ(w.model->RollInput, 0.3f);
    EXPECT_FLOAT_EQ(w.model->PitchInput, -0.4f);
}

TEST(FlightModel, DragGrowsWithSpeedAndAirBrakes) {
    FlightModelWorld w;
    w.body->SetVelocity({0, 0, 100});
    w.model->Move(0, 0, 0, 0, false);
    EXPECT_NEAR(w.body->drag, 0.1f + 0.1f, 1e-5f);
    EXPECT_NEAR(w.body->angularDrag, 0.05f * 100.0f, 1e-3f);
    // The brakes triple 0.2 to 0.6. Each Move starts from the body's original drag of 0.1;
    // building on the 0.2 left by the first call would give 0.9.
    w.model->Move(0, 0, 0, 0, true);
    EXPECT_NEAR(w.body->drag, (0.1f + 0.1f) * 3.0f, 1e-5f);
}

TEST(FlightModel, AltitudeIsTheDistanceToTheGroundBelow) {
    FlightModelWorld w({0, 50, 0});
    w.model->Move(0, 0, 0, 0, false);
    EXPECT_FLOAT_EQ(w.model->Altitude, 50.0f) << "nothing below: the height";
    w.engine.Construct([&] {
        GameObject& ground = w.Create("Ground");
        ground.transform().SetPosition({0, 19, 0});
        ground.AddComponent<BoxCollider>().size = {100, 2, 100};
    });
    // The new collider has to be in the physics world before Move looks for ground.
    w.Frames(2);
    w.model->Move(0, 0, 0, 0, false);
    // The ground box is 2 high around y 19, so its top is at 20 and 50 - 20 = 30. The aircraft's
    // own box, half a unit below its centre, must not count as ground.
    EXPECT_NEAR(w.model->Altitude, 30.0f, 1e-3f);
}

TEST(FlightModelInput, NothingReachesTheModelWhileResetting) {
    FlightModelWorld w;
    FlightModelInput* input = nullptr;
    w.engine.Construct([&] { input = &w.plane->AddComponent<FlightModelInput>(); });
    w.input().SetAxis("Horizontal", 1.0f);
    w.input().SetAxis("Vertical", -0.5f);
    w.input().SetButton("Fire1", true);
    input->isPlaneResetting = true;
    // Several steps pass with the controls held, so the zero roll is not just a lack of steps. The
    // aircraft is level, so levelling adds nothing either.
    w.RunSeconds(0.2);
    EXPECT_EQ(w.model->RollInput, 0.0f);
    input->isPlaneResetting = false;
    w.RunSeconds(0.1);
    EXPECT_FLOAT_EQ(w.model->RollInput, 1.0f);
    EXPECT_FLOAT_EQ(w.model->YawInput, 1.0f) << "roll and yaw share the sideways axis";
    EXPECT_FLOAT_EQ(w.model->PitchInput, -0.5f);
    EXPECT_TRUE(w.model->AirBrakes);
}

TEST(FlightModelInput, TheEngineThrottleFollowsTheLeverBothWays) {
    struct Case {
        float lever, current, expected;
        const char* why;
    };
    // One step of 0.02 s at 0.3 per second moves the throttle at most 0.006.
    // clang-format off
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, "far below: full rate up"},
        {0.0f, 1.0f, -1.0f, "far above: full rate down (the lever closes the throttle)"},
        {0.5f, 0.5f, 0.0f, "at the lever: holds"},
        {0.503f, 0.5f, 0.5f, "half a step away: half the rate, so it lands on the lever"},
        {1.7f, 1.0f, 0.0f, "a lever past its end reads as full"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A gap of 0.003 over a step of 0.006 gives 0.5. Full input there would overshoot the
        // lever and make the throttle hunt around it.
        EXPECT_NEAR(FlightModelInput::InputTowards(c.lever, c.current, 0.02f, 0.3f), c.expected, 1e-4f) << c.why;
    }
    // With a rate of zero the largest step is zero too, so the gap cannot be divided by it.
    EXPECT_EQ(FlightModelInput::InputTowards(1.0f, 0.0f, 0.02f, 0.0f), 0.0f) << "an engine that cannot spool";
}

TEST(FlightModel, InstanceNamesTheLastCreatedAndClearsWithIt) {
    {
        FlightModelWorld w;
        EXPECT_EQ(FlightModel::instance.Get(), w.model);
    }
    // The static reference outlives the world, so it must read as empty once the model is
    // destroyed.
    EXPECT_FALSE(FlightModel::instance);
}

}  // namespace
}  // namespace sky
