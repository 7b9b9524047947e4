/*
 * Tests the on-screen stick and button by sending touches to a test world's input and reading back
 * axes and button state. The stick's mapping from touch to value is first checked alone, as a
 * static function. The fixture then puts both controls on one object, and its tests run frames
 * between touch events so that the components can act on them.
 */
#include <gtest/gtest.h>

#include "kits/touch/VirtualButton.h"
#include "kits/touch/VirtualJoystick.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The value is the offset from the centre divided by the radius of 100: x 150 gives 0.5, x 400
// gives 3 and is cut to 1, and x 105 gives 0.05, under the dead zone of 0.1, so 0.
TEST(VirtualJoystick, ValueIsTheThumbsOffsetClampedToTheRing) {
    const Vec2 c{100, 100};
    struct Case {
        Vec2 touch;
        Vec2 value;
        const char* why;
    } cases[] = {
        {{150, 100}, {0.5f, 0}, "half way to the right"},
        {{100, 200}, {0, 1}, "on the ring, up"},
        {{400, 100}, {1, 0}, "beyond the ring clamps to it"},
        {{105, 100}, {0, 0}, "inside the dead zone"},
    };
    for (const Case& k : cases) {
        const Vec2 v = VirtualJoystick::ValueAt(k.touch, c, 100.0f, 0.1f);
        EXPECT_NEAR(v.x, k.value.x, 1e-5f) << k.why;
        EXPECT_NEAR(v.y, k.value.y, 1e-5f) << k.why;
    }
}

class TouchKit : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& object = world.Create("Touch");
        stick = &object.AddComponent<VirtualJoystick>();
        button = &object.AddComponent<VirtualButton>();
        // A fixed screen size turns the fractions below into known pixels, whatever display the
        // test runs on.
        stick->screenSize = button->screenSize = Vec2(1000, 500);
        stick->center = Vec2(0.2f, 0.4f);  // (200, 200) px, radius 0.2 * 500 = 100 px
        stick->radius = 0.2f;
        button->center = Vec2(0.8f, 0.4f);  // (800, 200) px, radius 50 px
        button->radius = 0.1f;
        world.Frames(1);
    }
    test::TestWorld world;
    // Borrowed pointers: the components belong to the object in the world.
    VirtualJoystick* stick = nullptr;
    VirtualButton* button = nullptr;
};

TEST_F(TouchKit, StickDrivesTheAxesWhileHeldAndZeroesThemOnRelease) {
    world.input().TouchDown(1, Vec2(200, 200));
    world.Frames(1);
    // The offset (60, -80) over a radius of 100 gives (0.6, -0.8), whose length is exactly 1, so
    // clamping changes nothing.
    world.input().TouchMove(1, Vec2(260, 120));
    world.Frames(1);
    EXPECT_NEAR(world.input().GetAxis("Horizontal"), 0.6f, 1e-4f);
    EXPECT_NEAR(world.input().GetAxis("Vertical"), -0.8f, 1e-4f);
    // Another finger dragging across does not steal the stick.
    world.input().TouchDown(2, Vec2(210, 210));
    // The second finger lies inside the ring and would give 0.1 if it took over; the axis has to
    // stay at 0.6.
    world.Frames(1);
    EXPECT_NEAR(world.input().GetAxis("Horizontal"), 0.6f, 1e-4f);
    world.input().TouchUp(1);
    world.Frames(2);
    EXPECT_EQ(world.input().GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(stick->held());
    // Released, the stick leaves the axes to the keyboard.
    world.input().TouchUp(2);
    world.Frames(1);
    // A released stick that went on writing zero would wipe out this -1 in the next frame.
    world.input().SetAxis("Horizontal", -1.0f);
    world.Frames(1);
    EXPECT_EQ(world.input().GetAxis("Horizontal"), -1.0f);
}

// The finger lands about 361 px from the centre and then slides right onto it. Where a touch
// begins decides, not where it goes.
TEST_F(TouchKit, TouchesThatBeginOutsideTheRingAreNotTheSticks) {
    world.input().TouchDown(1, Vec2(500, 400));
    world.Frames(1);
    world.input().TouchMove(1, Vec2(200, 200));
    world.Frames(1);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(world.input().GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchKit, ButtonHoldsFire1WhileTouched) {
    // About 22 px from the button's centre, inside its 50 px radius.
    world.input().TouchDown(3, Vec2(820, 190));
    world.Frames(1);
    world.Frames(1);
    EXPECT_TRUE(world.input().GetButton("Fire1"));
    world.input().TouchUp(3);
    world.Frames(2);
    EXPECT_FALSE(world.input().GetButton("Fire1"));
    // Disabling the button while it is held lets go of Fire1.
    world.input().TouchDown(4, Vec2(800, 200));
    world.Frames(2);
    ASSERT_TRUE(world.input().GetButton("Fire1"));
    // Finger 4 is still down, so the release must come from the disabling and not from a TouchUp.
    button->SetEnabled(false);
    world.Frames(1);
    EXPECT_FALSE(world.input().GetButton("Fire1"));
}

}  // namespace
}  // namespace sky
