/*
 * Drives a panel that offers six items in turn, one per showing, after a wait of 40 seconds of
 * game time. Open builds the items, a coin gift for each, the button that claims it and a failure
 * panel; tests then run the clock and ask Shown and PannelShown what is on screen. The position in
 * the cycle is kept in the preferences, so a test picks its first item by writing the index before
 * Open.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/PrefsKeys.h"
#include "game/rewards/CoinGift.h"
#include "game/rewards/PannelTimerManager.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

class TimedPanelTest : public ::testing::Test {
protected:
    PannelTimerManager& Open() {
        world.engine.Construct([&] {
            GameObject& root = world.Create("PannelTimerManager");
            timed = &root.AddComponent<PannelTimerManager>();
            GameObject& pannel = world.Create("Pannel");
            gift = &pannel.AddComponent<CoinGift>();
            timed->Pannel = pannel;
            // The slots, the names and the gifts share one order, which is also the stored index:
            // 0 is Wing and pays 10, 5 is Pet and pays 60.
            Ref<GameObject>* slots[] = {&timed->Wing,        &timed->Spring, &timed->ColorSpark,
                                        &timed->ColorBottle, &timed->Skin,   &timed->Pet};
            const char* names[] = {"Wing", "Spring", "ColorSpark", "ColorBottle", "Skin", "Pet"};
            for (int i = 0; i < PannelTimerManager::kItems; ++i) {
                *slots[i] = world.Create(names[i], &pannel.transform());
                timed->functions.push_back(Bind(*gift, "Give", 10 * (i + 1)));
            }
            GameObject& ad = world.Create("Ad", &pannel.transform());
            timed->Ad = ad.AddComponent<Button>();
            fail = &world.Create("notenoughmoneyPanel");
            // The failure panel starts switched off, because an active one holds the timed panel
            // back.
            fail->SetActive(false);
            timed->FailPannel = {*fail};
        });
        world.Frames(1);
        return *timed;
    }
    // Gives the name of the first item switched on, or an empty string. It reads the item's own
    // switch, not the panel's, so whether the panel is open has to be asked through PannelShown.
    std::string Shown() const {
        for (const Ref<GameObject>& item : timed->trackObjects) {
            if (item->activeSelf()) return item->name();
        }
        return "";
    }
    bool PannelShown() const { return timed->Pannel->activeSelf(); }

    test::TestWorld world;
    PannelTimerManager* timed = nullptr;
    CoinGift* gift = nullptr;
    GameObject* fail = nullptr;
};

TEST_F(TimedPanelTest, AStoredPositionOutsideTheCycleLoadsAsTheFirst) {
    // clang-format off
    const struct { int stored; int loaded; } cases[] = {{7, 0}, {-1, 0}, {6, 0}, {5, 5}, {0, 0}};
    // clang-format on
    for (const auto& c : cases) {
        // A fresh world per case keeps preferences and log apart, so the logged index cannot come
        // from an earlier case.
        test::TestWorld w;
        w.prefs().SetInt(keys::kPannelTimer_TrackIndex, c.stored);
        GameObject& o = w.Create("T");
        auto& t = o.AddComponent<PannelTimerManager>();
        t.LoadTrackIndex();
        EXPECT_EQ(t.trackIndex, c.loaded) << c.stored;
        EXPECT_TRUE(w.Logged("Loaded TrackIndex: " + std::to_string(c.loaded)));
    }
}

TEST_F(TimedPanelTest, AfterThePetComesTheWing) {
    world.prefs().SetInt(keys::kPannelTimer_TrackIndex, 5);
    Open();
    // The checks at 39.5 and 40.5 seconds close in on the 40-second wait from both sides.
    world.RunSeconds(39.5);
    EXPECT_FALSE(PannelShown());
    world.RunSeconds(1.0);
    ASSERT_TRUE(PannelShown());
    EXPECT_EQ(Shown(), "Pet");
    timed->ClosePannel();
    // Closing moves the cycle on: 5 + 1 passes the last item and wraps to 0, which is saved for
    // the next showing.
    world.Frames(2);
    EXPECT_EQ(world.prefs().GetInt(keys::kPannelTimer_TrackIndex), 0);
    EXPECT_TRUE(world.Logged("Saved TrackIndex: 0"));
    world.RunSeconds(40.5);
    EXPECT_EQ(Shown(), "Wing");
}

TEST_F(TimedPanelTest, TwoPressesInOneShowingRunTheActionOnce) {
    Open();
    timed->Ad->Click();  // nothing on offer yet
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 0);
    world.RunSeconds(40.5);
    timed->Ad->Click();
    timed->Ad->Click();
    // One gift of the first item is 10; a second run of the action would have made it 20.
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 10);
    EXPECT_TRUE(world.Logged("Gift: +10 coins, Total now: 10"));
}

TEST_F(TimedPanelTest, AFailurePanelCutsTheShowingShortAndTheSameItemComesBack) {
    world.prefs().SetInt(keys::kPannelTimer_TrackIndex, 2);
    Open();
    world.RunSeconds(40.5);
    ASSERT_EQ(Shown(), "ColorSpark");
    fail->SetActive(true);
    world.Frames(2);
    EXPECT_FALSE(PannelShown());
    world.RunSeconds(60.0);
    EXPECT_FALSE(PannelShown());  // held back while the failure panel shows
    fail->SetActive(false);
    // The wait starts afresh once the failure panel is gone; the 60 seconds held back do not count
    // towards it.
    world.RunSeconds(39.5);
    EXPECT_FALSE(PannelShown());
    world.RunSeconds(1.0);
    EXPECT_TRUE(PannelShown());
    EXPECT_EQ(Shown(), "ColorSpark");
    EXPECT_EQ(world.prefs().GetInt(keys::kPannelTimer_TrackIndex), 2);
}

TEST_F(TimedPanelTest, AStoppedGameClockHoldsThePanelBack) {
    Open();
    world.engine.time().SetTimeScale(0.0f);
    // This is longer than the 40-second wait, but with the time scale at 0 no game time passes.
    world.RunSeconds(60.0);
    EXPECT_FALSE(PannelShown());
    world.engine.time().SetTimeScale(1.0f);
    world.RunSeconds(40.5);
    EXPECT_TRUE(PannelShown());
}

}  // namespace
}  // namespace sky
