/*
 * Exercises the main menu's showroom: browsing and buying planes, buying plans, and picking the
 * stored gun. The tests call the menu's methods directly, then compare the stored values with what
 * the widgets show. Points, ownership and the clicked plane live in the world's prefs, which
 * outlive a menu object, so a second Build acts as a later visit. Prices are simple multiples of
 * the index, which makes each expected balance easy to work out by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiBuilder.h"
#include "game/core/PrefsKeys.h"
#include "game/level/PlaneStats.h"
#include "game/menus/MainMenu.h"
#include "game/menus/checkallplane.h"
#include "game/menus/playButton.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A main menu with a showroom of 14 planes (plane i costs 100 * i) and three plans.
class MainMenuTest : public ::testing::Test {
protected:
    // Can be called again in the same test once the old menu is destroyed: it points menu at a new
    // object while the prefs keep their values. Objects are created inside Construct so that the
    // references are filled before the frame at the end runs the start-up logic.
    void Build() {
        world.engine.Construct([&] {
            GameObject& root = world.Create("MainMenu");
            menu = &root.AddComponent<MainMenu>();
            GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
            menu->talent = ui::MakeButton(world.engine, canvas, "talent", Layout::Stretch(), "TALENTS");
            menu->talent_promt_Title = ui::MakeElement(world.engine, canvas, "talent_promt_Title", Layout::Stretch());
            menu->buyButton = ui::MakeButton(world.engine, canvas, "buyButton", Layout::Stretch(), "BUY");
            menu->selectBtn = ui::MakeButton(world.engine, canvas, "selectBtn", Layout::Stretch(), "SELECT");
            menu->Left = ui::MakeButton(world.engine, canvas, "Left", Layout::Stretch(), "<");
            menu->Right = ui::MakeButton(world.engine, canvas, "Right", Layout::Stretch(), ">");
            menu->LockedImg = ui::MakeElement(world.engine, canvas, "LockedImg", Layout::Stretch());
            menu->unlockText = ui::MakeText(world.engine, canvas, "unlockText", Layout::Stretch(), "");
            menu->PlanePrice = ui::MakeText(world.engine, canvas, "PlanePrice", Layout::Stretch(), "");
            menu->notenoughmoneyPanel = ui::MakeElement(world.engine, canvas, "notenoughmoneyPanel", Layout::Stretch());
            menu->notenoughmoneyPanel->SetActive(false);
            GameObject& models = world.Create("Planes");
            for (int i = 0; i < 14; ++i) {
                GameObject& model = world.Create("planes" + std::to_string(i), &models.transform());
                auto& data = model.AddComponent<PlaneStats>();
                data.price = 100 * i;
                data.planeUnlockInstructions = "Buy plane " + std::to_string(i);
                // Plane 0 alone starts visible, matching the index the menu starts browsing from.
                model.SetActive(i == 0);
                menu->planes.push_back(model);
            }
            for (int k = 0; k < 3; ++k) {
                menu->planNumLock.push_back(ui::MakeElement(world.engine, canvas, "planNumLock", Layout::Stretch()));
                // Plans 1, 2 and 3 cost 250, 500 and 750, and plan k + 1 uses index k in both
                // lists.
                menu->HoursToBuyPlan.push_back(250 * (k + 1));
            }
        });
        world.Frames(1);
    }
    bool Shown(int plane) const { return menu->planes[static_cast<std::size_t>(plane)]->activeSelf(); }

    test::TestWorld world;
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, TheTalentsButtonOpensOnceALevelHasBeenPlayed) {
    struct Case {
        int currentLevel;
        bool open;
        const char* line;
    };
    const Case cases[] = {{0, false, "tALENT PROMT IS ACTIVE"},
                          {-3, false, "tALENT PROMT IS ACTIVE"},
                          {1, true, "tALENT PROMT IS FALSE"}};
    for (const Case& c : cases) {
        // A new world for each case keeps the stored level and the log lines of one case from
        // satisfying the checks of the next. The fixture's own world is not built here.
        test::TestWorld fresh;
        fresh.prefs().SetInt(keys::kCurrentLevel, c.currentLevel);
        MainMenu* m = nullptr;
        fresh.engine.Construct([&] {
            m = &fresh.Create("MainMenu").AddComponent<MainMenu>();
            GameObject& canvas = ui::MakeCanvas(fresh.engine, "Canvas");
            m->talent = ui::MakeButton(fresh.engine, canvas, "talent", Layout::Stretch(), "");
            m->talent_promt_Title = ui::MakeElement(fresh.engine, canvas, "prompt", Layout::Stretch());
        });
        // No frame has run yet, so the button and the prompt must already be set when Construct
        // returns. Levels 0 and -3 both count as not played; 1 is the lowest level that opens the
        // button.
        EXPECT_EQ(m->talent->interactable, c.open) << c.currentLevel;
        EXPECT_EQ(m->talent_promt_Title->activeSelf(), !c.open) << c.currentLevel;
        EXPECT_TRUE(fresh.Logged("current level " + std::to_string(c.currentLevel)));
        EXPECT_TRUE(fresh.Logged(c.line));
    }
}

TEST_F(MainMenuTest, AFreshStoreOwnsPlaneZeroFromTheFirstFrame) {
    Build();
    // Nothing was stored beforehand, so this 1 was written by the menu itself during its first
    // frame.
    EXPECT_EQ(world.prefs().GetInt(keys::Plane(0)), 1);
    EXPECT_TRUE(menu->planes[0]->GetComponent<PlaneStats>()->isActive);
    EXPECT_FALSE(menu->Left->interactable);
    EXPECT_TRUE(menu->Right->interactable);
    EXPECT_EQ(MainMenu::Instance.Get(), menu);
}

TEST_F(MainMenuTest, BuyingWithExactlyThePriceOwnsThePlaneForGood) {
    Build();
    // Three steps from plane 0 lead to plane 3, whose price is 100 * 3 = 300.
    menu->RightSwipe();
    menu->RightSwipe();
    menu->RightSwipe();
    ASSERT_EQ(menu->planeCount, 3);
    EXPECT_FALSE(menu->selectBtn->interactable);
    world.prefs().SetInt(keys::kPoints, 300);
    menu->BuyPlane();
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 0);
    EXPECT_EQ(world.prefs().GetInt(keys::Plane(3)), 1);
    // Buying plane 3 completes mission 6. Mission 2 must not even have a key, which shows that the
    // purchase did not write to it.
    EXPECT_EQ(world.prefs().GetInt(keys::MissionDone(6)), 1);
    EXPECT_FALSE(world.prefs().HasKey(keys::MissionDone(2)));
    world.Frames(1);
    // Going to plane 2 and back makes the menu work out the state of plane 3 again, so the checks
    // below see stored ownership and not leftovers of the purchase.
    menu->LeftSwipe();
    menu->RightSwipe();
    EXPECT_TRUE(menu->selectBtn->interactable);
    EXPECT_FALSE(menu->LockedImg->activeSelf());
    menu->BuyPlane();  // owned: no second charge
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 0);
}

TEST_F(MainMenuTest, OneCoinShortShowsTheNoticeForTwoSecondsAndChangesNothing) {
    Build();
    menu->RightSwipe();
    menu->RightSwipe();
    // Plane 2 costs 200, so 199 is the largest balance that must still be refused.
    world.prefs().SetInt(keys::kPoints, 199);
    menu->BuyPlane();
    EXPECT_TRUE(menu->notenoughmoneyPanel->activeSelf());
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 199);
    // HasKey is stricter than comparing with 0: a refused purchase may not write the ownership key
    // at all.
    EXPECT_FALSE(world.prefs().HasKey(keys::Plane(2)));
    // Just over the two seconds of the notice, so that rounding of frame times cannot leave it
    // visible.
    world.RunSeconds(2.1);
    EXPECT_FALSE(menu->notenoughmoneyPanel->activeSelf());
}

TEST_F(MainMenuTest, ATapShowsThePlaneAndPicksTheGunOfTheFirstTenOnly) {
    Build();
    world.prefs().SetInt(keys::kOneTime, 1);  // keep the first-tap unlock out of this case
    struct Case {
        int tapped;
        int clickedPlane;
    };
    // The order matters because the cases share one store. Tap 12 shows its plane but leaves the 4
    // written by the tap before it, while 9 is the highest index that is still stored. The final 0
    // shows that the lowest index overwrites an earlier choice too.
    const Case cases[] = {{4, 4}, {12, 4}, {9, 9}, {0, 0}};
    for (const Case& c : cases) {
        menu->onPlaneClick(c.tapped);
        EXPECT_TRUE(Shown(c.tapped));
        EXPECT_EQ(world.prefs().GetInt(keys::kClickedPlane), c.clickedPlane) << "tap " << c.tapped;
    }
    // Plane 5 has not been bought, so the buy button appears with the price 100 * 5 = 500.
    menu->onPlaneClick(5);
    EXPECT_TRUE(menu->buyButton->gameObject().activeSelf());
    EXPECT_EQ(menu->PlanePrice->text, "Price 500 HOURS");
}

TEST_F(MainMenuTest, TheFirstTapOfAnInstallationOwnsEveryPlane) {
    Build();
    // Unlike the previous case, kOneTime is not set beforehand, so this tap triggers the unlock
    // for the whole showroom and not just for plane 7.
    menu->onPlaneClick(7);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(world.prefs().GetInt(keys::Plane(i)), 1) << i;
    EXPECT_EQ(world.prefs().GetInt(keys::kOneTime), 1);
    EXPECT_FALSE(menu->buyButton->gameObject().activeSelf());
    EXPECT_TRUE(world.Logged("Unlock All Plane Ho Gye-------------"));
}

TEST_F(MainMenuTest, TheCheckObjectOwnsEveryPlaneWhenItStarts) {
    Build();
    GameObject& check = world.Create("checkallplane");
    check.AddComponent<checkallplane>();
    // The component does its work when it starts, so a frame has to pass before the store is read.
    // Index 13 is the last plane of the showroom.
    world.Frames(1);
    EXPECT_EQ(world.prefs().GetInt(keys::Plane(13)), 1);
}

TEST_F(MainMenuTest, APlanIsPaidOnceAndStaysUnlockedNextVisit) {
    Build();
    world.prefs().SetInt(keys::kPoints, 600);
    menu->BuyPlan2();
    // Plan 2 sits at index 1 and costs 500, so 600 becomes 100. The repeated call below must leave
    // that 100 alone because the plan is already unlocked.
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 100);
    EXPECT_FALSE(menu->planNumLock[1]->activeSelf());
    menu->BuyPlan2();
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 100);
    menu->BuyPlan1();  // 250: too few coins, nothing happens
    EXPECT_TRUE(menu->planNumLock[0]->activeSelf());
    menu->BuyPlan9();  // no such plan here
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 100);

    // The frame after Destroy lets the old menu go before Build creates its successor. Only the
    // prefs carry the purchase across, so plan 2 opens unlocked while plan 3 is locked again.
    world.engine.Destroy(menu->gameObject());
    world.Frames(1);
    Build();
    EXPECT_FALSE(menu->planNumLock[1]->activeSelf());
    EXPECT_TRUE(menu->planNumLock[2]->activeSelf());
}

TEST_F(MainMenuTest, TheWeaponHangarShowsThePlaneOfTheStoredGun) {
    Build();
    GameObject& hangar = world.Create("Hangar");
    auto& play = hangar.AddComponent<playButton>();
    world.prefs().SetInt(keys::kClickedPlane, 2);
    play.SelectedGunPick();
    for (int i = 0; i < 14; ++i) EXPECT_EQ(Shown(i), i == 2) << i;
    // 14 is one past the last plane: no model matches it, so the showroom ends up empty and does
    // not keep showing plane 2.
    world.prefs().SetInt(keys::kClickedPlane, 14);
    play.SelectedGunPick();
    for (int i = 0; i < 14; ++i) EXPECT_FALSE(Shown(i)) << i;
    play.MainManuPlaybtn();
    // The default of -1 separates a stored 0 from a missing key.
    EXPECT_EQ(world.prefs().GetInt(keys::kClickedPlane, -1), 0);
}

}  // namespace
}  // namespace sky
