/*
 * Checks the weapon upgrade panel: buying levels with coins, earning them with videos, the texts
 * and bars that show them, and the arrows that change aircraft. PowersWorld builds a panel with
 * two aircraft on top of a test world, and the prefs hold the state: coins, levels, video counts
 * and the chosen aircraft. A test normally stores its starting values, calls Build, clicks a
 * button and compares both the prefs and what the panel shows. Values written to the prefs after
 * Build show up only once a click or Refresh makes the panel read them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/UiBuilder.h"
#include "game/core/PrefsKeys.h"
#include "game/progression/GunIndexNum.h"
#include "game/progression/PowersUpgradeScript.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// Indices of the upgrade kinds, with range at 2. The same number selects the button, the texts and
// the argument of PurchasePower and WatchAdRewardCalls, so the order must match in all of them.
constexpr int kAcc = 0, kDamage = 1, kMagzine = 3;

// A weapon panel for two aircraft, wired as the hangar wires it. Aircraft 0's
// accuracy costs 100, 200, 300, 400; damage has a bar base of 0.5.
struct PowersWorld : test::TestWorld {
    // Both components belong to the engine. These pointers, like the two button lists below, are
    // empty until Build has run.
    PowersUpgradeScript* script = nullptr;
    GunIndexNum* arrows = nullptr;
    std::vector<Button*> coin, video;

    void Build(bool active = true) {
        engine.Construct([&] {
            GameObject& canvas = ui::MakeCanvas(engine, "Canvas");
            GameObject& panel = ui::MakeElement(engine, canvas, "Panel", Layout::Stretch());
            script = &panel.AddComponent<PowersUpgradeScript>();
            for (int n = 0; n < 2; ++n) {
                // The second float is the damage bar's base, the 0.5 that the bar test starts
                // from. Both aircraft get the same bases and prices, so a difference on the panel
                // can come only from their stored levels.
                WeaponsPowerUpgrade w{"gun" + std::to_string(n), n, 0.1f, 0.5f, 0.2f, 0.3f};
                // Indexed by the stored level: level 0 pays entry 0, and level 3 pays entry 3,
                // which is 400. Four prices mean four level-ups, so stored levels run from 0 to 4
                // and are shown as LEVEL 1 to LEVEL 5.
                w.AccupgradePrice = {100, 200, 300, 400};
                w.DamageupgradePrice = {150, 250, 350, 450};
                w.RangeupgradePrice = {110, 210, 310, 410};
                w.MagzineupgradePrice = {120, 220, 320, 420};
                script->weaponsPowerUpgrades.push_back(w);
            }
            // Videos needed for the next level, indexed by the current one: three at level 0, then
            // two.
            script->watchVidMax = {3, 2, 2, 2};
            Ref<Image>* bars[] = {&script->accStat, &script->damageStat, &script->rangeStat, &script->magzineStat};
            Ref<Button>* coins[] = {&script->powerUpAcc, &script->powerUpDamage, &script->powerUpRange,
                                    &script->powerUpMagzine};
            Ref<Button>* videos[] = {&script->watchVidAcc, &script->watchVidDamage, &script->watchVidUpRange,
                                     &script->watchVidUpMagzine};
            for (int k = 0; k < 4; ++k) {
                *bars[k] = ui::MakeImage(engine, panel, "Bar" + std::to_string(k), Layout::Stretch(), "");
                // The handler is bound by method name with k as its argument, so a click on Coin1
                // calls PurchasePower(1). The script must therefore exist before the buttons do.
                coin.push_back(&ui::MakeButton(engine, panel, "Coin" + std::to_string(k), Layout::Stretch(), "BUY",
                                               {Bind(*script, "PurchasePower", k)}));
                video.push_back(&ui::MakeButton(engine, panel, "Video" + std::to_string(k), Layout::Stretch(), "VIDEO",
                                                {Bind(*script, "WatchAdRewardCalls", k)}));
                *coins[k] = coin.back();
                *videos[k] = video.back();
                // These four lists are filled in the same pass as the buttons, which keeps entry k
                // of each with upgrade kind k.
                script->levelNum.push_back(ui::MakeText(engine, panel, "Level", Layout::Stretch(), ""));
                script->watchVidTimes.push_back(ui::MakeText(engine, panel, "Videos", Layout::Stretch(), ""));
                script->powerUpPrices.push_back(ui::MakeText(engine, panel, "Price", Layout::Stretch(), ""));
                script->powerUpgraded.push_back(&ui::MakeElement(engine, panel, "Upgraded", Layout::Stretch()));
                // Hidden at the start, like the notice and the confetti below, so a test that
                // finds one active knows the script showed it.
                script->powerUpgraded.back()->SetActive(false);
            }
            GameObject& notice = ui::MakeElement(engine, panel, "NotEnough", Layout::Stretch());
            notice.SetActive(false);
            script->notEnoughCoins2 = notice;
            GameObject& confetti = ui::MakeElement(engine, panel, "Confetti", Layout::Stretch());
            confetti.SetActive(false);
            script->confetti.push_back(confetti);
            arrows = &panel.AddComponent<GunIndexNum>();
            // Links the arrows to the panel whose texts must follow when the aircraft changes.
            arrows->panel = script;
            panel.SetActive(active);
        });
        Frames(1);
    }
    // The component type is written as sky::Text because this method's own name hides it inside
    // the struct.
    std::string Text(const std::vector<Ref<sky::Text>>& texts, int k) {
        return texts[static_cast<std::size_t>(k)]->text;
    }
    int Points() { return prefs().GetInt(keys::kPoints, 0); }
};

// The shown level is the stored one plus 1, so an aircraft with nothing stored reads LEVEL 1. The
// prices are the first entries of the four tables, and 0/3 comes from the first entry of
// watchVidMax.
TEST(PowersUpgradeScript, ANewAircraftShowsLevelOneTheFirstPricesAndNoVideos) {
    PowersWorld w;
    w.Build();
    const char* prices[] = {"100", "150", "110", "120"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(w.Text(w.script->levelNum, k), "LEVEL 1");
        EXPECT_EQ(w.Text(w.script->powerUpPrices, k), prices[k]);
        EXPECT_EQ(w.Text(w.script->watchVidTimes, k), "0/3");
        EXPECT_TRUE(w.coin[k]->interactable && w.coin[k]->gameObject().activeSelf());
    }
    EXPECT_EQ(PowersUpgradeScript::Of(w.engine).Get(), w.script);
}

// The comparison includes equality: 100 coins buy the level for 100 and leave 0, while 99 buy
// nothing and stay 99.
TEST(PowersUpgradeScript, ACoinPurchaseNeedsTheWholePrice) {
    struct Case {
        int coins;
        int level;  // accuracy level after the purchase
        int left;
        bool notice;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {100, 1, 0,  false, "exactly the price buys it and leaves nothing"},
        {99,  0, 99, true,  "one coin short shows the notice and keeps the coins"},
        {250, 1, 150, false, "more than the price keeps the change"},
    };
    // clang-format on
    for (const Case& c : cases) {
        PowersWorld w;
        w.prefs().SetInt(keys::kPoints, c.coins);
        w.Build();
        w.coin[kAcc]->Click();
        EXPECT_EQ(w.prefs().GetInt(keys::GunAcc(0), 0), c.level) << c.why;
        EXPECT_EQ(w.Points(), c.left) << c.why;
        EXPECT_EQ(w.script->notEnoughCoins2->activeSelf(), c.notice) << c.why;
        // The confetti and the notice exclude each other, so one flag in the table settles both.
        EXPECT_EQ(w.script->confetti[0]->activeSelf(), !c.notice) << c.why;
        EXPECT_EQ(w.Text(w.script->levelNum, kAcc), c.notice ? "LEVEL 1" : "LEVEL 2") << c.why;
    }
}

TEST(PowersUpgradeScript, TheFourthLevelUpHidesBothButtonsAndEmptiesTheVideoText) {
    PowersWorld w;
    // Stored level 3 is the last one that can still be raised, and the 400 coins pay exactly its
    // price.
    w.prefs().SetInt(keys::GunAcc(0), 3);
    w.prefs().SetInt(keys::kPoints, 400);
    w.Build();
    EXPECT_EQ(w.Text(w.script->powerUpPrices, kAcc), "400");
    w.coin[kAcc]->Click();
    EXPECT_EQ(w.prefs().GetInt(keys::GunAcc(0), 0), 4);
    EXPECT_EQ(w.Text(w.script->levelNum, kAcc), "LEVEL 5");
    EXPECT_EQ(w.Text(w.script->watchVidTimes, kAcc), "");
    EXPECT_EQ(w.Text(w.script->powerUpPrices, kAcc), "400");  // left as it was
    for (Button* b : {w.coin[kAcc], w.video[kAcc]}) {
        EXPECT_FALSE(b->interactable);
        EXPECT_FALSE(b->gameObject().activeSelf());
    }
    // Nothing further raises it, by coins or by videos.
    w.prefs().SetInt(keys::kPoints, 10000);
    // Called directly, since the buttons are hidden by now. The limit must hold inside the two
    // methods, and 10000 coins make sure that a lack of money is not what stops the purchase.
    w.script->PurchasePower(kAcc);
    w.script->WatchAdRewardCalls(kAcc);
    EXPECT_EQ(w.prefs().GetInt(keys::GunAcc(0), 0), 4);
    EXPECT_EQ(w.Points(), 10000);
}

// Three videos at level 0 raise accuracy to 1 and set the count back to 0. The text then reads
// 0/2, as the need comes from the next entry of watchVidMax.
TEST(PowersUpgradeScript, ARunOfVideosRaisesTheLevelAndACoinPurchaseResetsTheCount) {
    PowersWorld w;
    w.Build();
    w.video[kAcc]->Click();
    w.video[kAcc]->Click();
    EXPECT_EQ(w.Text(w.script->watchVidTimes, kAcc), "2/3");
    EXPECT_EQ(w.prefs().GetInt(keys::GunAcc(0), 0), 0);
    w.video[kAcc]->Click();
    EXPECT_EQ(w.prefs().GetInt(keys::GunAcc(0), 0), 1);
    EXPECT_EQ(w.Text(w.script->watchVidTimes, kAcc), "0/2");  // the next level's need
    EXPECT_TRUE(w.script->powerUpgraded[kAcc]->activeSelf());

    // Two videos toward damage, then coins: the count starts again.
    w.prefs().SetInt(keys::kPoints, 150);
    w.video[kDamage]->Click();
    w.video[kDamage]->Click();
    EXPECT_EQ(w.prefs().GetInt(keys::GunDamageVid(0), 0), 2);
    // The 150 coins pay exactly the first damage price. The two videos already watched are given
    // up and not carried to the next level, where they would have met the need of two at once.
    w.coin[kDamage]->Click();
    EXPECT_EQ(w.prefs().GetInt(keys::GunDamage(0), 0), 1);
    EXPECT_EQ(w.prefs().GetInt(keys::GunDamageVid(0), 0), 0);
    EXPECT_EQ(w.Text(w.script->watchVidTimes, kDamage), "0/2");
}

// Two levels lift the bar from 0.5 to 0.6, so a level is worth 0.05. They cost 150 + 250 = 400 of
// the 1000 coins.
TEST(PowersUpgradeScript, BarsStayBasePlusAStepPerLevelAcrossARebuild) {
    PowersWorld w;
    w.prefs().SetInt(keys::kPoints, 1000);
    w.Build();
    EXPECT_FLOAT_EQ(w.script->damageStat->fillAmount(), 0.5f);
    w.coin[kDamage]->Click();
    w.coin[kDamage]->Click();
    // Compared with a tolerance, because adding steps in floating point need not give exactly 0.6.
    EXPECT_NEAR(w.script->damageStat->fillAmount(), 0.6f, 1e-5f);
    // The menu built again reads the stored levels over the same bases.
    PowersWorld again;
    // The second world has its own prefs, so only the stored level is carried over. The bar must
    // be worked out from it: neither the bar's old value nor the coins come along.
    again.prefs().SetInt(keys::GunDamage(0), w.prefs().GetInt(keys::GunDamage(0), 0));
    again.Build();
    EXPECT_NEAR(again.script->damageStat->fillAmount(), 0.6f, 1e-5f);
    // Another aircraft's levels never mix in.
    again.prefs().SetInt(keys::kClickedPlane, 1);
    // Changing the chosen aircraft in the prefs does not redraw the panel, so it is told to read
    // them again. Aircraft 1 has no damage level and falls back to the bare base.
    again.script->Refresh();
    EXPECT_FLOAT_EQ(again.script->damageStat->fillAmount(), 0.5f);
    EXPECT_EQ(again.Text(again.script->levelNum, kDamage), "LEVEL 1");
}

TEST(PowersUpgradeScript, ReachingAccuracyOneAndMagazineTwoMarksTheirChallenges) {
    PowersWorld w;
    w.prefs().SetInt(keys::kPoints, 100000);
    w.Build();
    w.coin[kMagzine]->Click();
    // The first magazine purchase reaches stored level 1, which is not enough. The second reaches
    // 2 and marks challenge 14. For challenge 7, accuracy level 1 is enough.
    EXPECT_EQ(w.prefs().GetInt(keys::MissionDone(14), 0), 0);
    EXPECT_TRUE(w.Logged("Now Weapon Magzine0"));
    w.coin[kMagzine]->Click();
    EXPECT_EQ(w.prefs().GetInt(keys::MissionDone(14), 0), 1);
    EXPECT_EQ(w.prefs().GetInt(keys::MissionDone(7), 0), 0);
    w.coin[kAcc]->Click();
    EXPECT_EQ(w.prefs().GetInt(keys::MissionDone(7), 0), 1);
    // A claimed challenge stays claimed by later level-ups past it.
    w.prefs().SetInt(keys::MissionDone(7), 2);
    w.coin[kAcc]->Click();
    EXPECT_EQ(w.prefs().GetInt(keys::MissionDone(7), 0), 2);
}

TEST(PowersUpgradeScript, TheArrowsStayWithinTheAircraftThatHaveGuns) {
    PowersWorld w;
    // Gives the second aircraft a level of its own, so LEVEL 3 appearing after the step proves
    // that the panel was redrawn for aircraft 1.
    w.prefs().SetInt(keys::GunAcc(1), 2);
    w.Build();
    EXPECT_FALSE(w.arrows->previous);  // not wired in this panel: the arrows still step
    w.arrows->PrevGunPrefs();
    // Already at the first aircraft, so the step back stays at 0. The default of -1 shows that the
    // index was really stored and is not just missing.
    EXPECT_EQ(w.prefs().GetInt(keys::kClickedPlane, -1), 0);
    w.arrows->NextGunPrefs();
    EXPECT_EQ(w.prefs().GetInt(keys::kClickedPlane, -1), 1);
    EXPECT_EQ(w.prefs().GetInt(keys::kCoins, 0), 2000000);
    EXPECT_EQ(w.Text(w.script->levelNum, kAcc), "LEVEL 3");
    // With two aircraft 1 is the last index, so a further step leaves it there.
    w.arrows->NextGunPrefs();
    EXPECT_EQ(w.prefs().GetInt(keys::kClickedPlane, -1), 1);
}

// Stored values a damaged or edited save may hold: the arrows and the video
// count stop at the int limits instead of overflowing (the sanitizer build
// checks the arithmetic).
TEST(PowersUpgradeScript, ExtremeStoredValuesNeverOverflow) {
    struct Case {
        const char* reason;
        int clicked;
        bool next;
        int clickedAfter;
    };
    const Case cases[] = {
        {"next from INT_MAX", INT_MAX, true, 1},
        {"previous from INT_MAX", INT_MAX, false, 1},
        {"previous from INT_MIN", INT_MIN, false, 0},
        {"next from INT_MIN", INT_MIN, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        PowersWorld w;
        w.prefs().SetInt(keys::kClickedPlane, c.clicked);
        // Build runs with the extreme index already stored, so the panel has to cope with an
        // aircraft out of range before an arrow is pressed.
        w.Build();
        if (c.next) {
            w.arrows->NextGunPrefs();
        } else {
            w.arrows->PrevGunPrefs();
        }
        EXPECT_EQ(w.prefs().GetInt(keys::kClickedPlane, -1), c.clickedAfter);
    }
    PowersWorld w;
    // One more video would overflow a plain count + 1. The count is far beyond the three needed,
    // yet one click gives a single level and sets the count to 0, with nothing left over for
    // further levels.
    w.prefs().SetInt(keys::GunAccVid(0), INT_MAX);
    w.Build();
    w.video[kAcc]->Click();
    EXPECT_EQ(w.prefs().GetInt(keys::GunAcc(0), -1), 1);
    EXPECT_EQ(w.prefs().GetInt(keys::GunAccVid(0), -1), 0);
}

}  // namespace
}  // namespace sky
