/*
 * Builds a fortune wheel panel in a test world and checks its draw, resting angle, payout and the
 * switch between free and paid spins. Open wires the panel and runs one frame; a test then clicks
 * the wheel and lets world time pass, since the turn, the payout and the countdown move on with
 * the frames. The purse, the first-play flag and the time of the last free spin live in the
 * preferences, so a test that needs a certain past writes them before Open.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/core/PrefsKeys.h"
#include "game/rewards/FortuneWheelManager.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

class FortuneWheelTest : public ::testing::Test {
protected:
    // A wheel with one sector per weight, each paying its index x 100 + 100.
    FortuneWheelManager& Open(const std::vector<int>& weights, bool freeOn = true, bool paidOn = true) {
        world.engine.Construct([&] {
            GameObject& panel = world.Create("Spin_Panel");
            wheel = &panel.AddComponent<FortuneWheelManager>();
            wheel->IsFreeTurnEnabled = freeOn;
            wheel->IsPaidTurnEnabled = paidOn;
            wheel->Circle = world.Create("Circle", &panel.transform());
            for (std::size_t i = 0; i < weights.size(); ++i) {
                auto& sector =
                    world.Create("Sector" + std::to_string(i), &panel.transform()).AddComponent<FortuneWheelSector>();
                sector.Probability = weights[i];
                sector.RewardValue = 100 * static_cast<int>(i) + 100;
                // The payout is a callback bound by name to RewardCoins with the sector's own
                // value, so a win by sector 2 adds 100 x 2 + 100 = 300.
                sector.RewardCallback = {Bind(*wheel, "RewardCoins", sector.RewardValue)};
                wheel->Sectors.push_back(sector);
            }
            auto button = [&](const char* name) -> Button& {
                GameObject& b = world.Create(name, &panel.transform());
                b.AddComponent<Image>();
                return b.AddComponent<Button>();
            };
            wheel->FreeTurnButton = button("Free");
            wheel->PaidTurnButton = button("Paid");
            wheel->NextTurnTimerWrapper = world.Create("Wrapper", &panel.transform());
            wheel->NextFreeTurnTimerText =
                world.Create("Timer", &wheel->NextTurnTimerWrapper->transform()).AddComponent<Text>();
            wheel->CurrentCoinsText = world.Create("Coins", &panel.transform()).AddComponent<Text>();
            wheel->DeltaCoinsText = world.Create("Delta", &panel.transform()).AddComponent<Text>();
        });
        world.Frames(1);
        return *wheel;
    }
    // Clicks and waits out the turn, which lasts 4 seconds; the extra 0.2 leaves frames for the
    // wheel to settle and pay.
    void Spin() {
        wheel->TurnWheelButtonClick();
        world.RunSeconds(4.2);
    }
    test::TestWorld world;
    FortuneWheelManager* wheel = nullptr;
};

TEST_F(FortuneWheelTest, TheDrawFollowsTheWeights) {
    struct Case {
        std::vector<int> weights;
        std::vector<double> share;  // expected share of wins per sector
        const char* why;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{100, 0, 100}, {0.5, 0.0, 0.5}, "a weight of 0 never wins"},
        {{40},          {1.0},           "a single sector always wins"},
        {{0, 0, 0},     {1.0, 0.0, 0.0}, "no weight at all: the first sector stands"},
    };
    // clang-format on
    const int draws = 3000;
    for (const Case& c : cases) {
        world.engine.random().Seed(7);
        FortuneWheelManager& w = Open(c.weights);
        std::vector<int> wins(c.weights.size());
        for (int i = 0; i < draws; ++i) {
            w.TurnWheelForCoins();
            ++wins[static_cast<std::size_t>(w.finalSector)];
            // No frame runs in this loop, so the turn just begun would not end by itself; clearing
            // the flag lets the next call draw again.
            w.isStarted = false;
        }
        for (std::size_t s = 0; s < wins.size(); ++s) {
            // A sector that must not win is held to exactly zero, because the tolerance below
            // would let nearly 120 of the 3000 draws slip through.
            if (c.share[s] == 0.0) {
                EXPECT_EQ(wins[s], 0) << c.why << ", sector " << s;
            }
            // For a share of 0.5 the standard deviation over 3000 draws is about 0.009, so 0.04
            // leaves ample room for chance.
            EXPECT_NEAR(static_cast<double>(wins[s]) / draws, c.share[s], 0.04) << c.why << ", sector " << s;
        }
        world.engine.Destroy(w.gameObject());
        world.Frames(1);
    }
}

TEST_F(FortuneWheelTest, TheWheelRestsOnTheWinnerAndTheNextSpinStartsThere) {
    FortuneWheelManager& w = Open({0, 0, 100, 0, 0, 0, 0, 0});  // 8 sectors: sector 2 at 135 degrees
    Spin();
    // Sector 2 of 8 stands at 3 x 45 = 135 degrees, and five whole turns come on top. The start
    // angle of the next spin drops those turns again.
    EXPECT_FLOAT_EQ(w.finalAngle, 135.0f + 1800.0f);
    EXPECT_FLOAT_EQ(w.startAngle, 135.0f);
    EXPECT_NEAR(w.Circle->transform().localEulerAngles().z, 135.0f, 0.5f);
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 300);
    EXPECT_TRUE(world.Logged("Coins added: 300, Total now: 300"));
    w.Sectors[2]->Probability = 0;
    w.Sectors[6]->Probability = 100;  // 315 degrees
    // The free spin is used up, so the next click costs 300 and the purse must cover it.
    world.prefs().SetInt(keys::kPoints, 300);
    w.TurnWheelButtonClick();
    EXPECT_FLOAT_EQ(w.finalAngle, 315.0f + 1800.0f);
    world.RunSeconds(2.0);  // half way the quintic has covered half the turn
    // The turn runs from 135 to 2115 degrees, 1980 in all, so half way it stands at 135 + 990 =
    // 1125. Wrapping the difference lets that match the 45 degrees the transform reports.
    EXPECT_NEAR(WrapAngle180(w.Circle->transform().localEulerAngles().z - (135.0f + (1800.0f + 180.0f) / 2.0f)), 0.0f,
                3.0f);
}

TEST_F(FortuneWheelTest, AFullPurseStaysFullWhateverTheReward) {
    Open({100});
    // A reward of 1000 would pass the largest int from here; the sum must stop at the limit, not
    // wrap round to a negative purse.
    world.prefs().SetInt(keys::kPoints, std::numeric_limits<int>::max() - 10);
    wheel->RewardCoins(1000);
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), std::numeric_limits<int>::max());
    wheel->RewardCoins(std::numeric_limits<int>::max());
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), std::numeric_limits<int>::max());
}

// The step is 360 divided by the sector count in whole degrees, and sector i stands i + 1 steps
// on. Seven sectors give 51, so the last is at 357; eight give 45 and close the circle at 360.
TEST_F(FortuneWheelTest, SevenSectorsUseWholeDegrees) {
    EXPECT_EQ(FortuneWheelManager::SectorAngle(7, 0), 51);
    EXPECT_EQ(FortuneWheelManager::SectorAngle(7, 6), 357);
    EXPECT_EQ(FortuneWheelManager::SectorAngle(8, 7), 360);
}

TEST_F(FortuneWheelTest, TheFreeSpinThenThePaidButtonWithExactlyTheCost) {
    world.SetClock(2026, 3, 10, 9);
    FortuneWheelManager& w = Open({100});
    EXPECT_EQ(w.NextFreeTurnTimerText->text, "Ready!");
    EXPECT_TRUE(w.FreeTurnButton->interactable);
    EXPECT_TRUE(world.Logged("First time playing - Free spin available!"));
    w.TurnWheelButtonClick();
    world.Frames(1);
    // One frame after the free spin slightly less than 24 hours remain, and the text drops the
    // fraction of a second.
    EXPECT_EQ(w.NextFreeTurnTimerText->text, "23:59:59");
    EXPECT_TRUE(world.prefs().HasKey(keys::kIsFirstTimePlaying));
    EXPECT_TRUE(w.PaidTurnButton->gameObject().activeSelf());
    EXPECT_FALSE(w.FreeTurnButton->gameObject().activeSelf());
    world.RunSeconds(4.2);  // pays 100
    // Replaces the 100 just won with exactly the cost of a spin; the frame after it lets the wheel
    // refresh its buttons.
    world.prefs().SetInt(keys::kPoints, 300);
    world.Frames(1);
    EXPECT_TRUE(w.PaidTurnButton->interactable);
    w.TurnWheelButtonClick();
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 0);  // paid before the wheel moves
    EXPECT_EQ(w.DeltaCoinsText->text, "-300");
    world.Frames(1);
    EXPECT_FALSE(w.PaidTurnButton->interactable);
    world.RunSeconds(4.2);
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 100);
    EXPECT_FALSE(w.PaidTurnButton->interactable);  // 100 does not cover 300
    EXPECT_EQ(w.PaidTurnButton->gameObject().GetComponent<Image>()->color.a, 0.5f);
}

TEST_F(FortuneWheelTest, ReopenedADayLaterTheFreeSpinIsBack) {
    world.SetClock(2026, 3, 10, 9);
    world.prefs().SetInt(keys::kIsFirstTimePlaying, 1);
    // The last free spin lies exactly 24 hours back, and the first-play flag is set so that this
    // stamp decides, not the first visit.
    world.prefs().SetString(keys::kLastFreeTurnTimeTicks, std::to_string(DateTime::FromCivil(2026, 3, 9, 9).ticks));
    FortuneWheelManager& w = Open({100});
    EXPECT_TRUE(world.Logged("24 hours passed - Free spin available!"));
    EXPECT_TRUE(w.FreeTurnButton->gameObject().activeSelf());
    EXPECT_TRUE(w.isFreeTurnAvailable);
}

TEST_F(FortuneWheelTest, TheTimerRunsOutWithThePanelOpen) {
    world.SetClock(2026, 3, 10, 9);
    world.prefs().SetInt(keys::kIsFirstTimePlaying, 1);
    // The last free spin was 23:59:58 ago, so 2 seconds remain at opening and the first frame
    // already brings the text down to 00:00:01.
    world.prefs().SetString(keys::kLastFreeTurnTimeTicks,
                            std::to_string(DateTime::FromCivil(2026, 3, 9, 9, 0, 2).ticks));
    FortuneWheelManager& w = Open({100});
    EXPECT_TRUE(world.Logged("Timer still running - Wait for free spin"));
    EXPECT_EQ(w.NextFreeTurnTimerText->text, "00:00:01");
    world.RunSeconds(2.1);
    EXPECT_TRUE(world.Logged("Timer complete - Free spin now available!"));
    EXPECT_EQ(w.NextFreeTurnTimerText->text, "Ready!");
}

TEST_F(FortuneWheelTest, FreeSpinsOff) {
    struct Case {
        bool paidOn;
        bool freeShown;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {true,  false, "the paid button takes the free one's place"},
        {false, true,  "no way to spin: the free button shows, disabled"},
    };
    // clang-format on
    for (const Case& c : cases) {
        FortuneWheelManager& w = Open({100}, false, c.paidOn);
        EXPECT_FALSE(w.NextTurnTimerWrapper->activeSelf()) << c.why;
        EXPECT_EQ(w.FreeTurnButton->gameObject().activeSelf(), c.freeShown) << c.why;
        if (c.freeShown) {
            EXPECT_FALSE(w.FreeTurnButton->interactable) << c.why;
        }
        world.engine.Destroy(w.gameObject());
        world.Frames(1);
    }
}

}  // namespace
}  // namespace sky
