#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physicscomp/PhysicsFixture.h"

namespace sky::test {
namespace {

Seq Sorted(Seq s) {
    std::sort(s.begin(), s.end());
    return s;
}

// ---- collisions ------------------------------------------------------------------

struct LandingCase {
    const char* why;
    // Builds the falling body 3 m above the floor's top; returns its rigidbody.
    std::function<Rigidbody&(PhysicsFixture&)> build;
    const char* touching;  // the faller's collider the floor is told about
    Seq contacts;          // sorted
    float restHeight;      // of the rigidbody's object
};
void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.why; }

class LandingTest : public PhysicsFixture, public ::testing::WithParamInterface<LandingCase> {};

// The floor's top face is y = 0.
TEST_P(LandingTest, LandsWithOneCollisionEnterOnEachObject) {
    const LandingCase& c = GetParam();
    GameObject& floor = Create("Floor", {0.0f, -0.5f, 0.0f});
    BoxCollider& floorBox = Box(floor, {40.0f, 1.0f, 40.0f});
    ContactLog& floorLog = Log(floor, "floor");
    Rigidbody& rb = c.build(*this);
    GameObject& faller = rb.gameObject();

    Steps(10);
    // Falling: the transform follows the body.
    EXPECT_LT(faller.transform().position().y, 3.0f);
    EXPECT_NEAR(faller.transform().position().y, rb.position().y, 1e-4f);
    EXPECT_TRUE(seq.empty());

    Steps(90);
    EXPECT_NEAR(faller.transform().position().y, c.restHeight, 0.03f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
    EXPECT_EQ(Sorted(seq), c.contacts);

    // What the floor is told.
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    const Collision& onFloor = floorLog.collisions.front();
    EXPECT_EQ(onFloor.collider->gameObject().name(), c.touching);
    EXPECT_EQ(onFloor.rigidbody.Get(), &rb);
    ASSERT_FALSE(onFloor.contacts.empty());
    EXPECT_NEAR(onFloor.contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_GT(onFloor.relativeVelocity.y, 5.0f);  // the floor's zero minus a falling body's

    // What the faller's own object is told: the normal points up, towards it.
    auto* fallerLog = faller.GetComponent<ContactLog>();
    ASSERT_NE(fallerLog, nullptr);
    ASSERT_EQ(fallerLog->collisions.size(), 1u);
    const Collision& onFaller = fallerLog->collisions.front();
    EXPECT_EQ(onFaller.collider.Get(), &floorBox);
    EXPECT_EQ(onFaller.gameObject.Get(), &floor);
    EXPECT_FALSE(onFaller.rigidbody);
    ASSERT_FALSE(onFaller.contacts.empty());
    EXPECT_NEAR(onFaller.contacts.front().normal.y, 1.0f, 1e-3f);
    // Both start with the rigidbody's object 3 m up, so each drops 3 m less its rest height.
    const float drop = 3.0f - c.restHeight;
    EXPECT_NEAR(onFaller.relativeVelocity.y, -std::sqrt(2.0f * 9.81f * drop), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, LandingTest,
    ::testing::Values(LandingCase{"BallOnItsOwnObject",
                                  [](PhysicsFixture& f) -> Rigidbody& {
                                      GameObject& ball = f.Create("Ball", {0.0f, 3.0f, 0.0f});
                                      ball.AddComponent<SphereCollider>();
                                      f.Log(ball, "ball");
                                      return ball.AddComponent<Rigidbody>();
                                  },
                                  "Ball", Seq{"ball:CollisionEnter:Floor", "floor:CollisionEnter:Ball"}, 0.5f},
                      // An aircraft's body lands on its wheel: the wheel's object and the
                      // aircraft's object both hear of it, the fuselage's does not.
                      LandingCase{
                          "AircraftOnItsWheel",
                          [](PhysicsFixture& f) -> Rigidbody& {
                              GameObject& plane = f.Create("Plane", {0.0f, 3.0f, 0.0f});
                              plane.AddComponent<BoxCollider>().size = {1.0f, 1.0f, 4.0f};
                              f.Log(plane, "plane");
                              GameObject& wheel = f.Create("Wheel", {0.0f, 2.0f, 0.0f}, &plane.transform());
                              wheel.AddComponent<SphereCollider>().radius = 0.4f;
                              f.Log(wheel, "wheel");
                              Rigidbody& rb = plane.AddComponent<Rigidbody>();
                              rb.constraints = RigidbodyConstraints::FreezeRotation;  // no tipping over
                              return rb;
                          },
                          "Wheel",
                          Seq{"floor:CollisionEnter:Wheel", "plane:CollisionEnter:Floor", "wheel:CollisionEnter:Floor"},
                          1.4f}),
    [](const auto& info) { return std::string(info.param.why); });

// ---- triggers --------------------------------------------------------------------

class TriggerTest : public PhysicsFixture {
protected:
    // An aircraft flying along +z with no gravity: a rigidbody on the root.
    Rigidbody& Plane(const std::string& name, Vec3 position, float speed) {
        GameObject& plane = Create(name, position);
        Rigidbody& rb = plane.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.SetVelocity({0.0f, 0.0f, speed});
        return rb;
    }
};

// The aircraft's crash sensor is a trigger child reaching down from the fuselage
// (and overlapping it: its own body must not report). It skims the top of a static
// crash object named after its reason.
TEST_F(TriggerTest, TriggerChildOfAnAircraftMeetsAStaticCrashObjectOnce) {
    Rigidbody& rb = Plane("Plane", {0.0f, 0.0f, -5.0f}, 10.0f);
    GameObject& plane = rb.gameObject();
    plane.AddComponent<BoxCollider>();
    Log(plane, "plane");
    GameObject& nose = Create("Nose", {0.0f, -2.0f, -5.0f}, &plane.transform());
    BoxCollider& sensor = nose.AddComponent<BoxCollider>();
    sensor.size = {1.0f, 3.4f, 1.0f};
    sensor.isTrigger = true;  // after it became live: taken up before the next step
    Log(nose, "nose");
    GameObject& sea = Create("Sea", {0.0f, -4.5f, 0.0f});
    Box(sea, {2.0f, 2.0f, 2.0f});
    Log(sea, "sea");

    Steps(100);
    EXPECT_EQ(seq, (Seq{"nose:TriggerEnter:Sea", "sea:TriggerEnter:Nose", "plane:TriggerEnter:Sea",
                        "nose:TriggerExit:Sea", "sea:TriggerExit:Nose", "plane:TriggerExit:Sea"}));
    // It flew straight through: a trigger does not push.
    EXPECT_NEAR(plane.transform().position().z, 15.0f, 0.05f);
    EXPECT_NEAR(plane.transform().position().y, 0.0f, 1e-4f);
    EXPECT_EQ(sensor.attachedRigidbody(), &rb);
}

// At 50 m/s a step is a metre: the sensor must be where the aircraft is after the
// step, not where it was before it.
TEST_F(TriggerTest, TriggerChildKeepsUpWithAFastAircraft) {
    Rigidbody& rb = Plane("Plane", Vec3(0.0f), 50.0f);
    GameObject& sensor = Create("Sensor", Vec3(0.0f), &rb.transform());
    BoxCollider& box = Box(sensor, {1.0f, 1.0f, 0.5f}, true);
    Steps(10);
    const float z = sensor.transform().position().z;
    ASSERT_NEAR(z, 10.0f, 0.01f);
    const auto hit = physics().Raycast({-10.0f, 0.0f, z}, {1.0f, 0.0f, 0.0f}, kUnlimited, kDefaultRaycastLayers, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &box);
    EXPECT_EQ(hit->rigidbody.Get(), &rb);
}

// A checkpoint is a static trigger; the aircraft's body is made of two colliders
// and is reported once, under the collider nearest the checkpoint.
TEST_F(TriggerTest, StaticCheckpointReportsACompoundAircraftOnce) {
    Rigidbody& rb = Plane("Plane", {0.0f, 0.0f, -6.0f}, 10.0f);
    GameObject& plane = rb.gameObject();
    plane.AddComponent<BoxCollider>().size = {1.0f, 1.0f, 4.0f};
    Log(plane, "plane");
    GameObject& wing = Create("Wing", {0.0f, 0.0f, -6.5f}, &plane.transform());
    wing.AddComponent<BoxCollider>().size = {8.0f, 0.2f, 1.0f};
    Log(wing, "wing");
    GameObject& checkpoint = Create("Checkpoint");
    Box(checkpoint, {10.0f, 10.0f, 1.0f}, true);
    Log(checkpoint, "checkpoint");
    EXPECT_EQ(BodyCount(), 2u);

    Steps(120);
    EXPECT_EQ(seq, (Seq{"checkpoint:TriggerEnter:Plane", "plane:TriggerEnter:Checkpoint",
                        "checkpoint:TriggerExit:Plane", "plane:TriggerExit:Checkpoint"}));
}

struct StaticPair {
    const char* why;
    bool triggerA;
    bool triggerB;
};
void PrintTo(const StaticPair& c, std::ostream* os) { *os << c.why; }

class StaticPairTest : public PhysicsFixture, public ::testing::WithParamInterface<StaticPair> {};

// Level props overlap each other everywhere; without a rigidbody on either side,
// even one moved into the other by game code, nothing is reported.
TEST_P(StaticPairTest, TwoStaticCollidersNeverReport) {
    GameObject& a = Create("A");
    Box(a, Vec3(2.0f), GetParam().triggerA);
    Log(a, "a");
    GameObject& b = Create("B", {5.0f, 0.0f, 0.0f});
    Box(b, Vec3(2.0f), GetParam().triggerB);
    Log(b, "b");
    for (int i = 0; i < 10; ++i) {
        b.transform().Translate({-0.5f, 0.0f, 0.0f}, Transform::Space::World);
        Steps(1);
    }
    EXPECT_EQ(seq, Seq{});
}

INSTANTIATE_TEST_SUITE_P(Pairs, StaticPairTest,
                         ::testing::Values(StaticPair{"TriggerAndSolid", true, false},
                                           StaticPair{"TwoTriggers", true, true},
                                           StaticPair{"TwoSolids", false, false}),
                         [](const auto& info) { return std::string(info.param.why); });

struct SwitchOffCase {
    const char* why;
    bool switchAircraft;  // else the checkpoint
    Seq exits;
};
void PrintTo(const SwitchOffCase& c, std::ostream* os) { *os << c.why; }

class SwitchOffTest : public TriggerTest, public ::testing::WithParamInterface<SwitchOffCase> {};

// An aircraft parked inside a checkpoint. Switching either side off ends the
// overlap with one exit, heard by the side still live; back on, it enters again.
TEST_P(SwitchOffTest, SwitchingOffWhileOverlappedGivesOneExit) {
    Rigidbody& rb = Plane("Plane", Vec3(0.0f), 0.0f);
    GameObject& plane = rb.gameObject();
    plane.AddComponent<BoxCollider>();
    Log(plane, "plane");
    GameObject& checkpoint = Create("Checkpoint");
    Box(checkpoint, Vec3(4.0f), true);
    Log(checkpoint, "checkpoint");
    const Seq enters{"checkpoint:TriggerEnter:Plane", "plane:TriggerEnter:Checkpoint"};
    Steps(3);
    ASSERT_EQ(seq, enters);

    seq.clear();
    GameObject& switched = GetParam().switchAircraft ? plane : checkpoint;
    switched.SetActive(false);
    Steps(5);
    EXPECT_EQ(seq, GetParam().exits);

    seq.clear();
    switched.SetActive(true);
    Steps(3);
    EXPECT_EQ(seq, enters);
}

INSTANTIATE_TEST_SUITE_P(Sides, SwitchOffTest,
                         ::testing::Values(SwitchOffCase{"Checkpoint", false, Seq{"plane:TriggerExit:Checkpoint"}},
                                           SwitchOffCase{"Aircraft", true, Seq{"checkpoint:TriggerExit:Plane"}}),
                         [](const auto& info) { return std::string(info.param.why); });

// Two aircraft enter a checkpoint in the same step and the checkpoint destroys
// each one it meets. The aircraft hear nothing (they are on their way out), both
// are gone at the end of the frame, and no exit follows for them.
TEST_F(TriggerTest, CallbackDestroyingTheOtherObjectDuringDeliveryIsSafe) {
    for (const char* name : {"A", "B"}) {
        Rigidbody& rb = Plane(name, {std::string(name) == "A" ? -1.5f : 1.5f, 0.0f, -3.0f}, 10.0f);
        rb.gameObject().AddComponent<BoxCollider>();
        Log(rb.gameObject(), name);
    }
    GameObject& checkpoint = Create("Checkpoint");
    Box(checkpoint, {8.0f, 4.0f, 1.0f}, true);
    ContactLog& log = Log(checkpoint, "checkpoint");
    log.onTriggerEnter = [&](Collider& other) {
        if (Rigidbody* rb = other.attachedRigidbody()) world.engine.Destroy(rb->gameObject());
    };

    Steps(30);
    EXPECT_EQ(Sorted(seq), (Seq{"checkpoint:TriggerEnter:A", "checkpoint:TriggerEnter:B"}));
    EXPECT_EQ(world.engine.Find("A"), nullptr);
    EXPECT_EQ(world.engine.Find("B"), nullptr);
    EXPECT_EQ(BodyCount(), 1u);
}

}  // namespace
}  // namespace sky::test
