/*
 * Checks address opening, input edges, random ranges and the clock through what a caller can
 * observe. The address cases swap the device's opener for a callback that records its arguments,
 * so no browser starts and a refused address shows as no call. The input tests set raw state, then
 * run a frame before they read it, since button edges and touch phases move on by frames. The
 * random and clock tests pin down bounds, repeatability and calendar arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

TEST(DeviceTest, OnlyWebAndStoreAddressesReachTheOpenerAsOneArgument) {
    struct Case {
        const char* address;
        bool opens;
        const char* why;
    };
    const Case cases[] = {
        {"https://example.org/skyborne", true, "web page"},
        {"HTTP://example.org", true, "scheme case does not matter"},
        {"market://details?id=sky.borne", true, "store page"},
        {"file:///etc/passwd", false, "local files are not addresses to open"},
        {"javascript:alert(1)", false, "scripts"},
        {"https://example.org/a b", false, "a space would split the argument in a careless opener"},
        {"https://example.org/\n--help", false, "control characters"},
        {"-https://example.org", false, "a leading dash reads as an option"},
        {"https://", false, "nothing after the scheme"},
        {"", false, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Device device;
        std::vector<std::vector<std::string>> calls;
        device.SetOpener([&](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return true;
        });
        EXPECT_EQ(device.OpenURL(c.address), c.opens);
        if (c.opens) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", c.address}));
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST(InputTest, ButtonDownAndUpLastOneFrame) {
    TestWorld world;
    Input& input = world.input();
    input.SetButton("Fire1", true);
    world.Frames(1);
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    world.Frames(1);
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonDown("Fire1"));
    input.SetButton("Fire1", false);
    world.Frames(1);
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    world.Frames(1);
    EXPECT_FALSE(input.GetButtonUp("Fire1"));
}

TEST(InputTest, TouchPhasesAdvanceOncePerFrame) {
    TestWorld world;
    Input& input = world.input();
    // The 3 is the finger's id, which later moves and the release must repeat; GetTouch takes an
    // index, so this lone finger is read at 0.
    input.TouchDown(3, {10, 10});
    world.Frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    world.Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.TouchMove(3, {15, 10});
    world.Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(5, 0));
    input.TouchUp(3);
    // A lifted finger stays in the list for one frame as Ended, so the game can react, and is gone
    // after the next.
    world.Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    world.Frames(1);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        const int n = random.Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);  // the upper bound of the int range is excluded
        const float f = random.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(random.Range(5, 5), 5);  // an empty range gives its lower bound
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    // Equal seeds must give equal sequences.
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(ClockTest, SetClockRunsOnWithRealTime) {
    TestWorld world;
    world.SetClock(2026, 12, 31, 23, 59, 59);
    // A time scale of zero stops game time but must not stop the calendar: 23:59:59 plus two real
    // seconds rolls over into the new year at 00:00:01.
    world.engine.time().SetTimeScale(0.0f);
    world.RunSeconds(2.0);
    const DateTime now = world.engine.clock().Now();
    EXPECT_EQ(now.ToIso(), "2027-01-01T00:00:01");
    EXPECT_EQ(DateTime::ParseIso("2028-02-29T12:00:00")->Day(), 29);
    EXPECT_FALSE(DateTime::ParseIso("2027-02-29T12:00:00"));
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).ticks, 0);
}

}  // namespace
}  // namespace sky::test
