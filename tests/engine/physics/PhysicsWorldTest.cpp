/*
 * Drives a physics world through its public calls and checks the events, query results and motion
 * that come back. Most tests share one fixture, which owns a fresh world and a growing list of
 * events. A test creates bodies, steps the world, and moves pending events into the list after a
 * step or a removal, so counts cover the time since the list was last cleared. Ray and overlap
 * queries read the world directly and need no step first. Parameterised suites run one test body
 * over a table of named cases. The vehicle tests at the end use a plain struct with its own world
 * and look at state only, not at events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace sky {
namespace {

// In seconds, so 50 steps make one simulated second. The step counts below are chosen from this:
// Run(150) is three seconds, and a speed of 50 m/s moves a body 1 m per step.
constexpr float kStep = 0.02f;

// glm's quaternion constructor takes w first, so this is the identity. With the 1 in last place it
// would be a half turn about z.
const glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

// A world stepped at the engine's fixed rate, keeping every event it produced.
class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    // Grows across calls to Drain in the order the events were taken. A test that wants to count
    // only what a later action causes must clear it first.
    std::vector<PhysicsEvent> events;

    // A large static slab whose top face is y = 0.
    BodyId Floor(std::uint32_t layer = 0) {
        // Box takes half extents, so a half height of 0.5 around a centre at y = -0.5 puts the top
        // face at 0. The user data of 100 differs from Ball's default of 1, which lets a test tell
        // the two sides of a contact apart.
        return world.CreateBody({.type = BodyType::Static,
                                 .position = {0.0f, -0.5f, 0.0f},
                                 .shapes = {ShapeDesc::Box({20.0f, 0.5f, 20.0f})},
                                 .layer = layer,
                                 .userData = 100});
    }

    // The resting height of a ball on Floor equals its radius, so with the defaults its centre
    // settles at y = 0.5.
    BodyId Ball(glm::vec3 position, float radius = 0.5f, std::uint32_t layer = 0, std::uint64_t userData = 1) {
        return world.CreateBody({.type = BodyType::Dynamic,
                                 .position = position,
                                 .shapes = {ShapeDesc::Sphere(radius)},
                                 .layer = layer,
                                 .userData = userData,
                                 .angularDrag = 0.0f});
    }

    // A dynamic body with no gravity and no drag, for exact velocity arithmetic.
    BodyId FloatingBall(float mass) {
        // The height of 50 keeps it clear of things built near the origin. Two of these alive at
        // once would start inside each other, so a test that makes several must destroy one before
        // creating the next.
        return world.CreateBody({.type = BodyType::Dynamic,
                                 .position = {0.0f, 50.0f, 0.0f},
                                 .shapes = {ShapeDesc::Sphere(0.5f)},
                                 .mass = mass,
                                 .useGravity = false,
                                 .angularDrag = 0.0f});
    }

    // Also needed without a step: destroying or disabling a body can leave an event waiting, and
    // this collects it.
    void Drain() {
        for (PhysicsEvent& event : world.TakeEvents()) events.push_back(std::move(event));
    }

    // Draining after every step keeps the list in step order and means events raised between steps
    // are picked up by the first drain that follows.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.Step(kStep);
            Drain();
        }
    }

    int Count(PhysicsEventType type) const {
        int count = 0;
        for (const PhysicsEvent& event : events) count += event.type == type ? 1 : 0;
        return count;
    }
};

// The order of the two bodies in an event is not fixed, so both ways round count as a match.
bool Names(const PhysicsEvent& event, BodyId x, BodyId y) {
    return (event.a == x && event.b == y) || (event.a == y && event.b == x);
}

// ---------------------------------------------------------------------------------
// Triggers

enum class Mover { DynamicBall, DynamicTriggerBall, KinematicBall };

struct PassCase {
    const char* name;
    Mover mover;
};
// GoogleTest finds this through the argument's namespace and uses it to show the case by name in
// failure messages. It has to stay in the same namespace as the type.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class TriggerPassTest : public PhysicsWorldTest, public ::testing::WithParamInterface<PassCase> {};

// A sphere of radius 0.25 passes down through a trigger slab spanning y -0.5..0.5.
// Enter must come within a step of the sphere reaching the slab and exit within a
// step of it leaving, each exactly once.
TEST_P(TriggerPassTest, EnterAndExitOnceEachAsABodyPassesThrough) {
    const float radius = 0.25f;
    // No position is given, so the slab sits at the origin, and its half height of 0.5 gives the
    // span the test relies on.
    const BodyId trigger = world.CreateBody(
        {.type = BodyType::Static, .shapes = {ShapeDesc::Box({2.0f, 0.5f, 2.0f})}, .trigger = true, .userData = 7});
    const Mover mover = GetParam().mover;
    // The two dynamic movers fall under gravity, while the kinematic one has to be moved by hand
    // in the loop. Only the trigger flag separates the first two.
    BodyDesc desc{.type = mover == Mover::KinematicBall ? BodyType::Kinematic : BodyType::Dynamic,
                  .position = {0.0f, 3.0f, 0.0f},
                  .shapes = {ShapeDesc::Sphere(radius)},
                  .trigger = mover == Mover::DynamicTriggerBall,
                  .userData = 8};
    const BodyId ball = world.CreateBody(desc);

    // -1 means not seen yet. The first two are worked out from the ball's position alone, the last
    // two from the events, and the checks at the end compare the pairs.
    int firstStepInside = -1, firstStepBelow = -1, enterStep = -1, exitStep = -1;
    float y = 3.0f;
    for (int step = 0; step < 150; ++step) {
        if (mover == Mover::KinematicBall) {
            // The kinematic ball drops 0.1 m a step. It is first inside at step 22, where y = 0.7
            // and its underside is at 0.45, and first below at step 37, where y = -0.8 and its top
            // is at -0.55.
            y -= 0.1f;
            world.MoveKinematic(ball, {0.0f, y, 0.0f}, kNoRotation);
        }
        world.Step(kStep);
        // Read after the step has moved the ball, while the overlap may have been tested before
        // that movement. This is why an event is allowed to come one step later than the position
        // suggests.
        const float ballY = world.GetPosition(ball).y;
        if (firstStepInside < 0 && ballY - radius < 0.5f) firstStepInside = step;
        if (firstStepBelow < 0 && ballY + radius < -0.5f) firstStepBelow = step;
        // The events are taken here rather than through Drain because the step number has to be
        // noted with each one. Its type is read before the event is moved into the list.
        for (PhysicsEvent& event : world.TakeEvents()) {
            ASSERT_TRUE(Names(event, trigger, ball));
            if (event.type == PhysicsEventType::TriggerEnter) enterStep = step;
            if (event.type == PhysicsEventType::TriggerExit) exitStep = step;
            events.push_back(std::move(event));
        }
    }

    // These two must stop the test on failure: with no enter in the list, the front element read
    // further down would be missing or would be some other event.
    ASSERT_EQ(Count(PhysicsEventType::TriggerEnter), 1);
    ASSERT_EQ(Count(PhysicsEventType::TriggerExit), 1);
    EXPECT_EQ(Count(PhysicsEventType::CollisionEnter), 0);
    ASSERT_GE(firstStepBelow, 0) << "the body should have fallen through";
    EXPECT_GE(enterStep, firstStepInside);
    EXPECT_LE(enterStep, firstStepInside + 1);
    EXPECT_GE(exitStep, firstStepBelow);
    EXPECT_LE(exitStep, firstStepBelow + 1);
    const PhysicsEvent& enter = events.front();
    // Either body may be side a, so the user data is picked by id. The trigger must carry 7 and
    // the ball 8 whichever way round they were filed.
    EXPECT_EQ(enter.a == trigger ? enter.userDataA : enter.userDataB, 7u);
    EXPECT_EQ(enter.a == ball ? enter.userDataA : enter.userDataB, 8u);
}

// The last argument turns each case's name into part of the test's name. GoogleTest accepts only
// letters, digits and underscores there and needs the names to be unique, so a new case must
// follow that.
INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassTest,
                         ::testing::Values(PassCase{"DynamicBall", Mover::DynamicBall},
                                           // the aircraft's own trigger meeting a checkpoint
                                           PassCase{"DynamicTriggerBall", Mover::DynamicTriggerBall},
                                           // an aircraft held kinematic before take-off
                                           PassCase{"KinematicBall", Mover::KinematicBall}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Removal { DestroyTrigger, DestroyBall, DisableTrigger, DisableBall };

struct RemovalCase {
    const char* name;
    Removal removal;
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class TriggerRemovalTest : public PhysicsWorldTest, public ::testing::WithParamInterface<RemovalCase> {};

// Removing either side of an overlap ends it at once, with the user data of the
// side that is gone, and nothing more follows while it stays gone.
TEST_P(TriggerRemovalTest, RemovingABodyWhileOverlappedReportsOneExit) {
    // Both bodies are created at the default position and the ball has no gravity, so it stays at
    // the centre of the trigger. One step is then enough to report the enter.
    const BodyId trigger = world.CreateBody(
        {.type = BodyType::Static, .shapes = {ShapeDesc::Box({2.0f, 2.0f, 2.0f})}, .trigger = true, .userData = 7});
    const BodyId ball = world.CreateBody(
        {.type = BodyType::Dynamic, .shapes = {ShapeDesc::Sphere(0.5f)}, .userData = 8, .useGravity = false});
    Run(1);
    ASSERT_EQ(Count(PhysicsEventType::TriggerEnter), 1);
    // Drops the enter, so that the size checks below count only what the removal causes.
    events.clear();

    switch (GetParam().removal) {
        case Removal::DestroyTrigger:
            world.Destroy(trigger);
            break;
        case Removal::DestroyBall:
            world.Destroy(ball);
            break;
        case Removal::DisableTrigger:
            world.SetEnabled(trigger, false);
            break;
        case Removal::DisableBall:
            world.SetEnabled(ball, false);
            break;
    }
    // There is no step between the removal and this drain, so the exit has to be queued by Destroy
    // or SetEnabled itself.
    Drain();
    ASSERT_EQ(events.size(), 1u);
    const PhysicsEvent exit = events.front();
    EXPECT_EQ(exit.type, PhysicsEventType::TriggerExit);
    EXPECT_TRUE(Names(exit, trigger, ball));
    // The event must carry its own copy of the user data, since a destroyed body can no longer be
    // asked for it.
    EXPECT_EQ(exit.a == trigger ? exit.userDataA : exit.userDataB, 7u);
    EXPECT_EQ(exit.a == ball ? exit.userDataA : exit.userDataB, 8u);

    // When only disabled, the ball and the trigger still share the same place. Ten more steps must
    // bring neither a new enter nor a second exit.
    Run(10);
    EXPECT_EQ(events.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Removals, TriggerRemovalTest,
                         ::testing::Values(RemovalCase{"DestroyTrigger", Removal::DestroyTrigger},
                                           RemovalCase{"DestroyBall", Removal::DestroyBall},
                                           RemovalCase{"DisableTrigger", Removal::DisableTrigger},
                                           RemovalCase{"DisableBall", Removal::DisableBall}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, ReenabledBodyStillInsideEntersAgain) {
    world.CreateBody({.shapes = {ShapeDesc::Box({2.0f, 2.0f, 2.0f})}, .trigger = true});
    const BodyId ball =
        world.CreateBody({.type = BodyType::Dynamic, .shapes = {ShapeDesc::Sphere(0.5f)}, .useGravity = false});
    Run(1);
    // The exit raised here waits until the first drain inside the next Run. The full sequence is
    // enter, exit on disabling, and enter again on the step after enabling, which gives the two
    // enters and one exit checked below.
    world.SetEnabled(ball, false);
    Run(5);
    world.SetEnabled(ball, true);
    Run(1);
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter), 2);
    EXPECT_EQ(Count(PhysicsEventType::TriggerExit), 1);
}

// ---------------------------------------------------------------------------------
// Ray casts

// Unit boxes on the +z axis, seen from the origin looking along +z. Created out of
// distance order so that "first found" is not "nearest".
class RaycastTest : public PhysicsWorldTest {
protected:
    BodyId far, near, ignored, trigger;

    // Runs before each test, on a new world. The boxes' front faces end up at z = 9.5, 4.5, 2.5
    // and 1.5, so the two that a default query skips are also the two closest to the origin.
    void SetUp() override {
        far = Box(10.0f, 3, false);
        near = Box(5.0f, 0, false);
        ignored = Box(3.0f, kIgnoreRaycastLayer, false);
        trigger = Box(2.0f, 0, true);
    }

    BodyId Box(float z, std::uint32_t layer, bool isTrigger) {
        return world.CreateBody({.position = {0.0f, 0.0f, z},
                                 .shapes = {ShapeDesc::Box(glm::vec3(0.5f))},
                                 .trigger = isTrigger,
                                 .layer = layer});
    }
};

TEST_F(RaycastTest, NearestHitHonoursMasksIgnoreRaycastAndTriggers) {
    struct Case {
        const char* why;
        glm::vec3 origin;
        float maxDistance;
        std::uint32_t mask;
        bool hitTriggers;
        // A pointer to the fixture's member, so that a miss can be written as null without needing
        // a special id.
        const BodyId* expected;  // nullptr: no hit
        float distance;
    };
    // The expected distance is the box's z less its half size less the ray's start. From the
    // origin, the box at 10 gives 10 - 0.5 = 9.5; from z = 5 it gives 9.5 - 5 = 4.5. The short ray
    // of 4.0 ends half a metre before the near box's face.
    const Case cases[] = {
        {"default mask skips layer 2 and triggers", {0, 0, 0}, kUnlimited, kDefaultRaycastLayers, false, &near, 4.5f},
        {"only layer 3", {0, 0, 0}, kUnlimited, 1u << 3, false, &far, 9.5f},
        {"layer 2 when asked for", {0, 0, 0}, kUnlimited, kAllLayers, false, &ignored, 2.5f},
        {"triggers when asked for", {0, 0, 0}, kUnlimited, kDefaultRaycastLayers, true, &trigger, 1.5f},
        {"too short", {0, 0, 0}, 4.0f, kDefaultRaycastLayers, false, nullptr, 0.0f},
        {"no body on the masked layer", {0, 0, 0}, kUnlimited, 1u << 5, false, nullptr, 0.0f},
        {"origin inside a box ignores that box", {0, 0, 5}, kUnlimited, kDefaultRaycastLayers, false, &far, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The direction has length 2 on purpose. Distances must still come back in world units, so
        // an implementation that reported multiples of the given vector would return 2.25 for the
        // near box instead of 4.5.
        const auto hit = world.Raycast(c.origin, {0.0f, 0.0f, 2.0f}, c.maxDistance, c.mask, c.hitTriggers);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->body, *c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f);
        // The normal points back towards the ray's start, out of the face that was hit.
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingShapesOnTheMaskedLayers) {
    struct Case {
        const char* why;
        glm::vec3 center;
        float radius;
        std::uint32_t mask;
        bool hitTriggers;
        std::vector<BodyId> expected;
    };
    // From z = 4 the faces at 3.5 and 4.5 are both 0.5 away, inside a radius of 0.6. The trigger's
    // back face at 2.5 is 1.5 away and needs 1.6. In the last row the nearest edge is at (0.5,
    // 0.5), so the gap is sqrt(0.4² + 0.4²) = 0.57, more than the radius of 0.5, though on each
    // axis alone the gap is only 0.4.
    const Case cases[] = {
        {"between two boxes, layer 2 skipped", {0, 0, 4}, 0.6f, kDefaultRaycastLayers, false, {near}},
        {"both when layer 2 is asked for", {0, 0, 4}, 0.6f, kAllLayers, false, {ignored, near}},
        {"triggers when asked for", {0, 0, 4}, 1.6f, kDefaultRaycastLayers, true, {near, trigger}},
        // bounds overlap, shapes do not
        {"off a box's edge", {0.9f, 0.9f, 5.0f}, 0.5f, kAllLayers, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<BodyId> expected = c.expected;
        // OverlapSphere is held to returning bodies in ascending index order. The expected list is
        // sorted the same way, so the rows need not know which index each box received.
        std::sort(expected.begin(), expected.end(), [](const BodyId& x, const BodyId& y) { return x.index < y.index; });
        EXPECT_EQ(world.OverlapSphere(c.center, c.radius, c.mask, c.hitTriggers), expected);
    }
}

// Forty boxes along the ray, created in scrambled order: the nearest must win
// whatever order the broadphase offers them in.
TEST_F(PhysicsWorldTest, NearestOfManyAlongTheRay) {
    for (int k = 0; k < 40; ++k) {
        // 17 and 40 share no factor, so k runs through each slot from 0 to 39 exactly once, in the
        // order 0, 17, 34, 11 and so on. The slot is also the user data, so it doubles as the
        // expected rank along the ray.
        const int slot = (k * 17) % 40;
        world.CreateBody({.position = {0.0f, 0.0f, 3.0f + 2.0f * slot},
                          .shapes = {ShapeDesc::Box(glm::vec3(0.5f))},
                          .layer = slot == 0 ? 4u : 0u,
                          .userData = static_cast<std::uint64_t>(slot)});
    }
    Run(5);
    // With all layers the box in slot 0 wins. Masking out layer 4 removes just that box, so the
    // next query has to find slot 1.
    EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, kUnlimited, kAllLayers)->userData, 0u);
    EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, kUnlimited, ~(1u << 4))->userData, 1u);
    const std::vector<RaycastHit> all = world.RaycastAll({0, 0, 0}, {0, 0, 1}, kUnlimited, kAllLayers);
    ASSERT_EQ(all.size(), 40u);
    // Hits must come sorted from near to far, which makes position i in the result hold slot i.
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].userData, i);
}

TEST_F(RaycastTest, LinecastAndRaycastAll) {
    // A linecast takes an end point, not a direction. The segment to z = 7 crosses the near face
    // at 4.5 and stops before the far one at 9.5; the segment to z = 4 ends short of both.
    EXPECT_EQ(world.Linecast({0, 0, 0}, {0, 0, 7})->body, near);
    EXPECT_FALSE(world.Linecast({0, 0, 0}, {0, 0, 4}).has_value());

    // Called without a mask or a trigger flag, so the defaults apply: the box on the ignored layer
    // and the trigger are left out although both lie on the ray.
    const std::vector<RaycastHit> all = world.RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].body, near);
    EXPECT_EQ(all[1].body, far);
}

// One body at z = 10, a ray along +z; each row shapes and turns the body so that a
// wrong size, a missed rotation or a dropped offset moves the hit.
TEST_F(PhysicsWorldTest, RayHitsEachShapeOnItsSurface) {
    // A quarter turn about x swaps the y and z extents. The box with half extents 1, 2, 3 then
    // shows 2 along the ray and is hit at 10 - 2 = 8; with the rotation missed it would be hit at
    // 7.
    const glm::vec3 x(1, 0, 0), y(0, 1, 0);
    // Twice this is a half turn, which about y carries the offset (0, 0, -2) to (0, 0, 2). The
    // small sphere is then centred at z = 12 and hit at 11.5; without the turn it would be hit at
    // 7.5.
    const float quarter = glm::half_pi<float>();
    struct Case {
        const char* why;
        ShapeDesc shape;
        glm::quat bodyRotation;
        float rayHeight;  // the ray runs at this y
        float rayStart;   // and starts at this z
        float distance;   // negative: a miss
        glm::vec3 normal;
    };
    // Capsule's second argument is the full height from tip to tip. With radius 0.5 and height 3
    // the cap centres lie at ±1 and the tips at ±1.5, so a ray at 1.6 misses and a capsule lying
    // along the ray is hit at 10 - 1.5 = 8.5. At height 1.2 the ray is 0.2 above the cap centre
    // and meets it sqrt(0.25 - 0.04) = 0.458 earlier; dividing 0.2 and 0.458 by the radius gives
    // the normal.
    const Case cases[] = {
        {"sphere", ShapeDesc::Sphere(1.0f), kNoRotation, 0.0f, 0.0f, 9.0f, {0, 0, -1}},
        {"box turned so its y extent faces the ray",
         ShapeDesc::Box({1, 2, 3}),
         glm::angleAxis(quarter, x),
         0.0f,
         0.0f,
         8.0f,
         {0, 0, -1}},
        {"capsule side", ShapeDesc::Capsule(0.5f, 3.0f), kNoRotation, 0.0f, 0.0f, 9.5f, {0, 0, -1}},
        // cap centre at y = 1: the ray at 1.2 meets it 0.458 before its centre plane
        {"capsule cap",
         ShapeDesc::Capsule(0.5f, 3.0f),
         kNoRotation,
         1.2f,
         0.0f,
         10.0f - std::sqrt(0.21f),
         {0, 0.4f, -std::sqrt(0.84f)}},
        {"above the capsule's tip", ShapeDesc::Capsule(0.5f, 3.0f), kNoRotation, 1.6f, 0.0f, -1.0f, {}},
        {"capsule lying along the ray: tip to tip is 3",
         ShapeDesc::Capsule(0.5f, 3.0f),
         glm::angleAxis(quarter, x),
         0.0f,
         0.0f,
         8.5f,
         {0, 0, -1}},
        {"offset shape in a turned body",
         ShapeDesc::Sphere(0.5f, {0, 0, -2}),
         glm::angleAxis(2 * quarter, y),
         0.0f,
         0.0f,
         11.5f,
         {0, 0, -1}},
        {"from inside a sphere", ShapeDesc::Sphere(1.0f), kNoRotation, 0.0f, 9.5f, -1.0f, {}},
        {"from the middle of a capsule along its axis",
         ShapeDesc::Capsule(0.5f, 3.0f),
         glm::angleAxis(quarter, x),
         0.0f,
         10.0f,
         -1.0f,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const BodyId body = world.CreateBody({.position = {0, 0, 10}, .rotation = c.bodyRotation, .shapes = {c.shape}});
        const auto hit = world.Raycast({0, c.rayHeight, c.rayStart}, {0, 0, 1});
        if (c.distance < 0) {
            EXPECT_FALSE(hit.has_value());
        } else {
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
            // The length of the difference checks all three components at once.
            EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
        }
        // The bodies of all rows share one position, so a body left behind would be hit in the
        // next row.
        world.Destroy(body);
    }
}

// The ray tests and Bullet's contacts must agree on a capsule's height.
TEST_F(PhysicsWorldTest, UprightCapsuleRestsOnItsTip) {
    Floor();
    const BodyId capsule = world.CreateBody(
        {.type = BodyType::Dynamic, .position = {0, 3, 0}, .shapes = {ShapeDesc::Capsule(0.5f, 3.0f)}});
    // Freezing rotation about x and z keeps the capsule from tipping over, while it may still turn
    // about y.
    world.SetConstraints(capsule, {.freezeRotationX = true, .freezeRotationZ = true});
    Run(150);
    // The centre rests half the height above the floor, at 1.5, which puts the upper tip at 3. The
    // downward ray from y = 10 must then measure 7.
    EXPECT_NEAR(world.GetPosition(capsule).y, 1.5f, 0.02f);
    EXPECT_NEAR(world.Raycast({0, 10, 0}, {0, -1, 0})->distance, 7.0f, 0.03f);
}

// The altimeter casts unlimited rays from far away; clipping them must not lose
// the ground or its distance.
TEST_F(PhysicsWorldTest, UnlimitedRayFromFarAwayKeepsItsDistance) {
    Floor();
    const auto hit = world.Raycast({3.0f, 5000.0f, 2.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    // Floats near 5000 are about 0.0005 apart, so this tolerance leaves room for rounding but not
    // for a distance measured from a clipped start.
    EXPECT_NEAR(hit->distance, 5000.0f, 0.01f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(world.Raycast({3.0f, 5000.0f, 2.0f}, {0.0f, 1.0f, 0.0f}).has_value());
}

TEST_F(PhysicsWorldTest, QueriesSeeBodiesWhereTheyNowAre) {
    // A static body teleported between steps.
    const BodyId wall =
        world.CreateBody({.position = {0.0f, 0.0f, 10.0f}, .shapes = {ShapeDesc::Box(glm::vec3(0.5f))}});
    // No step follows, so the queries below must already use the new place: the old one has to be
    // empty and the new one has to be hit.
    world.SetPose(wall, {20.0f, 0.0f, 0.0f}, kNoRotation);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_EQ(world.Raycast({0, 0, 0}, {1, 0, 0})->body, wall);

    // A fast body after a step: it moves 1 m a step, four times its radius.
    const BodyId ball = world.CreateBody({.type = BodyType::Dynamic,
                                          .position = {0.0f, 10.0f, 0.0f},
                                          .shapes = {ShapeDesc::Sphere(0.25f)},
                                          .useGravity = false});
    world.SetLinearVelocity(ball, {0.0f, 0.0f, 50.0f});
    Run(3);
    const glm::vec3 at = world.GetPosition(ball);
    // Three steps at 1 m each bring the ball to about z = 3. This makes sure it has left its
    // starting place before the queries look for it.
    ASSERT_GT(at.z, 2.5f);
    const auto hit = world.Raycast(at + glm::vec3(0.0f, 5.0f, 0.0f), {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ball);

    // The query sphere of radius 0.1 lies wholly inside the ball of radius 0.25. Overlap therefore
    // has to count the inside of a shape, not just its surface.
    EXPECT_EQ(world.OverlapSphere(at, 0.1f), std::vector<BodyId>{ball});
}

// ---------------------------------------------------------------------------------
// Collisions

// Which body Bullet files first in a contact follows the order bodies entered the
// world, not their ids; the event's normal must not depend on it.
enum class Order { FloorFirst, BallFirst, BallInReusedSlot, FloorReinserted };

struct OrderCase {
    const char* name;
    Order order;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class FloorContactTest : public PhysicsWorldTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FloorContactTest, BallOnFloorReportsOneEnterWithUpwardNormalAndImpactVelocity) {
    BodyId floor, ball;
    switch (GetParam().order) {
        case Order::FloorFirst:
            floor = Floor();
            ball = Ball({0.0f, 5.0f, 0.0f});
            break;
        case Order::BallFirst:
            ball = Ball({0.0f, 5.0f, 0.0f});
            floor = Floor();
            break;
        case Order::BallInReusedSlot: {
            // The placeholder takes the first slot and the floor the second. Once it is destroyed,
            // the new ball gets the lower slot again but enters the world after the floor, so slot
            // order and entry order disagree.
            const BodyId placeholder = Ball({50.0f, 5.0f, 0.0f});
            floor = Floor();
            world.Destroy(placeholder);
            ball = Ball({0.0f, 5.0f, 0.0f});
            break;
        }
        case Order::FloorReinserted:
            floor = Floor();
            ball = Ball({0.0f, 5.0f, 0.0f});
            // Switching the floor off and on puts it back into the world after the ball, although
            // its id was handed out first.
            world.SetEnabled(floor, false);
            world.SetEnabled(floor, true);
            break;
    }
    Run(150);  // falls for about a second, then rests
    // Rolling keeps the contact near zero separation, where it must not flicker.
    world.SetLinearVelocity(ball, {8.0f, 0.0f, 3.0f});
    // Two seconds at no more than 8 m/s along x and 3 m/s along z is at most 16 m and 6 m. The
    // ball stays on the slab, which reaches 20 m each way, so an exit here could not come from
    // running off the edge.
    Run(100);

    ASSERT_EQ(Count(PhysicsEventType::CollisionEnter), 1);
    EXPECT_EQ(Count(PhysicsEventType::CollisionExit), 0);
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter), 0);
    // The first event is the enter, since the counts above leave just one enter and no exit.
    const PhysicsEvent& raw = events.front();
    ASSERT_TRUE(Names(raw, floor, ball));
    // Views the event with the ball as side a. The checks that follow need Flipped to swap the
    // user data and to turn round both the normal and the relative velocity, so that the normal
    // points from the floor towards the ball.
    const PhysicsEvent seenByBall = raw.a == ball ? raw : Flipped(raw);
    EXPECT_EQ(seenByBall.userDataA, 1u);
    EXPECT_EQ(seenByBall.userDataB, 100u);

    ASSERT_FALSE(seenByBall.contacts.empty());
    const ContactPoint& contact = seenByBall.contacts.front();
    EXPECT_NEAR(contact.normal.x, 0.0f, 1e-3f);
    EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(contact.normal.z, 0.0f, 1e-3f);
    // At about 9.4 m/s the ball covers 0.19 m in one step, so the contact may be found that far
    // above or below the surface.
    EXPECT_NEAR(contact.point.y, 0.0f, 0.2f);

    // Falling 4.5 m: about sqrt(2 g h) = 9.4 m/s downwards, relative to the floor.
    const glm::vec3 v = seenByBall.relativeVelocity;
    // The velocity must be the one from before the impact. Read after the contact was solved, its
    // downward part would be close to zero.
    EXPECT_NEAR(v.y, -std::sqrt(2.0f * 9.81f * 4.5f), 0.5f);
    const glm::vec3 n = contact.normal;
    // Mirrors the velocity in the contact plane: with v.y = -9.4 and n.y = 1, it gives -9.4 + 18.8
    // = 9.4. Sideways parts must stay unchanged, which fails if the normal is tilted or not of
    // unit length.
    const glm::vec3 reflected = v - 2.0f * glm::dot(v, n) * n;
    EXPECT_NEAR(reflected.y, -v.y, 1e-3f);
    EXPECT_NEAR(reflected.x, v.x, 1e-3f);
    EXPECT_NEAR(reflected.z, v.z, 1e-3f);

    EXPECT_NEAR(world.GetPosition(ball).y, 0.5f, 0.02f);

    // Lifted off: the contact ends once.
    world.SetPose(ball, {0.0f, 5.0f, 0.0f}, kNoRotation);
    // Clears the rolling speed, so the ball starts from rest at y = 5. It falls only about a
    // centimetre in the next two steps and cannot touch the floor again.
    world.SetLinearVelocity(ball, glm::vec3(0.0f));
    Run(2);
    EXPECT_EQ(Count(PhysicsEventType::CollisionExit), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, FloorContactTest,
                         ::testing::Values(OrderCase{"FloorFirst", Order::FloorFirst},
                                           OrderCase{"BallFirst", Order::BallFirst},
                                           OrderCase{"BallInReusedSlot", Order::BallInReusedSlot},
                                           OrderCase{"FloorReinserted", Order::FloorReinserted}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PairCase {
    // Serves as the test's name too, so it must be a valid identifier and unique in the table.
    const char* why;
    BodyType typeA;
    bool triggerA;
    BodyType typeB;
    bool triggerB;
    int triggerEnters;
    int collisionEnters;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.why; }

class PairKindTest : public PhysicsWorldTest, public ::testing::WithParamInterface<PairCase> {};

// Two overlapping boxes. Without a dynamic body nothing responds, so only a trigger
// touched by a kinematic body reports; a parked (kinematic) aircraft resting on the
// runway's crash objects must not count as hitting them.
TEST_P(PairKindTest, WhichOverlapsReport) {
    const PairCase& c = GetParam();
    // Gravity is off so that the dynamic case is not pulled out of the overlap before it can be
    // reported.
    auto box = [&](BodyType type, bool trigger, float x) {
        return world.CreateBody({.type = type,
                                 .position = {x, 0.0f, 0.0f},
                                 .shapes = {ShapeDesc::Box(glm::vec3(1.0f))},
                                 .trigger = trigger,
                                 .useGravity = false});
    };
    // The centres are 0.5 apart and each box reaches 1.0 from its centre, so they overlap by 1.5
    // along x from the first step.
    box(c.typeA, c.triggerA, 0.0f);
    box(c.typeB, c.triggerB, 0.5f);
    Run(3);
    EXPECT_EQ(Count(PhysicsEventType::TriggerEnter), c.triggerEnters);
    EXPECT_EQ(Count(PhysicsEventType::CollisionEnter), c.collisionEnters);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PairKindTest,
    ::testing::Values(PairCase{"KinematicOnStatic", BodyType::Kinematic, false, BodyType::Static, false, 0, 0},
                      PairCase{"KinematicOnKinematic", BodyType::Kinematic, false, BodyType::Kinematic, false, 0, 0},
                      PairCase{"StaticTriggerOnStatic", BodyType::Static, true, BodyType::Static, false, 0, 0},
                      PairCase{"KinematicInStaticTrigger", BodyType::Kinematic, false, BodyType::Static, true, 1, 0},
                      PairCase{"KinematicTriggerOnKinematic", BodyType::Kinematic, true, BodyType::Kinematic, false, 1,
                               0},
                      PairCase{"DynamicOnKinematic", BodyType::Dynamic, false, BodyType::Kinematic, false, 0, 1}),
    [](const auto& info) { return std::string(info.param.why); });

// Bullet would put a ball at rest to sleep after two seconds; a velocity the game
// sets later must still move it.
TEST_F(PhysicsWorldTest, RestingBodyStillObeysASetVelocity) {
    Floor();
    const BodyId ball = Ball({0.0f, 0.5f, 0.0f});
    // 200 steps are four seconds, twice the time after which sleep would set in.
    Run(200);
    world.SetLinearVelocity(ball, {0.0f, 5.0f, 0.0f});
    Run(1);
    // At 5 m/s, less 0.2 m/s of gravity, one step lifts the ball by nearly 0.1 m to about 0.596. A
    // sleeping ball would stay at 0.5.
    EXPECT_GT(world.GetPosition(ball).y, 0.55f);
}

// ---------------------------------------------------------------------------------
// Forces, drag, gravity

struct ForceCase {
    const char* why;
    bool torque;
    bool relative;  // the body is yawed 90°, so its local +z is world +x
    ForceMode mode;
    float mass;
    glm::vec3 input;
    glm::vec3 beforeStep;  // velocity change read right after the call
    glm::vec3 afterStep;   // velocity change after one step
};
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.why; }

class ForceModeTest : public PhysicsWorldTest, public ::testing::WithParamInterface<ForceCase> {};

// A sphere of radius 0.5 has inertia 0.4 m r² = 0.1 m about every axis.
TEST_P(ForceModeTest, VelocityChangeAfterOneStep) {
    const ForceCase& c = GetParam();
    const BodyId body = FloatingBall(c.mass);
    if (c.relative) {
        // Keeps the position and changes only the rotation. It must come before the force, because
        // the relative calls turn the input by the rotation the body has at that moment.
        world.SetPose(body, world.GetPosition(body), glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));
    }
    auto velocity = [&] { return c.torque ? world.GetAngularVelocity(body) : world.GetLinearVelocity(body); };
    if (c.torque) {
        c.relative ? world.AddRelativeTorque(body, c.input, c.mode) : world.AddTorque(body, c.input, c.mode);
    } else {
        c.relative ? world.AddRelativeForce(body, c.input, c.mode) : world.AddForce(body, c.input, c.mode);
    }
    // Taken before any step, this separates the modes that act at once from those that build up
    // during the step and must still read zero here.
    const glm::vec3 before = velocity();
    world.Step(kStep);
    const glm::vec3 after = velocity();
    // A second step without a new call. A force left in the accumulator would add its change
    // again, and the missing drag and gravity mean nothing else may alter the velocity.
    world.Step(kStep);
    const glm::vec3 later = velocity();

    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(before[axis], c.beforeStep[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(after[axis], c.afterStep[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(later[axis], c.afterStep[axis], 1e-4f) << "forces must not carry over, axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        ForceCase{
            "ForceDividesByMassOverTheStep", false, false, ForceMode::Force, 2.0f, {10, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}},
        ForceCase{"ForceOnALightBody", false, false, ForceMode::Force, 0.5f, {0, 0, 4}, {0, 0, 0}, {0, 0, 0.16f}},
        ForceCase{"AccelerationIgnoresMass",
                  false,
                  false,
                  ForceMode::Acceleration,
                  2.0f,
                  {10, 0, 0},
                  {0, 0, 0},
                  {0.2f, 0, 0}},
        ForceCase{"ImpulseIsInstantAndDividesByMass",
                  false,
                  false,
                  ForceMode::Impulse,
                  2.0f,
                  {10, 0, 0},
                  {5, 0, 0},
                  {5, 0, 0}},
        ForceCase{"VelocityChangeIsInstantAndIgnoresMass",
                  false,
                  false,
                  ForceMode::VelocityChange,
                  2.0f,
                  {10, 0, 0},
                  {10, 0, 0},
                  {10, 0, 0}},
        ForceCase{"RelativeForceIsInBodySpace",
                  false,
                  true,
                  ForceMode::VelocityChange,
                  1.0f,
                  {0, 0, 10},
                  {10, 0, 0},
                  {10, 0, 0}},
        ForceCase{"TorqueDividesByInertia", true, false, ForceMode::Force, 2.0f, {0, 1, 0}, {0, 0, 0}, {0, 0.1f, 0}},
        ForceCase{"AngularAccelerationIgnoresInertia",
                  true,
                  false,
                  ForceMode::Acceleration,
                  2.0f,
                  {0, 1, 0},
                  {0, 0, 0},
                  {0, 0.02f, 0}},
        ForceCase{"AngularImpulse", true, false, ForceMode::Impulse, 2.0f, {0, 0.1f, 0}, {0, 0.5f, 0}, {0, 0.5f, 0}},
        ForceCase{
            "AngularVelocityChange", true, false, ForceMode::VelocityChange, 2.0f, {0, 3, 0}, {0, 3, 0}, {0, 3, 0}},
        // local +x turns into world -z under a 90° yaw
        ForceCase{"RelativeTorqueIsInBodySpace",
                  true,
                  true,
                  ForceMode::VelocityChange,
                  1.0f,
                  {2, 0, 0},
                  {0, 0, -2},
                  {0, 0, -2}}),
    [](const auto& info) { return std::string(info.param.why); });

TEST_F(PhysicsWorldTest, DragDividesVelocityEachStep) {
    struct Case {
        float drag;
        float factor;  // 1 / (1 + drag * dt)
    };
    // A drag of 50 over 0.02 s gives 1 / (1 + 1), so 4 m/s becomes 2 m/s. This row tells the
    // formula apart from a factor of 1 - drag * dt, which would stop the body dead.
    const Case cases[] = {{0.0f, 1.0f}, {1.0f, 1.0f / 1.02f}, {50.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        const BodyId body = FloatingBall(1.0f);
        world.SetDrag(body, c.drag);
        world.SetAngularDrag(body, c.drag);
        world.SetLinearVelocity(body, {4.0f, 0.0f, 0.0f});
        world.SetAngularVelocity(body, {0.0f, 2.0f, 0.0f});
        world.Step(kStep);
        EXPECT_NEAR(world.GetLinearVelocity(body).x, 4.0f * c.factor, 1e-4f);
        EXPECT_NEAR(world.GetAngularVelocity(body).y, 2.0f * c.factor, 1e-4f);
        // Each row creates its ball at the same point, so the old one has to go before the next is
        // made.
        world.Destroy(body);
    }
}

TEST_F(PhysicsWorldTest, GravitySwitch) {
    const BodyId still = Ball({0.0f, 20.0f, 0.0f});
    const BodyId falling = Ball({5.0f, 20.0f, 0.0f});
    world.SetUseGravity(still, false);
    Run(50);
    // Compared exactly: without gravity nothing may touch the position, not even by rounding.
    EXPECT_EQ(world.GetPosition(still), glm::vec3(0.0f, 20.0f, 0.0f));
    EXPECT_EQ(world.GetLinearVelocity(still), glm::vec3(0.0f));
    EXPECT_NEAR(world.GetLinearVelocity(falling).y, -9.81f, 1e-3f);
    // Stepping gives a slightly longer fall than the formula. Adding gravity to the velocity
    // before moving sums to 9.81 * 0.0004 * 1275 = 5.00 m after 50 steps, against 4.905 m, and the
    // tolerance covers that gap.
    EXPECT_NEAR(world.GetPosition(falling).y, 20.0f - 0.5f * 9.81f, 0.15f);
}

// ---------------------------------------------------------------------------------
// Layers

struct LayerCase {
    const char* why;
    std::uint32_t ballLayer;
    bool floorIsTrigger;
    bool passesThrough;
    // The total over all event types: one enter for a ball that comes to rest on a solid floor, an
    // enter and an exit for one that falls through a trigger.
    int events;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.why; }

class LayerTest : public PhysicsWorldTest, public ::testing::WithParamInterface<LayerCase> {};

// Layers 8 and 9 are set not to collide (given as 9, 8: the matrix is symmetric).
TEST_P(LayerTest, LayersSetApartNeitherTouchNorTrigger) {
    const LayerCase& c = GetParam();
    world.SetLayerCollision(9, 8, false);
    world.CreateBody({.position = {0.0f, -0.5f, 0.0f},
                      .shapes = {ShapeDesc::Box({20.0f, 0.5f, 20.0f})},
                      .trigger = c.floorIsTrigger,
                      .layer = 9});
    const BodyId ball = Ball({0.0f, 3.0f, 0.0f}, 0.5f, c.ballLayer);
    Run(100);
    // In two seconds a free ball falls almost 20 m, while one held by the floor rests at 0.5. The
    // limit of -1 lies clear of both outcomes.
    EXPECT_EQ(world.GetPosition(ball).y < -1.0f, c.passesThrough);
    EXPECT_EQ(static_cast<int>(events.size()), c.events);
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerTest,
                         ::testing::Values(LayerCase{"ApartSolid", 8, false, true, 0},
                                           LayerCase{"ApartTrigger", 8, true, true, 0},
                                           LayerCase{"CollidingSolid", 10, false, false, 1},
                                           LayerCase{"CollidingTrigger", 10, true, true, 2}),
                         [](const auto& info) { return std::string(info.param.why); });

TEST_F(PhysicsWorldTest, SettingLayersApartEndsContactsAlreadyTouching) {
    Floor(9);
    const BodyId ball = Ball({0.0f, 0.5f, 0.0f}, 0.5f, 8);
    Run(10);
    ASSERT_EQ(Count(PhysicsEventType::CollisionEnter), 1);
    // Here the matrix changes while the two are touching. The contact must end with one exit and
    // the ball must start to fall, without either body being moved or created again.
    world.SetLayerCollision(8, 9, false);
    Run(50);
    EXPECT_EQ(Count(PhysicsEventType::CollisionExit), 1);
    // After one second of free fall the ball is about 5 m lower, well under the slab.
    EXPECT_LT(world.GetPosition(ball).y, -1.0f);
}

// ---------------------------------------------------------------------------------
// Handles and run-time changes

TEST_F(PhysicsWorldTest, DestroyedIdStaysInvalidAfterItsSlotIsReused) {
    const BodyId first = Ball({0.0f, 10.0f, 0.0f});
    // A default-made id must never pass for a body, so it can stand for "none".
    EXPECT_FALSE(world.IsValid(BodyId{}));
    world.Destroy(first);
    EXPECT_FALSE(world.IsValid(first));

    const BodyId second = Ball({0.0f, 10.0f, 0.0f}, 0.5f, 0, 42);
    // The freed slot is used again, so both ids hold the same index. Validity therefore cannot
    // rest on the index alone.
    EXPECT_EQ(second.index, first.index);
    EXPECT_TRUE(world.IsValid(second));
    EXPECT_FALSE(world.IsValid(first));
    // The stale id must not reach the body now in its slot.
    world.SetUseGravity(first, false);
    // Calls with a stale id have to be ignored. If this one went by index it would destroy the
    // second ball, and the checks below would fail.
    world.Destroy(first);
    EXPECT_TRUE(world.IsValid(second));
    EXPECT_EQ(world.GetUserData(second), 42u);
    EXPECT_TRUE(world.GetUseGravity(second));
}

TEST_F(PhysicsWorldTest, KinematicSwitchHoldsAndReleasesABody) {
    const BodyId ball = Ball({0.0f, 20.0f, 0.0f});
    world.SetType(ball, BodyType::Kinematic);
    Run(25);
    // Exactly equal, because a kinematic body takes no part in gravity.
    EXPECT_EQ(world.GetPosition(ball).y, 20.0f);
    world.SetType(ball, BodyType::Dynamic);
    Run(25);
    // Half a second of falling from rest covers about 1.25 m, which brings the ball below 19. It
    // also shows that the switch back wakes the body without any further call.
    EXPECT_LT(world.GetPosition(ball).y, 19.0f);
}

TEST_F(PhysicsWorldTest, KinematicMovePushesADynamicBody) {
    const BodyId pusher = world.CreateBody(
        {.type = BodyType::Kinematic, .position = {-2.0f, 0.0f, 0.0f}, .shapes = {ShapeDesc::Box(glm::vec3(0.5f))}});
    const BodyId ball = FloatingBall(1.0f);
    // Brings the ball down from its usual height into the pusher's path.
    world.SetPose(ball, {0.0f, 0.0f, 0.0f}, kNoRotation);
    for (int step = 1; step <= 50; ++step) {
        // The target is set anew before each step. The pusher goes from x = -2 to 0.5, and its
        // front face first reaches the ball, at x = -0.5, after 20 steps.
        world.MoveKinematic(pusher, {-2.0f + 0.05f * step, 0.0f, 0.0f}, kNoRotation);
        world.Step(kStep);
    }
    // The pusher's front face ends at x = 1.0, so a ball that was pushed along has its centre
    // beyond that.
    EXPECT_GT(world.GetPosition(ball).x, 1.0f);
    // A kinematic body's velocity comes from its movement: 0.05 m in 0.02 s is 2.5 m/s.
    EXPECT_NEAR(world.GetLinearVelocity(pusher).x, 2.5f, 1e-3f);
}

TEST_F(PhysicsWorldTest, CompoundShapesWithOffsetsCollide) {
    // Two spheres side by side, the body's origin between them.
    const BodyId pair = world.CreateBody(
        {.type = BodyType::Dynamic,
         .position = {0.0f, 3.0f, 0.0f},
         .shapes = {ShapeDesc::Sphere(0.5f, {-1.0f, 0.0f, 0.0f}), ShapeDesc::Sphere(0.5f, {1.0f, 0.0f, 0.0f})}});
    Floor();
    Run(150);
    // Both spheres touch the floor, so the body's origin between them rests at the height of one
    // radius.
    EXPECT_NEAR(world.GetPosition(pair).y, 0.5f, 0.03f);
    EXPECT_EQ(world.Raycast({1.0f, 10.0f, 0.0f}, {0, -1, 0})->body, pair);
    // This ray passes midway between the spheres, which leave a gap from x = -0.5 to 0.5, and
    // reaches the floor. There is still a hit to read, just on another body.
    EXPECT_NE(world.Raycast({0.0f, 10.0f, 0.0f}, {0, -1, 0})->body, pair) << "nothing between the spheres";
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// A 1000 kg box on four wheels over a ground box.
struct VehicleFixture {
    // The order matters: the chassis body has to exist before a vehicle can be attached to it by
    // its id.
    VehicleFixture() {
        BodyDesc ground;
        ground.position = {0, -0.5f, 0};
        ground.shapes = {ShapeDesc::Box({20, 0.5f, 20})};
        world.CreateBody(ground);
        BodyDesc car;
        car.type = BodyType::Dynamic;
        car.position = {0, 1.0f, 0};
        car.mass = 1000.0f;
        // The box is lifted 0.5 above the body's origin, so its underside sits 0.2 above the
        // origin and the body's position is not the centre of the box.
        car.shapes = {ShapeDesc::Box({0.9f, 0.3f, 2.0f}, {0, 0.5f, 0})};
        chassis = world.CreateBody(car);
        VehicleDesc desc;
        // Adds the wheels one side at a time, +z before -z, so indices 0 and 2 are the pair at +z.
        // That pair alone gets the z > 0 flag; the last flag is set for all four.
        for (float x : {-0.8f, 0.8f}) {
            for (float z : {1.3f, -1.3f}) desc.wheels.push_back({{x, 0.3f, z}, 0.35f, z > 0, true});
        }
        vehicle = world.CreateVehicle(chassis, desc);
    }
    void Run(float seconds) {
        // The number of steps is cut down to a whole number, so Run(2.0f) makes 100 steps. Events
        // are left in the world, since the vehicle tests do not read them.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) world.Step(0.02f);
    }
    PhysicsWorld world;
    BodyId chassis;
    VehicleId vehicle;
};

TEST(Vehicle, RestsOnItsWheelsAndDrivesForward) {
    VehicleFixture f;
    ASSERT_TRUE(f.world.IsValid(f.vehicle));
    // The car starts above its resting height. Two seconds let the springs settle before the
    // wheels and the height are read.
    f.Run(2.0f);
    ASSERT_EQ(f.world.WheelCount(f.vehicle), 4);
    for (int w = 0; w < 4; ++w) EXPECT_TRUE(f.world.GetWheel(f.vehicle, w).onGround) << "wheel " << w;
    const float rest = f.world.GetPosition(f.chassis).y;
    EXPECT_GT(rest, 0.0f) << "the springs carry the chassis above the ground";
    // Set once before 100 steps, so the controls have to stay in force until the next call
    // replaces them.
    f.world.SetVehicleControls(f.vehicle, 1000.0f, 0.0f, 0.0f);
    f.Run(2.0f);
    EXPECT_GT(f.world.GetLinearVelocity(f.chassis).z, 3.0f) << "a push forward drives along +z";
    // Takes the drive away and brakes in the same call. With the drive left on, the car would have
    // to be stopped against it.
    f.world.SetVehicleControls(f.vehicle, 0.0f, 2000.0f, 0.0f);
    f.Run(3.0f);
    // The absolute value also catches brakes that push the car backwards instead of just stopping
    // it.
    EXPECT_LT(std::abs(f.world.GetLinearVelocity(f.chassis).z), 0.5f) << "the brakes stop it";
}

TEST(Vehicle, GoesWithItsChassisAndNeverTouchesTriggers) {
    VehicleFixture f;
    BodyDesc trigger;
    // The trigger fills y from 0 to 0.4 under the whole car. If the wheels' rays stopped on it,
    // the chassis would rest 0.4 higher and break the height check below.
    trigger.position = {0, 0.2f, 0};
    trigger.trigger = true;
    trigger.shapes = {ShapeDesc::Box({5, 0.2f, 5})};
    f.world.CreateBody(trigger);
    f.Run(2.0f);
    EXPECT_LT(f.world.GetPosition(f.chassis).y, 0.5f) << "the wheels ride on the ground, through the trigger";
    f.world.Destroy(f.chassis);
    // The vehicle's id must turn invalid together with its chassis, without a call to
    // DestroyVehicle.
    EXPECT_FALSE(f.world.IsValid(f.vehicle));
    f.Run(0.1f);  // stepping with the vehicle's chassis gone is safe
    // Destroying a vehicle that is already gone must do nothing, and asking a dead id for its
    // wheels must give 0.
    f.world.DestroyVehicle(f.vehicle);
    EXPECT_EQ(f.world.WheelCount(f.vehicle), 0);
}

}  // namespace
}  // namespace sky
