/*
 * Checks how raw cockpit numbers become the words on the HUD. The first test calls FormatReadout
 * directly with a rule name and a value. The others put a HudReadout into a play scene, change its
 * source text or its timer, run a frame and read the Text on the readout's own object. One fixture
 * builds these readouts and shares its scene between the steps of a test, so a readout has to
 * follow changes to its source while it is live.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LevelTestWorld.h"
#include "game/level/HudReadout.h"

namespace sky::test {
namespace {

TEST(HudReadoutFormat, WholeNumbersWithUnitsAndACaption) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* rule;
        double value;
        const char* caption;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"speed", 58.9, "SPEED", "212 km/h"},  // m/s, rounded to whole km/h
        {"speed", 1.758948e-20, "SPEED", "0 km/h"},  // a body at rest, not a raw float
        {"speed", -20.0, "SPEED", "72 km/h"},  // backwards reads as a magnitude
        {"speed", 400.0, "SPEED", "1,440 km/h"},
        {"speed", nan, "SPEED", "0 km/h"},
        {"speed", 1e300, "SPEED", "2,147,483,647 km/h"},
        {"altitude", 63.10715, "ALTITUDE", "63 m"},
        {"altitude", 1250.0, "ALTITUDE", "1,250 m"},
        {"altitude", 999.5, "ALTITUDE", "1,000 m"},
        {"heading", -90.0, "HEADING", "270\u00B0"},  // yaw reads as a compass 0..359
        {"heading", 359.7, "HEADING", "0\u00B0"},
        {"heading", 720.0 + 45.0, "HEADING", "45\u00B0"},
        {"heading", nan, "HEADING", "0\u00B0"},
        {"pressure", 141.0, "PRESSURE", "141"},
        {"clock", 91.0, "TIME LEFT", "01:31"},
        {"clock", -3.0, "TIME LEFT", "00:00"},
        {"elapsed", 754.9, "FLIGHT TIME", "12:34"},
        {"elapsed", 99999.0, "FLIGHT TIME", "1666:39"},
        {"distance", 42.4, "DISTANCE", "42 m"},
        {"distance", 847.0, "DISTANCE", "850 m"},  // by tens once past 100 m
        {"distance", 996.0, "DISTANCE", "1.0 km"},  // rounds up into kilometres, never "1000 m"
        {"distance", 2340.0, "DISTANCE", "2.3 km"},
        {"distance", 99960.0, "DISTANCE", "100 km"},
        {"distance", 1234567.0, "DISTANCE", "1,235 km"},
        {"distance", nan, "DISTANCE", "0 m"},
        {"unknown", 5.0, "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const HudText got = FormatReadout(c.rule, c.value);
        EXPECT_EQ(got.caption, c.caption) << c.rule << " " << c.value;
        EXPECT_EQ(got.value, c.text) << c.rule << " " << c.value;
    }
}

class HudReadoutTest : public ::testing::Test {
protected:
    void SetUp() override { world.Start(1, 0); }

    // Builds a readout with its own Text to write to and a separate caption object. With a null
    // source the link stays unset, and the test has to supply a timer instead.
    HudReadout& Make(const char* rule, Text* source) {
        GameObject& object = world.Create(std::string(rule) + "Readout");
        object.AddComponent<Text>();
        auto& readout = object.AddComponent<HudReadout>();
        readout.rule = rule;
        if (source) readout.source = *source;
        readout.caption = world.Create(std::string(rule) + "Caption").AddComponent<Text>();
        return readout;
    }
    // The frame comes first because the readout rewrites its Text while frames run; reading
    // straight after a change would return the old words. It also moves a running timer on by one
    // step.
    std::string Shown(HudReadout& r) {
        world.Frames(1);
        return r.gameObject().GetComponent<Text>()->text;
    }

    LevelTestWorld world;
};

TEST_F(HudReadoutTest, FormatsTheCockpitsTextAndPassesWordsThrough) {
    Text& raw = world.Create("speed").AddComponent<Text>();
    HudReadout& shown = Make("speed", &raw);
    raw.text = "63.10715";
    EXPECT_EQ(Shown(shown), "227 km/h");
    raw.text = "Hello";  // the pilot's greeting on foot
    EXPECT_EQ(Shown(shown), "Hello");
}

// The source writes seconds without a leading zero, so the rule pads them: "01:5" means five
// seconds and becomes "01:05", not "01:50". Text that doesn't parse as a time is left alone.
TEST_F(HudReadoutTest, TheMissionCountdownReadsAsMinutesAndTwoDigitSeconds) {
    Text& raw = world.Create("textDisplay").AddComponent<Text>();
    HudReadout& shown = Make("countdown", &raw);
    struct Case {
        const char* written;
        const char* shown;
    };
    // clang-format off
    const Case cases[] = {
        {"06:0", "06:00"},
        {"01:5", "01:05"},
        {"00:59", "00:59"},
        {"", ""},  // before the first mission starts
        {"06:", "06:"},  // not a time: as written
    };
    // clang-format on
    for (const Case& c : cases) {
        raw.text = c.written;
        EXPECT_EQ(Shown(shown), c.shown) << c.written;
    }
}

TEST_F(HudReadoutTest, ALongClockShowsTheTimeFlownAndAShortOneTheTimeLeft) {
    HudReadout& clock = Make("clock", nullptr);
    clock.timer = *world.timer;
    world.timer->StartTimer(100000.0f);  // a career level's clock
    // The half second keeps the extra frame inside Shown from crossing into the next second: a
    // little over 12.5 still reads 12.
    world.RunSeconds(12.5);
    EXPECT_EQ(Shown(clock), "00:12");
    EXPECT_EQ(clock.caption->text, "FLIGHT TIME");
    // The same readout must change its caption and direction when its timer is restarted. 95 - 4.5
    // leaves 90.5, and just under that after one more frame, so it reads 01:30.
    world.timer->StartTimer(95.0f);
    world.RunSeconds(4.5);
    EXPECT_EQ(Shown(clock), "01:30");
    EXPECT_EQ(clock.caption->text, "TIME LEFT");
}

}  // namespace
}  // namespace sky::test
