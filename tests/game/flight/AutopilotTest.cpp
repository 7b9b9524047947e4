#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/flight/Autopilot.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

TEST(Autopilot, ArcadeStickIsAllOrNothing) {
    // The arcade controller acts only past 0.8 and levels a centred stick.
    const struct {
        const char* why;
        float heading, wantedClimb, climb;
        float h, v;
    } cases[] = {
        {"on course", 0.5f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"goal to the right", 10.0f, 0.0f, 0.0f, 1.0f, 0.0f},
        {"goal to the left", -10.0f, 0.0f, 0.0f, -1.0f, 0.0f},
        {"goal above: stick back", 0.0f, 20.0f, 0.0f, 0.0f, -1.0f},
        {"goal below, nose level: stick forward", 0.0f, -20.0f, 0.0f, 0.0f, 1.0f},
        {"nose above the wanted climb: letting go levels it", 0.0f, 5.0f, 25.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const Vec2 stick = Autopilot::SteerArcade(c.heading, c.wantedClimb, c.climb);
        EXPECT_EQ(stick.x, c.h) << c.why;
        EXPECT_EQ(stick.y, c.v) << c.why;
    }
}

TEST(Autopilot, ApproachesARingAlongItsAxis) {
    const Vec3 ring{0, 80, 0};
    const Vec3 axis{0, 0, 1};
    const struct {
        const char* why;
        Vec3 from, aim;
    } cases[] = {
        {"far out to the side: a point on the axis lead closer, at the ring's height", {200, 20, -500}, {0, 80, -430}},
        {"from the far side the axis is flipped", {0, 80, 300}, {0, 80, 230}},
        {"within lead along the axis: the ring itself", {5, 80, -40}, ring},
        {"beside the ring: the ring itself, never a point behind the aircraft", {100, 80, -10}, ring},
    };
    for (const auto& c : cases) EXPECT_EQ(Autopilot::ApproachPoint(c.from, ring, axis, 70.0f), c.aim) << c.why;
    // A goal with a vertical axis has no approach line.
    EXPECT_EQ(Autopilot::ApproachPoint({200, 20, -500}, ring, {0, 1, 0}, 70.0f), ring);
}

TEST(Autopilot, KnowsWhatLiesInsideItsTurn) {
    // Turning at radius 100 the aircraft circles a centre 100 m to the side.
    const struct {
        const char* why;
        float distance, bearing;
        bool inside;
    } cases[] = {
        {"straight ahead", 150.0f, 0.0f, false},
        {"close abeam", 60.0f, 90.0f, true},
        {"abeam beyond the circle", 250.0f, 90.0f, false},
        {"just behind the wing, either side", 80.0f, -120.0f, true},
        {"far behind", 300.0f, 180.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Autopilot::InsideTurn(c.distance, c.bearing, 100.0f), c.inside) << c.why;
}

TEST(Autopilot, FindsTheNearestFreeWay) {
    // Blocked straight on and everywhere to the right: a small climb comes before
    // a turn, and a turn to the preferred side before the other side.
    const auto onlyLeft = [](Vec2 w) { return w.x < 0.0f && w.y == 0.0f; };
    EXPECT_EQ(Autopilot::FreeWay(onlyLeft, 1.0f), Vec2(-15, 0));
    const auto climbOrLeft = [](Vec2 w) { return w.y > 0.0f || w.x < 0.0f; };
    EXPECT_EQ(Autopilot::FreeWay(climbOrLeft, 1.0f), Vec2(-15, 0));
    const auto climbOrFar = [](Vec2 w) { return w.y > 0.0f || std::fabs(w.x) >= 30.0f; };
    EXPECT_EQ(Autopilot::FreeWay(climbOrFar, 1.0f), Vec2(0, 15));
    const auto eitherSide = [](Vec2 w) { return std::fabs(w.x) >= 45.0f; };
    EXPECT_EQ(Autopilot::FreeWay(eitherSide, -1.0f), Vec2(-45, 0));
    EXPECT_EQ(Autopilot::FreeWay([](Vec2) { return false; }, 1.0f), std::nullopt);
}

TEST(Autopilot, IsOnFinalOnlyLinedUpWithTheStripAndInbound) {
    // The strip runs along z through the spot at the origin.
    const Vec3 spot{0, 1, 0};
    const Vec3 strip{0, 0, 1};
    const struct {
        const char* why;
        Vec3 position;
        float yaw;
        bool onFinal;
    } cases[] = {
        {"on the line 600 m out, heading in", {0, 60, -600}, 0.0f, true},
        {"from the strip's other end, heading in", {10, 60, 500}, 180.0f, true},
        {"on the line but heading away", {0, 60, -600}, 180.0f, false},
        {"well off to the side", {300, 60, -600}, 20.0f, false},
        {"lined up but too far out", {0, 60, -1500}, 0.0f, false},
        {"crossing the line at right angles", {0, 60, -300}, 90.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Autopilot::OnFinal(c.position, c.yaw, spot, strip), c.onFinal) << c.why;
}

TEST(Autopilot, ComesDownTheGlidePathToAParkingSpot) {
    // On the 6 degree slope 900 m out: down along it.
    EXPECT_NEAR(Autopilot::GlidePathClimb(100.0f, 1.0f, 900.0f), -6.0f, 0.5f);
    // High above it: down more steeply to meet it.
    EXPECT_LT(Autopilot::GlidePathClimb(160.0f, 1.0f, 900.0f), -20.0f);
    // Below the slope it holds its height rather than climb to meet it.
    EXPECT_EQ(Autopilot::GlidePathClimb(20.0f, 1.0f, 900.0f), 0.0f);
    // Over the spot's edge: down to just above it.
    EXPECT_LT(Autopilot::GlidePathClimb(12.0f, 1.0f, 60.0f), 0.0f);
    EXPECT_GT(Autopilot::GlidePathClimb(12.0f, 1.0f, 60.0f), -10.0f);
}

TEST(Autopilot, SweepsItsOwnSizePastCrashObjects) {
    // A 10 m box at the origin, the same box turned 45 degrees, and a 10 m ball;
    // the aircraft reaches 4 m to each side and 2 m up and down.
    Autopilot::Obstacle box;
    box.halfExtents = Vec3(5.0f);
    Autopilot::Obstacle turned = box;
    turned.rotation = glm::angleAxis(glm::radians(45.0f), kUp);
    Autopilot::Obstacle ball;
    ball.sphere = true;
    ball.radius = 10.0f;
    const Vec2 half{4.0f, 2.0f};
    const Vec3 along{0, 0, 1};
    const struct {
        const char* why;
        const Autopilot::Obstacle& o;
        Vec3 from;
        float reach;
        bool meets;
    } cases[] = {
        {"head on", box, {0, 0, -50}, 100.0f, true},
        {"stops short of it", box, {0, 0, -50}, 40.0f, false},
        {"passes a wing tip's width to the side", box, {8.5f, 0, -50}, 100.0f, true},
        {"passes clear to the side", box, {9.5f, 0, -50}, 100.0f, false},
        {"passes just over it", box, {0, 7.5f, -50}, 100.0f, false},
        {"the turned box's corner reaches further out", turned, {9.5f, 0, -50}, 100.0f, true},
        {"beside the ball", ball, {13.0f, 0, -50}, 100.0f, true},
        {"clear of the ball", ball, {15.0f, 0, -50}, 100.0f, false},
        {"the ball behind it", ball, {0, 0, 20}, 100.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Autopilot::SegmentMeets(c.o, c.from, along, c.reach, half), c.meets) << c.why;
    }
}

TEST(Autopilot, NeedsAnAircraftToFly) {
    test::TestWorld w;
    EXPECT_FALSE(SwitchAutopilot(w.engine, true));
    EXPECT_TRUE(SwitchAutopilot(w.engine, false));
}

}  // namespace
}  // namespace sky
