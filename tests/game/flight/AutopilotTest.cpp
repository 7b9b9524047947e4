#include <gtest/gtest.h>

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
    // Far out to the side: chase a point on the axis, at the ring's height.
    const Vec3 far = Autopilot::ApproachPoint({200, 20, -500}, ring, axis, 70.0f);
    EXPECT_EQ(far, Vec3(0, 80, -430));
    // From the far side the axis is flipped.
    EXPECT_EQ(Autopilot::ApproachPoint({0, 80, 300}, ring, axis, 70.0f), Vec3(0, 80, 230));
    // Close in and nearly on the axis: a point just short of the ring.
    EXPECT_EQ(Autopilot::ApproachPoint({5, 80, -40}, ring, axis, 70.0f), Vec3(0, 80, -15));
    // Close in but far to the side: swing wide before lining up.
    EXPECT_EQ(Autopilot::ApproachPoint({100, 80, -10}, ring, axis, 70.0f), Vec3(0, 80, -140));
    // On the axis: the ring itself.
    EXPECT_EQ(Autopilot::ApproachPoint({0, 60, -30}, ring, axis, 70.0f), ring);
    // A goal with a vertical axis has no approach line.
    EXPECT_EQ(Autopilot::ApproachPoint({200, 20, -500}, ring, {0, 1, 0}, 70.0f), ring);
}

TEST(Autopilot, NeedsAnAircraftToFly) {
    test::TestWorld w;
    EXPECT_FALSE(SwitchAutopilot(w.engine, true));
    EXPECT_TRUE(SwitchAutopilot(w.engine, false));
}

}  // namespace
}  // namespace sky
