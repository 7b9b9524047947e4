/*
 * Flies a plane into tagged colliders and checks how the guard script answers: side walls turn it
 * to a new heading and then boost it, other guarded triggers are switched off, and a solid ceiling
 * sends it back down. GuardWorld sets up the side wall case, with the plane placed so that it
 * reaches the wall shortly before 0.6 seconds. A wall turn passes through standstill, turn and
 * boost, during which the guard, the input and the flight model each hold part of the state. The
 * tests step time forward and look at all three.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/AirplaneScript.h"
#include "game/flight/FlightModel.h"
#include "game/flight/FlightModelInput.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

struct WallCase {
    float yaw;
    float left;
    float right;
};

TEST(AirplaneScript, SideWallsTurnToTheirTargetYaw) {
    // The left target is the yaw times 1.3125, so 40 gives 52.5; the right one is half the yaw
    // with its sign turned, so 40 gives -20. Neither is wrapped into a circle: 300 gives 393.75.
    const WallCase cases[] = {
        {0.0f, 0.0f, 0.0f},
        {40.0f, 52.5f, -20.0f},
        {300.0f, 393.75f, -150.0f},
        {90.0f, 118.125f, -45.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(AirplaneScript::LeftWallTargetYaw(c.yaw), c.left) << c.yaw;
        EXPECT_FLOAT_EQ(AirplaneScript::RightWallTargetYaw(c.yaw), c.right) << c.yaw;
    }
}

// An aerodynamic aircraft drifting into a trigger on a guarded layer.
struct GuardWorld : test::TestWorld {
    GameObject* plane = nullptr;
    Rigidbody* body = nullptr;
    AirplaneScript* guard = nullptr;
    FlightModel* model = nullptr;
    FlightModelInput* input = nullptr;
    BoxCollider* wall = nullptr;

    explicit GuardWorld(const std::string& tag, int wallLayer = 0) {
        engine.Construct([&] {
            GameObject& w = Create(tag);
            w.SetTag(tag);
            w.SetLayer(wallLayer);
            w.transform().SetPosition({0, 100, 30});
            wall = &w.AddComponent<BoxCollider>();
            // Wide enough to be hit although the plane flies at an angle: at yaw 40 it drifts only
            // about 24 units sideways on its way. The depth of 4 puts the near face at z 28.
            wall->size = {200, 40, 4};
            wall->isTrigger = true;
            GameObject& p = Create("Plane");
            p.SetLayer(8);
            p.transform().SetPosition({0, 100, 0});
            p.transform().SetEulerAngles({0, 40, 0});
            body = &p.AddComponent<Rigidbody>();
            body->useGravity = false;
            p.AddComponent<BoxCollider>().size = {4, 1, 4};
            model = &p.AddComponent<FlightModel>();
            input = &p.AddComponent<FlightModelInput>();
            guard = &p.AddComponent<AirplaneScript>();
            guard->colliderMasks = 1;  // layer 0 only
            plane = &p;
        });
        Frames(1);
        // At yaw 40, 60 units a second make about 46 along z. If that speed holds, the plane's box
        // touches the wall after about 0.55 seconds, so tests that run 0.6 seconds look just after
        // contact.
        body->SetVelocity(plane->transform().forward() * 60.0f);  // flying straight along its nose
    }
    float Yaw() const { return plane->transform().localEulerAngles().y; }
};

TEST(AirplaneScript, LeftWallTurnBackThenRealTimeBoost) {
    GuardWorld w("LeftCollider");
    w.RunSeconds(0.6);
    ASSERT_TRUE(w.guard->isPlaneResetting);
    EXPECT_TRUE(w.input->isPlaneResetting) << "the stick is out of the turn";
    EXPECT_FALSE(w.wall->enabled());
    EXPECT_LT(glm::length(w.body->velocity()), 1e-3f) << "the turn starts from a standstill";
    // Long enough for the turn to finish and the boost to begin, but not for the boost to end.
    w.RunSeconds(1.0);
    EXPECT_NEAR(w.Yaw(), 52.5f, 0.1f);
    EXPECT_EQ(w.model->planeResetSpeedMultiplier, 4);
    EXPECT_TRUE(w.guard->isPlaneResetting) << "the walls wait out the boost";
    EXPECT_FALSE(w.input->isPlaneResetting) << "the model flies the boost";
    // The last wait counts real time: it runs out during a pause.
    w.engine.time().SetTimeScale(0.0f);
    // With the time scale at 0 a wait in game time would never end, so the walls can come back
    // only through real time.
    w.RunSeconds(1.1);
    EXPECT_EQ(w.model->planeResetSpeedMultiplier, 1);
    EXPECT_TRUE(w.wall->enabled());
    EXPECT_FALSE(w.guard->isPlaneResetting);
    EXPECT_FALSE(w.input->isPlaneResetting);
}

TEST(AirplaneScript, TheTurnEasesOutTowardsTheTarget) {
    GuardWorld w("RightCollider");
    w.RunSeconds(0.6);
    ASSERT_TRUE(w.guard->isPlaneResetting);
    const float start = 40.0f;
    const float target = -20.0f;
    w.RunSeconds(0.25);
    // A yaw of -20 can be read back as 340. Wrapped to half a circle either way, it can be
    // compared with both ends of the turn.
    const float early = WrapAngle180(w.Yaw());
    // A quarter of a second in, the yaw must have left 40 without having reached -20, which rules
    // out a jump straight to the target.
    EXPECT_LT(early, start);
    EXPECT_GT(early, target);
    w.RunSeconds(1.0);
    EXPECT_NEAR(WrapAngle180(w.Yaw()), target, 0.1f);
}

TEST(AirplaneScript, OtherGuardedTriggersAreSwitchedOffForGood) {
    GuardWorld w("Checkpoint");
    // In the left wall test the collider is back on after about 2.7 seconds, so three seconds
    // would be enough to see this one return.
    w.RunSeconds(3.0);
    EXPECT_FALSE(w.wall->enabled());
    EXPECT_FALSE(w.guard->isPlaneResetting);
    EXPECT_EQ(w.guard->collider.Get(), w.wall);
}

TEST(AirplaneScript, UnguardedLayersAreIgnored) {
    // The tag is that of a side wall, but layer 4 is not in the mask of layer 0, so the layer
    // alone decides here.
    GuardWorld w("LeftCollider", 4);
    w.RunSeconds(1.0);
    EXPECT_TRUE(w.wall->enabled());
    EXPECT_FALSE(w.guard->isPlaneResetting);
}

TEST(AirplaneScript, ACrashMidTurnLeavesTheAircraftFlyable) {
    GuardWorld w("LeftCollider");
    w.RunSeconds(0.6);
    ASSERT_TRUE(w.guard->isPlaneResetting);
    // Switching the plane off stands in for the crash. No frame follows, so the cleanup has to
    // happen during this very call.
    w.plane->SetActive(false);
    EXPECT_FALSE(w.guard->isPlaneResetting);
    EXPECT_FALSE(w.input->isPlaneResetting);
    EXPECT_TRUE(w.wall->enabled());
}

TEST(AirplaneScript, TheCeilingSendsTheAircraftBackDown) {
    // A plane climbing at 45 degrees into the airspace's solid ceiling.
    test::TestWorld w;
    Rigidbody* body = nullptr;
    GameObject* plane = nullptr;
    w.engine.Construct([&] {
        GameObject& top = w.Create("TopCollider");
        top.SetTag("TopCollider");
        top.transform().SetPosition({0, 120, 0});
        // A solid box, not a trigger. Centred at 120 and 40 high, it has its underside at 100, the
        // height the plane must stay below.
        top.AddComponent<BoxCollider>().size = {2000, 40, 2000};
        GameObject& p = w.Create("Plane");
        p.SetLayer(8);
        p.transform().SetPosition({0, 80, 0});
        body = &p.AddComponent<Rigidbody>();
        body->useGravity = false;
        p.AddComponent<BoxCollider>().size = {4, 1, 4};
        p.AddComponent<AirplaneScript>().colliderMasks = 1;
        plane = &p;
    });
    w.Frames(1);
    // From height 80 at 30 units a second, the top of the plane's box meets the underside after
    // about 0.65 seconds, well within the 1.5 that are run.
    body->SetVelocity({0, 30, 30});
    w.RunSeconds(1.5);
    EXPECT_LT(body->velocity().y, 0.0f) << "still climbing";
    EXPECT_LT(plane->transform().position().y, 100.0f) << "inside the ceiling";
    EXPECT_GT(body->velocity().z, 0.0f) << "the bounce keeps its way forward";
    EXPECT_TRUE(plane->activeSelf()) << "the ceiling is no crash";
}

}  // namespace
}  // namespace sky
