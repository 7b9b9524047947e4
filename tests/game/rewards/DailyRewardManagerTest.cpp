/*
 * Checks the seven-day reward panel against a clock the tests set themselves, from the stored
 * claim through the day on offer to the coins paid. The clock and any stored claim are set before
 * the panel opens, as it works out the claimable day from both. After that, running the world
 * moves the clock on and lets the once-a-second refresh notice a new day. A claim is stored within
 * the click, while the coin count-up plays afterwards and blocks further clicks until it ends. Day
 * indexes start at 0, while the texts and log lines count from day 1.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsKeys.h"
#include "game/rewards/DailyRewardManager.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The panel as the menu builds it: seven buttons, each with its mark and its
// celebration, and the three texts.
struct DailyPanel {
    // Keeps a reference to the world, which therefore has to outlive this object.
    explicit DailyPanel(test::TestWorld& world) : world(world) {}

    // Sets daily, which Status and Claimable dereference, so neither may be called before it. The
    // frame at the end lets the panel settle before a test reads it.
    DailyRewardManager& Open() {
        world.engine.Construct([&] {
            GameObject& panel = world.Create("Reward_Panel");
            daily = &panel.AddComponent<DailyRewardManager>();
            for (int i = 0; i < DailyRewardManager::kDays; ++i) {
                GameObject& button = world.Create("dayButtons" + std::to_string(i), &panel.transform());
                button.AddComponent<Image>();
                // The mark must be made before the celebration, because a later test finds it as
                // child 0 of the button.
                world.Create("Claimed", &button.transform()).SetActive(false);
                world.Create("Celebration", &button.transform()).SetActive(false);
                daily->dayButtons.push_back(button.AddComponent<Button>());
            }
            daily->totalCoinText = world.Create("Total", &panel.transform()).AddComponent<Text>();
            daily->nextRewardTimerText = world.Create("Status", &panel.transform()).AddComponent<Text>();
            daily->deltaCoinText = world.Create("Delta", &panel.transform()).AddComponent<Text>();
        });
        world.Frames(1);
        return *daily;
    }
    std::string Status() const { return daily->nextRewardTimerText->text; }
    // Returns the index of the one button that can be pressed, or -1 when there is none. It looks
    // at all seven buttons instead of stopping at the first, so that two open days are reported as
    // a failure.
    int Claimable() const {
        int found = -1;
        for (int i = 0; i < DailyRewardManager::kDays; ++i) {
            if (daily->dayButtons[static_cast<std::size_t>(i)]->interactable) {
                EXPECT_EQ(found, -1) << "two days claimable";
                found = i;
            }
        }
        return found;
    }

    test::TestWorld& world;
    DailyRewardManager* daily = nullptr;
};

class DailyRewardTest : public ::testing::Test {
protected:
    // The days string has one character for each day, first day first, with 1 for claimed:
    // "1110000" means the first three are taken. Call this before the panel opens.
    void Stored(const std::string& date, int streak, const std::string& days) {
        world.prefs().SetString(keys::kLastClaimDate, date);
        world.prefs().SetInt(keys::kCurrentStreak, streak);
        world.prefs().SetString(keys::kClaimedDays, days);
    }
    // Declared before the panel, since members are built in order and destroyed in reverse: the
    // reference in the panel stays valid for its whole life.
    test::TestWorld world;
    DailyPanel panel{world};
};

TEST_F(DailyRewardTest, FirstRunOffersDayOneAndGreysTheRest) {
    world.SetClock(2026, 3, 10, 9);
    DailyRewardManager& daily = panel.Open();
    EXPECT_EQ(panel.Claimable(), 0);
    EXPECT_EQ(panel.Status(), "Claim Now!\nDay 1: +100 Coins");
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(daily.nextRewardTimerText->color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(daily.dayButtons[0]->gameObject().GetComponent<Image>()->color, (Color{1, 0.9f, 0.3f, 1}));
    EXPECT_EQ(daily.dayButtons[1]->gameObject().GetComponent<Image>()->color, (Color{0.7f, 0.7f, 0.7f, 1}));
}

// What the panel makes of the stored claim when it first opens on 10 March.
TEST_F(DailyRewardTest, TheStoredClaimDecidesTheDayOnOffer) {
    // Calendar dates decide, not elapsed hours. A claim on 8 March at 12:00 is only 45 hours old
    // when the panel opens, yet the whole of the 9th was missed, so the streak breaks. When a
    // streak goes on, the index on offer equals the streak: after 3 claims it is index 3, the
    // fourth day.
    struct Case {
        const char* lastClaim;
        int streak;
        const char* days;
        int claimable;  // -1: none
        const char* log;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {"2026-03-09 23:59:00", 3, "1110000", 3,  "",                                        "yesterday: the streak goes on"},
        {"2026-03-08 12:00:00", 3, "1110000", 0,  "Streak toot gaya! Reset ho raha hai...",  "a whole day missed"},
        {"2026-03-09 08:00:00", 7, "1111111", 0,  "7 Days complete! Sab reset ho raha hai...", "the cycle was complete"},
        {"2026-03-12 08:00:00", 2, "1100000", 2,  "",                                        "clock set back: nothing lost"},
        {"2026-03-10 08:00:00", 1, "1000000", -1, "",                                        "claimed today already"},
        {"2026-03-10 08:00:00", 7, "1111111", -1, "",                                        "all seven done today"},
        {"not a date",          4, "1111000", 4,  "",                                        "an unreadable date keeps the streak"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new world for each case keeps the stored claims and log lines of one case out of the
        // next, which the check for an absent message depends on.
        test::TestWorld w;
        w.SetClock(2026, 3, 10, 9);
        w.prefs().SetString(keys::kLastClaimDate, c.lastClaim);
        w.prefs().SetInt(keys::kCurrentStreak, c.streak);
        w.prefs().SetString(keys::kClaimedDays, c.days);
        DailyPanel p(w);
        p.Open();
        EXPECT_EQ(p.Claimable(), c.claimable) << c.why;
        // An empty log text means that no message is expected; for those cases the check below
        // makes sure that the streak was not reported as broken.
        if (*c.log) {
            EXPECT_TRUE(w.Logged(c.log)) << c.why;
        }
        EXPECT_FALSE(w.Logged("Streak toot gaya! Reset ho raha hai...") && !*c.log) << c.why;
    }
}

TEST_F(DailyRewardTest, AClaimPaysOnceAndCountsDownToMidnightInYellow) {
    world.SetClock(2026, 3, 10, 18, 30, 0);
    DailyRewardManager& daily = panel.Open();
    daily.OnDayButtonClicked(0);
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 100);  // stored before any effect runs
    EXPECT_TRUE(world.Logged("Day 1 claimed! Reward: 100 coins"));
    EXPECT_TRUE(world.Logged("Coins added: +100, Previous: 0, New: 100"));
    EXPECT_EQ(daily.deltaCoinText->text, "+100");
    // From 18:30:00 to midnight is 05:30:00, but the frame run on opening has already used a
    // fraction of a second, and the countdown drops fractions.
    EXPECT_EQ(panel.Status(), "Next Reward In:\n05:29:59");
    EXPECT_EQ(daily.nextRewardTimerText->color, (Color{1, 0.92156863f, 0.015686275f, 1}));
    // Gives the count-up time to finish, as the total shows its final value only then and clicks
    // are refused until then.
    world.RunSeconds(1.0);
    EXPECT_EQ(daily.totalCoinText->text, "100");
    EXPECT_EQ(panel.Claimable(), -1);
    // Neither the next day nor the one just claimed may pay again on the same date, so the coins
    // stay at 100.
    daily.OnDayButtonClicked(1);
    EXPECT_TRUE(world.Logged("Day 2 abhi claim nahi ho sakta!"));
    daily.OnDayButtonClicked(0);
    EXPECT_TRUE(world.Logged("Day 1 abhi claim nahi ho sakta!"));
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 100);
}

TEST_F(DailyRewardTest, AClaimOfADayThereIsNotPaysNothing) {
    world.SetClock(2026, 3, 10, 18, 30, 0);
    DailyRewardManager& daily = panel.Open();
    // One below the range, one past its end, and the largest int, for which working out a day
    // number by adding 1 would overflow. Both entry points must refuse them, as ClaimDay can be
    // called without a click.
    for (const int day : {-1, DailyRewardManager::kDays, std::numeric_limits<int>::max()}) {
        daily.ClaimDay(day);
        daily.OnDayButtonClicked(day);
    }
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 0);
    EXPECT_EQ(daily.currentStreak, 0);
    EXPECT_TRUE(world.Logged("DailyRewardManager: there is no day of index -1 to claim"));
    EXPECT_EQ(panel.Claimable(), 0);
}

TEST_F(DailyRewardTest, ThreeDaysInARowStoreTheirMarks) {
    world.SetClock(2026, 3, 10, 9);
    DailyRewardManager& daily = panel.Open();
    for (int day = 0; day < 3; ++day) {
        world.SetClock(2026, 3, 10 + day, 9);
        // Slightly more than one second, so that at least one refresh falls after the clock was
        // moved.
        world.RunSeconds(1.1);  // the once-a-second refresh notices the new day
        ASSERT_EQ(panel.Claimable(), day);
        daily.OnDayButtonClicked(day);
        world.RunSeconds(1.0);
    }
    EXPECT_EQ(world.prefs().GetString(keys::kClaimedDays), "1110000");
    EXPECT_EQ(world.prefs().GetInt(keys::kCurrentStreak), 3);
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 100 + 150 + 200);
    for (int day = 0; day < 3; ++day) {
        // Child 0 is the claimed mark, hidden when the panel was built, so an active one was
        // switched on by the claim.
        EXPECT_TRUE(
            daily.dayButtons[static_cast<std::size_t>(day)]->transform().GetChild(0)->gameObject().activeSelf());
    }
}

TEST_F(DailyRewardTest, AClickDuringTheCountUpIsRefused) {
    world.SetClock(2026, 3, 10, 9);
    DailyRewardManager& daily = panel.Open();
    // Adds 500 coins and starts the same count-up as a claim, which leaves the day itself still
    // unclaimed.
    daily.DebugAddCoins();
    world.Frames(2);
    ASSERT_TRUE(daily.isAnimating);
    daily.OnDayButtonClicked(0);
    EXPECT_TRUE(world.Logged("Animation in progress, please wait..."));
    // Still 500: a refused click must not pay the 100 of day 1, and the day is on offer again once
    // the count-up has ended.
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 500);
    world.RunSeconds(1.0);
    EXPECT_EQ(panel.Claimable(), 0);
    EXPECT_EQ(daily.totalCoinText->text, "500");
}

TEST_F(DailyRewardTest, LeavingDuringTheCountUpLetsClicksThroughLater) {
    world.SetClock(2026, 3, 10, 9);
    DailyRewardManager& daily = panel.Open();
    daily.DebugAddCoins();
    // Hiding the panel cuts the count-up short, so its normal end cannot clear the flag. If the
    // flag stayed set, later clicks would be refused; here the click pays and 500 + 100 gives 600.
    daily.gameObject().SetActive(false);
    daily.gameObject().SetActive(true);
    EXPECT_FALSE(daily.isAnimating);
    daily.OnDayButtonClicked(0);
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 600);
}

TEST_F(DailyRewardTest, MidnightWithThePanelOpenOpensTheNextDay) {
    world.SetClock(2026, 3, 10, 23, 59, 58);
    DailyRewardManager& daily = panel.Open();
    daily.OnDayButtonClicked(0);
    world.RunSeconds(1.0);
    // About 23:59:59 by now, with less than a second left, which the countdown shows as zero while
    // the day is still closed. Two seconds later the date has changed and index 1 opens.
    EXPECT_EQ(panel.Status(), "Next Reward In:\n00:00:00");
    world.RunSeconds(2.0);
    EXPECT_EQ(panel.Status(), "Claim Now!\nDay 2: +150 Coins");
    EXPECT_EQ(panel.Claimable(), 1);
}

// A panel built on one day and looked at on a later one, without a new menu: the
// day's reset rules hold as they do for a panel opened fresh that day.
TEST(DailyRewardLaterDay, ThePanelKeptOpenOrReopenedFollowsTheResetRules) {
    // The claim at 20:00 is only about four hours old just after midnight on the 11th, yet that
    // already counts as the next day. By the same time on the 12th it is about 28 hours old, and a
    // whole date has been missed.
    struct Case {
        int streak;
        const char* days;
        int laterDay;   // of March; the claim was on the 10th at 20:00
        bool reopened;  // closed that evening and opened again, else left open
        int claimable;
        const char* status;
        const char* log;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {7, "1111111", 11, false, 0, "Claim Now!\nDay 1: +100 Coins", "7 Days complete! Sab reset ho raha hai...", "a new cycle past midnight"},
        {7, "1111111", 11, true,  0, "Claim Now!\nDay 1: +100 Coins", "7 Days complete! Sab reset ho raha hai...", "a new cycle on reopening"},
        {3, "1110000", 11, false, 3, "Claim Now!\nDay 4: +250 Coins", "",                                         "the streak goes on"},
        {3, "1110000", 12, false, 0, "Claim Now!\nDay 1: +100 Coins", "Streak toot gaya! Reset ho raha hai...",    "a whole day missed while open"},
        {3, "1110000", 12, true,  0, "Claim Now!\nDay 1: +100 Coins", "Streak toot gaya! Reset ho raha hai...",    "a whole day missed, reopened"},
    };
    // clang-format on
    for (const Case& c : cases) {
        test::TestWorld w;
        w.SetClock(2026, 3, 10, 20);
        w.prefs().SetString(keys::kLastClaimDate, "2026-03-10 20:00:00");
        w.prefs().SetInt(keys::kCurrentStreak, c.streak);
        w.prefs().SetString(keys::kClaimedDays, c.days);
        DailyPanel p(w);
        DailyRewardManager& daily = p.Open();
        EXPECT_EQ(p.Claimable(), -1) << c.why;
        // Hidden before the clock moves, so the panel has to catch up with the new date when it is
        // shown again.
        if (c.reopened) daily.gameObject().SetActive(false);
        w.SetClock(2026, 3, c.laterDay, 0, 0, 5);
        // Long enough for the refresh of a panel left open to run once after the date change.
        w.RunSeconds(1.5);
        if (c.reopened) {
            daily.gameObject().SetActive(true);
            w.Frames(1);
        }
        EXPECT_EQ(p.Claimable(), c.claimable) << c.why;
        EXPECT_EQ(p.Status(), c.status) << c.why;
        if (*c.log) {
            EXPECT_TRUE(w.Logged(c.log)) << c.why;
        }
        // The same number serves for both checks: a reset puts streak and index at 0, and a streak
        // of 3 that goes on offers index 3.
        EXPECT_EQ(w.prefs().GetInt(keys::kCurrentStreak), c.claimable) << c.why;
        // A claim after a reset must store a single mark, which shows that the old ones were
        // wiped: left in place, "1110000" would still have three.
        if (c.claimable == 0) {
            daily.OnDayButtonClicked(0);
            EXPECT_EQ(w.prefs().GetString(keys::kClaimedDays), "1000000") << c.why;
        }
    }
}

TEST(DailyRewardReopen, AClaimSurvivesARestartOfTheGame) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sky_daily_" + std::to_string(::getpid()));
    // Starts from an empty store even if an earlier process with the same id left its directory
    // behind.
    std::filesystem::remove_all(dir);
    for (int run = 0; run < 2; ++run) {
        // The world ends with each pass, which stands for closing the game; only the files in the
        // directory carry over to the next pass.
        test::TestWorld world;
        auto opened = PreferencesStore::Open(dir, world.engine.log());
        ASSERT_TRUE(opened) << opened.error;
        // Has to come before the panel opens, or the panel would read the store the world came
        // with. Ownership of the store moves to the engine.
        world.engine.SetPrefs(std::move(opened.store));
        world.SetClock(2026, 3, 10 + run, 9);
        DailyPanel panel(world);
        DailyRewardManager& daily = panel.Open();
        // The first pass offers index 0 and the second index 1, which is possible only if the
        // first claim was read back. Their rewards, 100 and 150, make the 250 checked at the end.
        ASSERT_EQ(panel.Claimable(), run);
        daily.OnDayButtonClicked(run);
    }
    test::TestWorld world;
    auto opened = PreferencesStore::Open(dir, world.engine.log());
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.store->GetString(keys::kClaimedDays), "1100000");
    EXPECT_EQ(opened.store->GetInt(keys::kPoints), 250);
    EXPECT_EQ(opened.store->GetString(keys::kLastClaimDate), "2026-03-11 09:00:00");
    // Lets go of the store before its directory is deleted.
    opened.store.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(DailyRewardTest, TheDeveloperResetStartsOver) {
    world.SetClock(2026, 3, 10, 9);
    // Yesterday's claim with a streak of 3 would put index 3 on offer, so finding index 0
    // afterwards shows that the reset took effect on the open panel.
    Stored("2026-03-09 10:00:00", 3, "1110000");
    DailyRewardManager& daily = panel.Open();
    daily.DebugResetProgress();
    EXPECT_TRUE(world.Logged("Sab kuch reset ho gaya!"));
    EXPECT_EQ(panel.Claimable(), 0);
    EXPECT_EQ(world.prefs().GetString(keys::kClaimedDays), "0000000");
}

}  // namespace
}  // namespace sky
