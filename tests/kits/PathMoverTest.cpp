#include <gtest/gtest.h>

#include "kits/pathmover/PathMover.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A square of 10 m sides driven at 5 m/s: one side takes 2 s.
struct PathWorld : test::TestWorld {
    PathMover& mover;
    explicit PathWorld(bool loop = true) : mover(Create("Convoy").AddComponent<PathMover>()) {
        mover.waypoints = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
        mover.speed = 0.0f;
        mover.loop = loop;
        Frames(1);  // Start puts it on the first point
        mover.SetSpeed(5.0f);
    }
    Vec3 at() const { return mover.transform().position(); }
};

void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 0.05f);
    EXPECT_NEAR(got.y, want.y, 0.05f);
    EXPECT_NEAR(got.z, want.z, 0.05f);
}

TEST(PathMover, SpeedZeroStopsWhereItStandsAndFiveDrivesOn) {
    PathWorld world;
    world.RunSeconds(1.0);
    ExpectNear(world.at(), {0, 0, 5});
    world.mover.SetSpeed(0.0f);
    world.RunSeconds(3.0);
    ExpectNear(world.at(), {0, 0, 5});
    // Something else may turn a stopped mover; driving on turns it back to the path.
    world.mover.transform().SetEulerAngles({0, 200, 0});
    world.RunSeconds(0.5);
    EXPECT_NEAR(world.mover.transform().eulerAngles().y, 200.0f, 0.01f);
    world.mover.SetSpeed(5.0f);
    world.RunSeconds(2.0);
    ExpectNear(world.at(), {5, 0, 10});
    EXPECT_NEAR(world.mover.transform().eulerAngles().y, 90.0f, 0.01f);  // heading along +x
}

TEST(PathMover, LoopingPathClosesBackToTheFirstPointAndGoesRoundAgain) {
    PathWorld world;
    world.RunSeconds(8.0);  // four sides
    ExpectNear(world.at(), {0, 0, 0});
    world.RunSeconds(1.0);
    ExpectNear(world.at(), {0, 0, 5});
    EXPECT_FALSE(world.mover.finished);
}

TEST(PathMover, OpenPathHaltsAtItsLastPoint) {
    PathWorld world(false);
    world.RunSeconds(10.0);
    ExpectNear(world.at(), {10, 0, 0});
    EXPECT_TRUE(world.mover.finished);
}

TEST(PathMover, OneLongStepPassesThroughSeveralWaypoints) {
    PathWorld world;
    world.mover.Advance(25.0f);  // two sides and a half
    ExpectNear(world.at(), {10, 0, 5});
    // A truck further down the convoy starts that far along.
    PathMover& second = world.Create("Second").AddComponent<PathMover>();
    second.waypoints = world.mover.waypoints;
    second.speed = 0.0f;
    second.startDistance = 15.0f;
    world.Frames(1);
    ExpectNear(second.transform().position(), {5, 0, 10});
    // Points that coincide do not hold it in place for ever.
    world.mover.waypoints = {{1, 0, 1}, {1, 0, 1}};
    world.mover.Restart();
    world.mover.Advance(3.0f);
    ExpectNear(world.at(), {1, 0, 1});
}

}  // namespace
}  // namespace sky
