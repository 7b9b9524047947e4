/*
 * Presses the dashboard's buttons by calling its input methods, steps the world and checks tilt,
 * car velocity, panels and texts. Right gives a negative tilt and left a positive one, both
 * growing 5 degrees a second. A barrier contact, made with ResetInput, overrides the buttons for a
 * quarter of a second and halves the tilt cap meanwhile. Step counts are chosen just past such
 * limits, so changing a duration in the dashboard means recounting them.
 */
#include <gtest/gtest.h>

#include "game/racing/RaceTestWorld.h"
#include "game/racing/RacingDashboardDisplay.h"

namespace sky::test {
namespace {

TEST(RacingDashboard, HoldingRightTiltsBodyAndReleaseReturnsToZero) {
    RaceTestWorld w;
    w.Steps(1);
    w.dash->PositiveInput(true);
    w.Steps(100);  // 2 s of 0.02 s steps
    // Two seconds at 5 degrees a second make 10, negative for the right side; the player must
    // carry the same angle as the dashboard.
    EXPECT_NEAR(w.dash->tiltAngle, -10.0f, 1e-3f);
    EXPECT_NEAR(w.player->tiltAngle, -10.0f, 1e-3f);
    EXPECT_GT(w.body->velocity().x, 0.0f) << "held right pushes the car right";

    w.dash->PositiveInput(false);
    w.dash->NoInput();
    w.Steps(5);
    EXPECT_TRUE(w.dash->isReturning);
    const float midway = w.dash->tiltAngle;
    EXPECT_GT(midway, -10.0f);
    EXPECT_LT(midway, 0.0f);
    // A press stops the return at once; the tilt grows from where it was.
    w.dash->LeftInput(true);
    w.Steps(1);
    EXPECT_FALSE(w.dash->isReturning);
    // The baseline is taken after the step that ends the return, so the next 10 steps are pure
    // growth: 0.2 s at 5 degrees a second is 1 degree.
    const float pressed = w.dash->tiltAngle;
    w.Steps(10);
    EXPECT_NEAR(w.dash->tiltAngle, pressed + 1.0f, 1e-3f);

    w.dash->LeftInput(false);
    w.dash->NoInput();
    w.Steps(40);  // well past returningTimeToZero
    EXPECT_FLOAT_EQ(w.dash->tiltAngle, 0.0f);
}

TEST(RacingDashboard, TiltCapAndBarrierPushHalveItForQuarterSecond) {
    RaceTestWorld w;
    w.Steps(1);
    w.dash->LeftInput(true);
    // 400 steps are 8 s, enough for 40 degrees at the normal rate, so an exact 30 shows the cap at
    // work.
    w.Steps(400);
    EXPECT_FLOAT_EQ(w.dash->tiltAngle, 30.0f);
    w.dash->ResetInput(0);
    w.Steps(1);
    EXPECT_FLOAT_EQ(w.dash->maxTiltAngle, 15.0f);
    EXPECT_FLOAT_EQ(w.dash->tiltAngle, 15.0f);
    // Together with the step before, this makes 14 steps or 0.28 s, just past the quarter second,
    // so the cap is back at 30.
    w.Steps(13);  // 0.28 s
    EXPECT_FLOAT_EQ(w.dash->maxTiltAngle, 30.0f);
    EXPECT_FALSE(w.dash->isResetting);
}

struct PushCase {
    const char* why;
    int held;  // -1 left, 0 none, 1 right
    // What inputType must read during the push; with no button held it stays zero although the car
    // is still pushed left.
    InputType push;
    bool pushesRight;
};

TEST(RacingDashboard, BarrierPushesAwayFromHeldSideAndIgnoresButtons) {
    // clang-format off
    const PushCase cases[] = {
        {"holding left pushes right", -1, InputType::positive, true},
        {"holding right pushes left",  1, InputType::negative, false},
        {"no button pushes left",      0, InputType::zero,     false},
    };
    // clang-format on
    for (const PushCase& c : cases) {
        RaceTestWorld w;
        w.Steps(1);
        if (c.held < 0) w.dash->LeftInput(true);
        if (c.held > 0) w.dash->PositiveInput(true);
        w.dash->ResetInput(1);
        w.dash->LeftInput(false);  // ignored during the push
        w.dash->PositiveInput(true);
        EXPECT_TRUE(w.dash->isInputBeingGiven) << c.why;
        EXPECT_EQ(w.dash->inputType, c.push) << c.why;
        EXPECT_TRUE(w.dash->maxLimitMessageObject->activeSelf()) << c.why;
        // The push is judged by the change in sideways speed from here, not by the sign of the
        // speed itself.
        const float vx = w.body->velocity().x;
        w.Steps(5);
        EXPECT_EQ(w.body->velocity().x > vx, c.pushesRight) << c.why;
        // 15 steps since the contact are 0.3 s, so the push is over and the input is back to none.
        w.Steps(10);
        EXPECT_FALSE(w.dash->isInputBeingGiven) << c.why;
        EXPECT_EQ(w.dash->inputType, InputType::zero) << c.why;
        w.Steps(95);  // 2.2 s after the contact
        EXPECT_FALSE(w.dash->maxLimitMessageObject->activeSelf()) << c.why;
    }
}

TEST(RacingDashboard, ComboPanelSlidesInFromTwo) {
    RaceTestWorld w;
    w.Steps(2);
    ASSERT_TRUE(w.dash->handler) << "the player announced itself";
    const Vec2 shown = w.dash->comboDefPos;
    w.player->NearMiss();
    w.Steps(60);
    EXPECT_EQ(w.player->combo, 1);
    // One near miss is not yet a combo worth showing: the panel waits 500 to the right of its
    // shown place, and the second brings it in.
    EXPECT_NEAR(w.PanelRect(w.dash->comboMImage).anchoredPosition.x, shown.x + 500.0f, 1.0f);
    w.player->NearMiss();
    w.Steps(60);
    EXPECT_NEAR(w.PanelRect(w.dash->comboMImage).anchoredPosition.x, shown.x, 1.0f);
    EXPECT_EQ(w.dash->combo->text, "2");
}

TEST(RacingDashboard, BombSliderOnlyInBombModeShowsHealth) {
    {
        RaceTestWorld w(racing::RaceMode::Bomb);
        w.player->bombHealth = 50.0f;
        w.Steps(5);
        EXPECT_TRUE(w.dash->bombSlider->gameObject().activeSelf());
        // Health runs from 0 to 100 and the slider from 0 to 1, so 50 shows as 0.5.
        EXPECT_FLOAT_EQ(w.dash->bombSlider->value(), 0.5f);
    }
    {
        RaceTestWorld w(racing::RaceMode::OneWay);
        w.Steps(5);
        EXPECT_FALSE(w.dash->bombSlider->gameObject().activeSelf());
    }
}

TEST(RacingDashboard, TimeAttackShowsItsPanelAndTextsRefresh) {
    RaceTestWorld w(racing::RaceMode::TimeAttack);
    w.Steps(5);
    // Checked through the hierarchy because it is the parent panel that was hidden at the start.
    EXPECT_TRUE(w.dash->timeLeft->gameObject().activeInHierarchy());
    w.player->currentScore = 1234.6f;
    w.player->currentDistance = 1.234f;
    w.Steps(3);
    // The score is rounded to a whole number, 1234.6 to 1235, and the distance is cut to two
    // decimals.
    EXPECT_EQ(w.dash->score->text, "1235");
    EXPECT_EQ(w.dash->distance->text, "1.23");
    // Only 8 steps, 0.16 s, have passed here; the 20 more make 0.56 s, past the half second.
    EXPECT_FALSE(w.dash->Go->activeSelf());
    w.Steps(20);
    EXPECT_TRUE(w.dash->Go->activeSelf()) << "0.5 s after the dashboard was made";
}

}  // namespace
}  // namespace sky::test
