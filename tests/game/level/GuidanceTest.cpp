/*
 * Checks the geometry behind the objective marker and the HUD dials: where a target lands in the
 * viewport, how the marker steps clear of controls, and how far a needle turns. Three of the tests
 * are tables passed straight to plain functions, so no world is built and a failing row names
 * itself through `why`. The last test builds a small TestWorld and follows one value from a raw
 * text through a HudReadout and a HudDial to the needle's transform.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Text.h"
#include "game/level/HudDial.h"
#include "game/level/HudReadout.h"
#include "game/level/ObjectiveGuide.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// A camera at the origin looking along +z, as wide as a 1280 x 720 window.
TEST(ObjectiveMarker, SitsOnTheTargetOrOnTheEdgeTowardsIt) {
    // The quaternion is w-first, so this is no rotation. The 60 is the vertical field of view in
    // degrees, which is why the expected values use the tangent of 30.
    const ViewFrame view{Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), 60.0f, 16.0f / 9.0f};
    const Rect& bounds = ObjectiveGuide::kMarkerBounds;
    // Viewport x of the target 10 right and 100 ahead. Half the view's width at that depth is 100
    // * 0.577 * 1.778 = 102.6, so the target sits 10 / 102.6 of the way from the centre to the
    // right edge: 0.5 + 0.0487 = 0.5487.
    const float across = 0.5f + 0.5f * 10.0f / (100.0f * std::tan(glm::radians(30.0f)) * (16.0f / 9.0f));
    struct Case {
        const char* why;
        Vec3 target;
        bool onScreen, behind;
        Vec2 point;
        // Counted anticlockwise from pointing right: 90 is up, 180 left and -90 down.
        float degrees;
    };
    // clang-format off
    const Case cases[] = {
        {"straight ahead",                 {0, 0, 100},     true,  false, {0.5f, 0.5f},              0.0f},
        {"a little right, on screen",      {10, 0, 100},    true,  false, {across, 0.5f},            0.0f},
        {"far right: clamped to the edge", {500, 0, 100},   false, false, {bounds.max.x, 0.5f},      0.0f},
        {"high above: under the top bar",  {0, 500, 100},   false, false, {0.5f, bounds.max.y},      90.0f},
        {"behind on the left: left edge",  {-10, 0, -100},  false, true,  {bounds.min.x, 0.5f},      180.0f},
        {"behind and above: not flipped",  {0, 10, -100},   false, true,  {0.5f, bounds.max.y},      90.0f},
        {"straight behind: the bottom",    {0, 0, -100},    false, true,  {0.5f, bounds.min.y},      -90.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        const MarkerPlacement got = PlaceMarker(view, c.target, bounds);
        EXPECT_EQ(got.onScreen, c.onScreen) << c.why;
        EXPECT_EQ(got.behind, c.behind) << c.why;
        EXPECT_NEAR(got.point.x, c.point.x, 1e-4f) << c.why;
        EXPECT_NEAR(got.point.y, c.point.y, 1e-4f) << c.why;
        // The angle matters just for a marker held at the edge; the 0 in the on-screen rows is a
        // filler that is not compared.
        if (!c.onScreen) {
            EXPECT_NEAR(got.degrees, c.degrees, 1e-3f) << c.why;
        }
    }
}

TEST(ObjectiveMarker, AnOffScreenCornerStaysInsideTheBoundsOnTheWayToIt) {
    const ViewFrame view{Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), 60.0f, 16.0f / 9.0f};
    const Rect& bounds = ObjectiveGuide::kMarkerBounds;
    // In half-view units the target is about 7.8 right and 10.4 down, far outside on both axes, so
    // clamping has to deal with both at once.
    const MarkerPlacement got = PlaceMarker(view, {400, -300, 50}, bounds);
    EXPECT_FALSE(got.onScreen);
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_GE(got.point[axis], bounds.min[axis] - 1e-4f) << axis;
        EXPECT_LE(got.point[axis], bounds.max[axis] + 1e-4f) << axis;
    }
    // Either the right or the bottom edge will do, since which one is met first depends on the
    // proportions of the bounds. A point left floating inside both would fail.
    const bool onAnEdge =
        std::fabs(got.point.x - bounds.max.x) < 1e-4f || std::fabs(got.point.y - bounds.min.y) < 1e-4f;
    EXPECT_TRUE(onAnEdge);
    EXPECT_GT(got.degrees, -90.0f);
    EXPECT_LT(got.degrees, 0.0f);  // down and to the right
}

// The marker's spot beside the HUD's controls: on the wanted point when it is clear,
// else the nearest clear one on the screen. A 20 x 20 marker about its point, on a
// 200 x 100 screen.
TEST(ObjectiveMarker, StepsAsideOfHudControlsToTheNearestClearSpot) {
    // Offsets from the marker's point, not a place on the screen: a point at (45, 50) covers x 35
    // to 55 and y 40 to 60.
    const Rect footprint{{-10.0f, -10.0f}, {10.0f, 10.0f}};
    const Rect screen{{0.0f, 0.0f}, {200.0f, 100.0f}};
    // Leaving a control keeps a gap of 1 beyond touching: left of this button is 40 - 10 - 1 = 29,
    // and below the bar is 80 - 10 - 1 = 69. The screen's edge has no such gap, hence 190. In the
    // last row the button still blocks (50, 69), and x 29 and 71 are equally far away; the row
    // expects the left one.
    const Rect button{{40.0f, 40.0f}, {60.0f, 60.0f}};
    const Rect bar{{0.0f, 80.0f}, {200.0f, 100.0f}};
    struct Case {
        const char* why;
        Vec2 wanted;
        std::vector<Rect> hud;
        Vec2 spot;
    };
    // clang-format off
    const Case cases[] = {
        {"clear: stays on its point",               {120, 50}, {button, bar}, {120, 50}},
        {"on a button: out by its nearest side",    {45, 50},  {button},      {29, 50}},
        {"under the top bar: just below it",        {100, 95}, {bar},         {100, 69}},
        {"off the screen's edge: pulled in",        {195, 50}, {},            {190, 50}},
        {"in the bar's corner over a button below", {50, 85},  {button, bar}, {29, 69}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Vec2 got = ClearSpot(c.wanted, footprint, c.hud, screen);
        EXPECT_NEAR(got.x, c.spot.x, 1e-3f) << c.why;
        EXPECT_NEAR(got.y, c.spot.y, 1e-3f) << c.why;
    }
}

// The needle runs linearly from lowAngle to highAngle: 300 of 1500 is a fifth of the scale, so 135
// - 0.2 * 270 = 81. Without wrapping, values past either end are pinned; with it they are reduced
// into the span first, so 450 reads as 90 and -90 as 270.
TEST(HudDial, NeedleAnglePerValue) {
    struct Case {
        const char* why;
        float value, low, high, lowAngle, highAngle;
        bool wraps;
        float angle;
    };
    // clang-format off
    const Case cases[] = {
        {"speed at rest: lower left",       0.0f,    0, 600,  135, -135, false, 135.0f},
        {"half the scale: straight up",     300.0f,  0, 600,  135, -135, false, 0.0f},
        {"top of the scale: lower right",   600.0f,  0, 600,  135, -135, false, -135.0f},
        {"past the scale: pinned",          900.0f,  0, 600,  135, -135, false, -135.0f},
        {"below the scale: pinned",         -20.0f,  0, 1500, 135, -135, false, 135.0f},
        {"altitude 300 m: first numeral",   300.0f,  0, 1500, 135, -135, false, 81.0f},
        {"heading east: a quarter right",   90.0f,   0, 360,  0,   -360, true,  -90.0f},
        {"heading 450: round again",        450.0f,  0, 360,  0,   -360, true,  -90.0f},
        {"heading -90: west",               -90.0f,  0, 360,  0,   -360, true,  -270.0f},
        {"NaN: rests at the start",         NAN,     0, 600,  135, -135, false, 135.0f},
        {"no span: rests at the start",     5.0f,    1, 1,    135, -135, false, 135.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(HudDial::NeedleAngle(c.value, c.low, c.high, c.lowAngle, c.highAngle, c.wraps), c.angle, 1e-3f)
            << c.why;
    }
}

// The dial shows the read-out's number in its unit (km/h), not the cockpit's m/s.
TEST(HudDial, TurnsItsNeedleByTheReadout) {
    TestWorld world;
    GameObject& raw = world.Create("speed");
    Text& source = raw.AddComponent<Text>();
    source.text = "41.6667";  // m/s: 150 km/h
    GameObject& shown = world.Create("speedReadout");
    shown.AddComponent<Text>();
    auto& readout = shown.AddComponent<HudReadout>();
    readout.rule = "speed";
    readout.source = source;
    GameObject& needle = world.Create("Needle");
    auto& dial = world.Create("speedDial").AddComponent<HudDial>();
    dial.readout = readout;
    dial.needle = needle;
    // Just the top of the scale is set; the expected angle rests on the dial's defaults being 0 at
    // 135 degrees and the top at -135. Then 150 / 600 gives 135 - 0.25 * 270 = 67.5, while the raw
    // 41.67 would give about 116.
    dial.high = 600.0f;
    world.Frames(3);
    // Wrapped because Euler angles read back from a transform may come out a full turn away from
    // the angle that was set.
    EXPECT_NEAR(WrapAngle180(needle.transform().localEulerAngles().z), 67.5f, 1e-2f);
}

}  // namespace
}  // namespace sky::test
