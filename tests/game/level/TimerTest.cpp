/*
 * Checks the level clock: how seconds become text, when it runs, and what happens when it reaches
 * zero. A started clock counts down on game time, and at zero it stops itself and reports one loss
 * through the game manager, whose `callGameOverOnce` is true until a result has been taken. The
 * fixture gives each test a freshly started level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LevelTestWorld.h"

namespace sky::test {
namespace {

TEST(TimerText, WholeNumbersWithALeadingZeroBelowTen) {
    struct Case {
        float value;
        const char* text;
    };
    // Fractions are cut, not rounded, so 7.9 reads 07. Huge values are held at 1000000000 and NaN
    // reads as zero, as converting either straight to an int would be undefined.
    const Case cases[] = {
        {0.0f, "00"},      {7.9f, "07"},          {10.0f, "10"},         {59.0f, "59"},
        {1666.0f, "1666"}, {1e30f, "1000000000"}, {std::nanf(""), "00"},  // a level time from content gone wild
    };
    for (const Case& c : cases) EXPECT_EQ(Timer::TwoDigits(c.value), c.text) << c.value;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { world.Start(1, 0); }
    LevelTestWorld world;
};

TEST_F(TimerTest, ReadsMinutesAndSecondsAfterTheFirstFrame) {
    // One frame's time is already gone when the text is read, so 59.5 shows 59 and 125 shows
    // 02:04, not 02:05.
    world.timer->StartTimer(59.5f);
    world.Frames(1);
    EXPECT_EQ(world.timer->timerText->text, "00:59");
    world.timer->StartTimer(125.0f);
    world.Frames(1);
    EXPECT_EQ(world.timer->timerText->text, "02:04");
}

TEST_F(TimerTest, RunningOutShowsZeroStopsAndLosesOnce) {
    world.timer->StartTimer(0.5f);
    world.RunSeconds(1.0);
    EXPECT_EQ(world.timer->timerText->text, "00:00");
    EXPECT_TRUE(world.timer->stop);
    EXPECT_FALSE(world.gm->callGameOverOnce);
    EXPECT_EQ(world.ui->crashText->text, "time");
    world.RunSeconds(1.0);
    EXPECT_TRUE(world.Shown("gameOverDialogue"));
    EXPECT_FALSE(world.Shown("gameWinDialogue"));
    // A later win (the last objective's delayed one) changes nothing.
    world.gm->GameOver(1);
    // Gives the late win time to open its panel or pay its reward, had it been accepted.
    world.RunSeconds(1.0);
    EXPECT_FALSE(world.Shown("gameWinDialogue"));
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 0);
}

TEST_F(TimerTest, AClockNeverStartedKeepsItsTextAndNeverEndsTheLevel) {
    world.timer->timerText->text = "--:--";
    world.RunSeconds(400.0, 0.25);
    EXPECT_EQ(world.timer->timerText->text, "--:--");
    EXPECT_TRUE(world.gm->callGameOverOnce);
}

// The briefing read "TIME LEFT 00:00" over a level about to start with 100 s.
TEST_F(TimerTest, TheBriefingShowsTheLevelsTimeWithTheClockStanding) {
    // Writes the text without starting the clock, so `stop` stays true and two seconds change
    // nothing.
    world.timer->ShowTime(100.0f);
    EXPECT_EQ(world.timer->timerText->text, "01:40");
    world.RunSeconds(2.0);
    EXPECT_TRUE(world.timer->stop);
    EXPECT_EQ(world.timer->timerText->text, "01:40");
    EXPECT_TRUE(GameManager::instance->callGameOverOnce);
}

TEST_F(TimerTest, StandsStillWhileTheGameIsPaused) {
    world.timer->StartTimer(30.0f);
    world.engine.time().SetTimeScale(0.0f);
    world.RunSeconds(60.0);
    EXPECT_FLOAT_EQ(world.timer->timeLeft, 30.0f);
    EXPECT_TRUE(world.gm->callGameOverOnce);
}

TEST_F(TimerTest, ACareerClockShowsFourDigitMinutes) {
    // 100000 s less one frame is 1666 whole minutes (99960 s) and 39 whole seconds.
    world.timer->StartTimer(100000.0f);
    world.Frames(1);
    EXPECT_EQ(world.timer->timerText->text, "1666:39");
}

}  // namespace
}  // namespace sky::test
