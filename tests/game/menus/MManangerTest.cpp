/*
 * Puts a menu panel switcher and a pause panel into a simulated world and checks which panels are
 * active, what is stored and how many interstitials are requested. Build wires the switcher and
 * runs one frame, so the fixture's tests begin after the first-start logic has run. Afterwards
 * time moves only through RunSeconds, which lets a test stop and resume the loading wait by
 * changing the time scale.
 */
#include <gtest/gtest.h>

#include "game/core/PrefsKeys.h"
#include "game/menus/MMananger.h"
#include "game/menus/PauseGame.h"
#include "kits/ads/AdsManager.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

class MManangerTest : public ::testing::Test {
protected:
    // With false, Loading_Panel stays an empty reference, which selects the path where a step
    // changes panels without a wait.
    void Build(bool withLoadingPanel) {
        ads = &AdsManager::Install(world.engine);
        world.engine.Construct([&] {
            panels = &world.Create("MMananger").AddComponent<MMananger>();
            if (withLoadingPanel) panels->Loading_Panel = world.Create("Loading_Panel");
            panels->NameCreation_Panel = world.Create("NameCreation_Panel");
            panels->AgeSelection_Panel = world.Create("AgeSelection_Panel");
            panels->MainMenu_Panel = world.Create("MainMenu_Panel");
        });
        world.Frames(1);
    }
    test::TestWorld world;
    MMananger* panels = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(MManangerTest, TheFirstStartStoresTheFlagBeforeShowingTheNamePanel) {
    Build(true);
    EXPECT_EQ(world.prefs().GetInt(keys::kFirstTimeKey), 1);
    EXPECT_TRUE(panels->NameCreation_Panel->activeSelf());
    EXPECT_FALSE(panels->Loading_Panel->activeSelf());
    EXPECT_FALSE(panels->MainMenu_Panel->activeSelf());
    EXPECT_EQ(panels->allPanels.size(), 13u);
}

TEST_F(MManangerTest, APanelOutsideTheListLeavesAllHidden) {
    Build(true);
    GameObject& stranger = world.Create("Stranger");
    panels->ActivatePanel(stranger);
    for (const auto& panel : panels->allPanels) {
        // The list has 13 entries but Build assigns at most four panels, so empty references must
        // be skipped before they are dereferenced.
        if (panel) {
            EXPECT_FALSE(panel->activeSelf()) << panel->name();
        }
    }
}

TEST_F(MManangerTest, WithoutALoadingPanelAStepIsImmediate) {
    Build(false);
    panels->OnNameCreationNext();
    EXPECT_TRUE(panels->AgeSelection_Panel->activeSelf());
    EXPECT_EQ(ads->interstitialRequests, 1);
}

TEST_F(MManangerTest, APausePanelHoldsTheLoadingWait) {
    Build(true);
    panels->OnNameCreationNext();
    GameObject& pause = world.Create("PausePanel");
    pause.AddComponent<PauseGame>();
    EXPECT_EQ(world.engine.time().timeScale(), 0.0f);
    // At time scale 0 these ten seconds do not advance the wait, so neither the next panel nor the
    // interstitial may appear.
    world.RunSeconds(10.0);
    EXPECT_TRUE(panels->Loading_Panel->activeSelf());
    EXPECT_EQ(ads->interstitialRequests, 0);
    pause.SetActive(false);
    EXPECT_EQ(world.engine.time().timeScale(), 1.0f);
    world.RunSeconds(4.1);
    EXPECT_TRUE(panels->AgeSelection_Panel->activeSelf());
    EXPECT_EQ(ads->interstitialRequests, 1);
}

TEST(PauseGameTest, HidingThePanelRestoresNormalSpeedNotTheEarlierOne) {
    test::TestWorld world;
    // Starting from 0.5 tells a fixed reset to 1.0 apart from restoring the speed that was set
    // before the pause.
    world.engine.time().SetTimeScale(0.5f);
    GameObject& pause = world.Create("PausePanel");
    pause.AddComponent<PauseGame>();
    pause.SetActive(false);
    EXPECT_EQ(world.engine.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace sky
