/*
 * Checks how the flight cameras move and where they look, by stepping a simulated world and
 * comparing transforms with positions worked out by hand. The chase tests share ChaseWorld, which
 * places an aircraft and a following camera but leaves the camera without a target; a test hands
 * it one, sets distance, height or damping, and then runs frames. The orbit tests feed touches and
 * an axis through the world's input and read the spin rate back. The remaining tests cover seeded
 * noise, a shaking camera, a turning pivot and a watcher that finds its aircraft by tag.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/flight/CamRoate.h"
#include "game/flight/CameraShake.h"
#include "game/flight/CameraSmoothFollow.h"
#include "game/flight/LookAtPlayer.h"
#include "game/flight/Noise.h"
#include "game/flight/RotatingCamScript.h"
#include "game/level/CamStats.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// Colliders on this layer, the aircraft's own among them, do not pull the camera in.
constexpr int kAircraftLayer = 8;

// The target sits at the origin facing +z. The camera starts 3 up and 3 behind, which is where the
// default distance and height want it, so a test that moves neither begins with no gap to close.
struct ChaseWorld : TestWorld {
    GameObject* target = nullptr;
    GameObject* camera = nullptr;
    CameraSmoothFollow* follow = nullptr;

    ChaseWorld() {
        GameObject& plane = Create("CameraTarget");
        plane.SetLayer(kAircraftLayer);
        plane.AddComponent<BoxCollider>().size = Vec3(4.0f);  // the aircraft's own box never blocks the view
        target = &plane;
        GameObject& cam = Create("mainCamera");
        cam.transform().SetPosition({0, 3, -3});
        // The follow target stays unset here, because the first test needs a camera without one.
        follow = &cam.AddComponent<CameraSmoothFollow>();
        camera = &cam;
    }
};

TEST(ChaseCamera, WithoutATargetItStaysPut) {
    ChaseWorld world;
    world.camera->transform().SetPosition({5, 6, 7});
    world.RunSeconds(1.0);
    EXPECT_EQ(world.camera->transform().position(), Vec3(5, 6, 7));
}

// With the nose along +x, behind means x = -3 and in front means x = +3, both 3 up. At damping 5,
// three seconds shrink the starting gap of about 4 m far below the 1 cm tolerance.
TEST(ChaseCamera, SettlesBehindOrInFrontAndLooksAtTheTarget) {
    for (const bool behind : {true, false}) {
        ChaseWorld world;
        world.follow->target = *world.target;
        world.follow->followBehind = behind;
        world.target->transform().SetEulerAngles({0, 90, 0});  // nose along +x
        world.RunSeconds(3.0);
        const Vec3 expected = behind ? Vec3(-3, 3, 0) : Vec3(3, 3, 0);
        EXPECT_NEAR(glm::distance(world.camera->transform().position(), expected), 0.0f, 1e-2f) << behind;
        // The target is at the origin, so the negated camera position is the direction to it.
        const Vec3 toTarget = glm::normalize(-world.camera->transform().position());
        EXPECT_NEAR(glm::dot(world.camera->transform().forward(), toTarget), 1.0f, 1e-3f) << behind;
    }
}

TEST(ChaseCamera, MovesAFractionOfTheWayEachStep) {
    ChaseWorld world;
    world.follow->target = *world.target;
    // The wanted spot is z = -3, so the gap is 10 m and one step must close 1 m of it: -13 becomes
    // -12.
    world.camera->transform().SetPosition({0, 3, -13});  // 10 m short of where it wants to be
    world.engine.Frame(0.02);
    // One step of 0.02 s at damping 5 covers a tenth of the gap.
    EXPECT_NEAR(world.camera->transform().position().z, -12.0f, 1e-3f);
}

// The wanted spot is 20 m behind at z = -20. The wall is centred at z = -10 and 2 m deep, so its
// face towards the target is at z = -9, and that is where the camera must end.
TEST(ChaseCamera, PullsInToSceneryBetweenTheTargetAndWhereItWantsToBe) {
    ChaseWorld world;
    world.follow->target = *world.target;
    world.follow->distance = 20.0f;
    world.follow->height = 0.0f;
    // Zero damping also switches off the ordinary approach, so the move to the wall can only come
    // from the blocked view.
    world.follow->damping = 0.0f;  // the camera itself stays well clear, off to the side
    world.camera->transform().SetPosition({30, 0, 0});
    GameObject& wall = world.Create("Building");
    wall.transform().SetPosition({0, 0, -10});
    wall.AddComponent<BoxCollider>().size = {10, 10, 2};
    world.engine.Frame(0.02);
    world.engine.Frame(0.02);
    EXPECT_NEAR(glm::distance(world.camera->transform().position(), Vec3(0, 0, -9)), 0.0f, 1e-2f);
}

TEST(ChaseCamera, SceneryOnOtherLayersDoesNotBlock) {
    ChaseWorld world;
    world.follow->target = *world.target;
    world.follow->damping = 0.0f;
    world.camera->transform().SetPosition({30, 0, 0});
    GameObject& glass = world.Create("Glass");
    glass.SetLayer(kAircraftLayer);
    // This is the midpoint of the line from the target to the wanted spot (0, 3, -3), so the box
    // would block the view if its layer counted.
    glass.transform().SetPosition({0, 1.5f, -1.5f});
    glass.AddComponent<BoxCollider>().size = Vec3(1.0f);
    world.Frames(3);
    // With no damping an unblocked camera does not move at all, hence the exact comparison.
    EXPECT_EQ(world.camera->transform().position(), Vec3(30, 0, 0));
}

// SetCamStats reads the CamStats component of the current target, so the target has to be assigned
// first. The height damping becomes the camera's single damping value, while the rotation damping
// of 1 is ignored and the camera keeps its 10.
TEST(ChaseCamera, TakesTheTargetsCameraSettings) {
    ChaseWorld world;
    auto& stats = world.target->AddComponent<CamStats>();
    stats.distance = 14.0f;
    stats.height = 5.0f;
    stats.heightDamping = 2.5f;
    stats.rotationDamping = 1.0f;
    world.follow->target = *world.target;
    world.follow->SetCamStats();
    EXPECT_EQ(world.follow->followStats.Get(), &stats);
    EXPECT_FLOAT_EQ(world.follow->distance, 14.0f);
    EXPECT_FLOAT_EQ(world.follow->height, 5.0f);
    EXPECT_FLOAT_EQ(world.follow->damping, 2.5f);
    EXPECT_FLOAT_EQ(world.follow->rotationDamping, 10.0f) << "the turn rate stays the camera's own";
}

// A fast aircraft with a slow damping: without a bound the camera falls ever
// farther behind (v / damping at a steady speed); with one it keeps its distance.
TEST(ChaseCamera, TrailsAFastTargetByAtMostItsLag) {
    struct Case {
        float maxLag;
        float worst;  // the farthest the camera may end up from where it wants to be
    };
    // clang-format off
    const Case cases[] = {
        {0.0f,  25.0f},  // unbounded: 60 m/s over a damping of 2 trails by about 30 m
        {0.25f, 13.0f * 0.25f + 0.01f},
    };
    // clang-format on
    for (const Case& c : cases) {
        ChaseWorld world;
        world.follow->target = *world.target;
        world.follow->distance = 13.0f;
        world.follow->damping = 2.0f;
        world.follow->maxLag = c.maxLag;
        // The target moves 1.2 m per step for 3 s. At damping 2 that is six time constants, so the
        // unbounded lag has practically reached its 30 m and clears the 25 m floor easily.
        for (int step = 0; step < 150; ++step) {
            world.target->transform().Translate({0, 0, 60.0f * 0.02f});
            world.engine.Frame(0.02);
        }
        // The lag is measured against where the camera wants to be now, not against the target,
        // which is a further 13 m away.
        const float lag = glm::distance(world.camera->transform().position(), world.follow->WantedPosition());
        if (c.maxLag > 0.0f) {
            EXPECT_LE(lag, c.worst) << c.maxLag;
        } else {
            EXPECT_GE(lag, c.worst) << "the fault the bound is for";
        }
    }
}

// The pilot on foot walks back into the camera: it steps back with them.
TEST(ChaseCamera, NeverComesNearerThanItsNearest) {
    ChaseWorld world;
    world.follow->target = *world.target;
    world.follow->distance = 5.0f;
    world.follow->height = 2.5f;
    // At 8 m/s over a damping of 1 the camera would trail by 8 m, more than its 5 m distance, so
    // without the limit the target would back right through it.
    world.follow->damping = 1.0f;  // slow enough that the walk alone would bring it in
    world.follow->nearest = 3.0f;
    // Lets the camera settle at its normal distance before the walk starts.
    world.RunSeconds(6.0);
    for (int step = 0; step < 100; ++step) {
        world.target->transform().Translate({0, 0, -8.0f * 0.02f});
        world.engine.Frame(0.02);
        const float gap = glm::distance(world.camera->transform().position(), world.target->transform().position());
        // Checked after every step, since a brief dip below 3 m would be missed at the end of the
        // walk.
        ASSERT_GE(gap, 3.0f - 1e-3f) << "step " << step;
    }
}

TEST(OrbitCamera, KeepsSpinningAtTheLastRateAfterTheFingerLifts) {
    TestWorld world;
    GameObject& main = world.Create("MainCamera");
    main.SetTag("MainCamera");
    auto& lens = main.AddComponent<Camera>();
    lens.fieldOfView = 60.0f;
    GameObject& vehicle = world.Create("vehicleRoot");
    main.transform().SetPosition({0, 2, -10});
    auto& orbit = main.AddComponent<CamRoate>();
    orbit.vehicleRoot = vehicle;
    world.Frames(1);

    world.input().SetAxis("Horizontal", 1.0f);
    world.input().TouchDown(0, {500, 300});
    world.Frames(1);
    for (int i = 0; i < 120; ++i) {
        // Each move is 3 px, above the cap, so the settled rate shows the cap and not the finger's
        // speed.
        world.input().TouchMove(0, world.input().GetTouch(0).position + Vec2(3.0f, 0.0f));
        world.Frames(1);
    }
    // Swipes are capped at 2 px a frame, so the rate settles at 5 x 2 degrees a frame.
    EXPECT_NEAR(orbit.x, 10.0f, 0.05f);
    // The lens started at 60 degrees and has narrowed during the swipe.
    EXPECT_LE(lens.fieldOfView, 40.0f);

    world.input().TouchUp(0);
    world.input().SetAxis("Horizontal", 0.0f);
    // The axis is back at zero and no finger is down, so a rate that still reads 10 was kept, not
    // fed by input.
    world.Frames(2);
    const float rate = orbit.x;
    EXPECT_NEAR(rate, 10.0f, 0.05f);
    const Vec3 before = main.transform().position();
    world.Frames(1);
    const Vec3 after = main.transform().position();
    EXPECT_FLOAT_EQ(orbit.x, rate);
    // Height is dropped from both positions so that the angle between them is the pure turn about
    // the vertical axis, which has to equal the rate in degrees for one frame.
    const float turned = glm::degrees(
        std::acos(glm::dot(glm::normalize(Vec3(before.x, 0, before.z)), glm::normalize(Vec3(after.x, 0, after.z)))));
    EXPECT_NEAR(turned, rate, 0.05f);
    EXPECT_NEAR(glm::length(Vec3(after.x, 0, after.z)), 10.0f, 1e-3f) << "the orbit keeps its radius";
}

// The axis is held at full but no touch exists, so the axis alone must not drive the orbit; the
// rate comes to rest at 0.25.
TEST(OrbitCamera, WithoutASingleFingerItDriftsToTheIdleSpin) {
    TestWorld world;
    GameObject& main = world.Create("MainCamera");
    main.SetTag("MainCamera");
    main.AddComponent<Camera>();
    auto& orbit = main.AddComponent<CamRoate>();
    orbit.vehicleRoot = world.Create("vehicleRoot");
    world.input().SetAxis("Horizontal", 1.0f);
    world.RunSeconds(5.0);
    EXPECT_NEAR(orbit.x, 0.25f, 1e-3f);
}

TEST(Noise, StaysInRangeAndRepeatsForTheSameSeed) {
    Random a(7);
    Random b(7);
    // Two generators with the same seed feed two separate noises. Stepped by the same amounts,
    // they have to agree exactly at every step.
    Noise first(a, 2.0f);
    Noise second(b, 2.0f);
    // The extremes start at the opposite ends of the range, so the first sample replaces both.
    float lowest = 1.0f;
    float highest = -1.0f;
    for (int i = 0; i < 2000; ++i) {
        const float v = first.Next(1.0f / 60.0f);
        EXPECT_EQ(v, second.Next(1.0f / 60.0f));
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_GT(highest - lowest, 0.3f) << "it wanders";
}

TEST(CameraShake, WandersWithinItsRadiiInItsStartPlane) {
    TestWorld world;
    GameObject& cam = world.Create("camera");
    cam.transform().SetPosition({1, 2, 3});
    cam.AddComponent<CameraShake>();
    float furthest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        world.Frames(1);
        const Vec3 offset = cam.transform().position() - Vec3(1, 2, 3);
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
        EXPECT_LE(std::abs(offset.x), 3.5f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 3.5f + 1e-4f);
        furthest = std::max(furthest, glm::length(offset));
    }
    // A camera that stood still would pass the limits above, so it also has to have moved.
    EXPECT_GT(furthest, 0.1f);
}

TEST(ShowcasePivot, TurnsFortyDegreesASecondWithItsCameraLookingIn) {
    TestWorld world;
    GameObject& pivot = world.Create("pivot");
    GameObject& cam = world.Create("rotatingCamera", &pivot.transform());
    cam.transform().SetLocalPosition({0, 2, -10});
    pivot.AddComponent<RotatingCamScript>().rotatingCamera = cam;
    world.RunSeconds(1.0);
    // The turn is towards negative yaw. Wrapping makes a reading of 320 degrees comparable with
    // -40.
    EXPECT_NEAR(WrapAngle180(pivot.transform().eulerAngles().y), -40.0f, 1.0f);
    const Vec3 in = glm::normalize(pivot.transform().position() - cam.transform().position());
    EXPECT_NEAR(glm::dot(cam.transform().forward(), in), 1.0f, 1e-3f);
}

// Finding the player and turning to it are separate: one frame after the spawn the reference is
// already set while the watcher still faces +z. The turn to +x comes with a later tick, somewhere
// within the next 0.6 s.
TEST(LookAtPlayer, FacesANewlySpawnedAircraftAtTheNextTick) {
    TestWorld world;
    GameObject& watcher = world.Create("watcher");
    auto& look = watcher.AddComponent<LookAtPlayer>();
    world.RunSeconds(1.5);
    GameObject& plane = world.Create("Aircraft");
    plane.SetTag("Player");
    plane.transform().SetPosition({50, 0, 0});
    world.Frames(1);
    EXPECT_EQ(look.player.Get(), &plane);
    EXPECT_NEAR(glm::dot(watcher.transform().forward(), Vec3(0, 0, 1)), 1.0f, 1e-4f) << "not before the tick";
    world.RunSeconds(0.6);
    EXPECT_NEAR(glm::dot(watcher.transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace sky::test
