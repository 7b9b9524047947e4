/*
 * Follows rewards from a watched video to whoever is paid: a weapon power panel, the purse, or the
 * coins of a won level. The ads service has to be installed and have a video loaded before one is
 * asked for, so the fixture waits for that and Watch waits for the next load. A separate fixture
 * covers aircraft offers, which are decided when their object is switched on and are remembered by
 * a flag in the preferences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/StandardClips.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "game/core/PrefsKeys.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "game/rewards/RewardedVideo.h"
#include "game/rewards/rewardedPlane.h"
#include "kits/ads/AdsManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ads/AdPlacements.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// Stands in for the weapon power panel: the purposes it is paid for.
class PowerPanelProbe : public Component {
    SKY_COMPONENT(PowerPanelProbe)
public:
    static void Reflect(ClassBuilder<PowerPanelProbe>& c) {
        c.Action("WatchAdRewardCalls", &PowerPanelProbe::WatchAdRewardCalls);
    }
    std::vector<int> calls;
    void WatchAdRewardCalls(int k) { calls.push_back(k); }
    // Gives up the registration with the panel, so a later reward finds no receiver instead of a
    // destroyed one.
    void OnDestroy() override { RewardedVideo::ClearPowerVideoReceiver(*this); }
};

class RewardedVideoTest : public ::testing::Test {
protected:
    RewardedVideoTest() {
        ads_ui::InstallAdsService(world.engine);
        world.RunSeconds(2.0);  // the first rewarded video loads
    }

    PowerPanelProbe& Panel(const std::string& name) {
        auto& panel = world.Create(name).AddComponent<PowerPanelProbe>();
        // Registering replaces the panel registered before, so the last one made gets the rewards.
        RewardedVideo::SetPowerVideoReceiver(panel);
        return panel;
    }
    // Starts a video for `purpose` and watches it to its end, closing it.
    void Watch(RewardedVideo& video, int purpose) {
        video.ShowRewardedVideo(purpose);
        AdsManager* ads = AdsManager::Of(world.engine);
        // Runs a little past the end of the video, because the reward is paid when it has played
        // through, before it is closed.
        world.RunSeconds(ads->rewardedSeconds + 0.2);
        ads->CloseFullScreen();
        // The next video must be loaded before Watch is called again, or the following purpose
        // would find none ready.
        world.RunSeconds(ads->loadSeconds + 0.2);
    }

    test::TestWorld world;
};

TEST_F(RewardedVideoTest, EachPowerPurposeCreditsOneVideoToItsStatThroughThePanel) {
    auto& video = world.Create("RewardedVideo").AddComponent<RewardedVideo>();
    PowerPanelProbe& panel = Panel("PowersUpgrade");
    // clang-format off
    const struct { int purpose; std::vector<int> credited; const char* why; } cases[] = {
        {0, {0}, "accuracy"},
        {1, {1}, "damage"},
        {2, {2}, "range: exactly one video"},
        {3, {3}, "magazine"},
        {7, {},  "no such purpose: nothing"},
        {-1, {}, "no such purpose: nothing"},
    };
    // clang-format on
    for (const auto& c : cases) {
        panel.calls.clear();
        Watch(video, c.purpose);
        EXPECT_EQ(panel.calls, c.credited) << c.why;
        // The log keeps lines from earlier cases, but a purpose occurs once in the table, so its
        // line can only come from its own video.
        EXPECT_EQ(world.Logged("Index " + std::to_string(c.purpose)), !c.credited.empty()) << c.why;
    }
}

TEST_F(RewardedVideoTest, TheRewardGoesToTheLastGiverAndTheLastPanelAndAGonePanelGetsNothing) {
    auto& first = world.Create("First").AddComponent<RewardedVideo>();
    auto& second = world.Create("Second").AddComponent<RewardedVideo>();
    PowerPanelProbe& old = Panel("OldPanel");
    PowerPanelProbe& current = Panel("NewPanel");
    // The first giver carries other purposes, before and during the video, so a reward read from
    // it would credit 1 or 0 instead of 3.
    first.Index = 1;
    second.ShowRewardedVideo(3);
    first.Index = 0;  // read when the reward arrives, on the giver that asked last
    world.RunSeconds(AdsManager::Of(world.engine)->rewardedSeconds + 0.2);
    EXPECT_TRUE(old.calls.empty());
    EXPECT_EQ(current.calls, std::vector<int>{3});

    AdsManager::Of(world.engine)->CloseFullScreen();
    world.RunSeconds(1.5);
    // The older panel is still alive at this point, which makes it possible to see that the
    // registration does not fall back to it.
    world.engine.Destroy(current.gameObject());
    world.Frames(1);
    EXPECT_FALSE(RewardedVideo::PowerVideoReceiver(world.engine).target);
    Watch(second, 2);
    EXPECT_TRUE(old.calls.empty()) << "a cleared registration is not handed back to an older panel";
    EXPECT_TRUE(world.Logged("RewardedVideo: no weapon power panel to credit"));
}

TEST_F(RewardedVideoTest, WithNoVideoReadyNothingIsPaid) {
    auto& video = world.Create("RewardedVideo").AddComponent<RewardedVideo>();
    PowerPanelProbe& panel = Panel("PowersUpgrade");
    AdsManager::Of(world.engine)->InjectNoRewarded(true);
    // Watch still runs for the full length of a video, so a reward that came late would be seen
    // too.
    Watch(video, 2);
    EXPECT_TRUE(world.Logged("Rewarded ad is not ready yet."));
    EXPECT_TRUE(panel.calls.empty());
}

TEST_F(RewardedVideoTest, DoublePointsRewardAddsAThousandAndSaves) {
    auto& video = world.Create("RewardedVideo").AddComponent<RewardedVideo>();
    world.prefs().SetInt(keys::kPoints, 5);
    video.DoublePointsReward();
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 1005);
}

// The real level-complete screen: its x2 COINS button after a won level.
TEST(DoubleCoinsTest, AfterAWinOf200TheCoinLineReads400AndTheBalanceGainsAnother200Once) {
    test::TestWorld world;
    clips::RegisterStandardClips(world.engine.audio());
    AdsManager& ads = ads_ui::InstallAdsService(world.engine);
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    world.prefs().SetInt(keys::kMode, 1);
    world.prefs().SetInt(keys::kCurrentLevel, 0);
    ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.RunSeconds(1.0);
    UIManager* ui = UIManager::instance.Get();
    ASSERT_NE(ui, nullptr);
    ui->CloseInstruction();
    world.Frames(2);
    GameManager::instance->DelayGameOver();
    world.RunSeconds(8.0);  // the win screen and its count-up
    ASSERT_EQ(ui->GainedScore, 200);
    // Read after the count-up, so the difference below is what the button adds and not the level's
    // own 200.
    const int balance = world.prefs().GetInt(keys::kPoints);
    GameObject* button = world.engine.Find("canvas/gameWinDialogue/DoubleCoins");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Button>()->Click();
    // The click starts a video; the coins are doubled when it has played through.
    EXPECT_EQ(ads.showing, "rewarded");
    world.RunSeconds(ads.rewardedSeconds + 0.2);
    EXPECT_EQ(ui->LevelEarnedScore->text, "400");
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), balance + 200);
    EXPECT_EQ(world.engine.Find("canvas/gameWinDialogue/DoubleCoins"), nullptr) << "a level's coins double once";
}

class RewardedPlaneTest : public ::testing::Test {
protected:
    RewardedPlaneTest() {
        object = &world.Create("rewardedPlane");
        // Switched off before the component is added, so nothing is offered until Enable switches
        // the object on with mode and level already stored.
        object->SetActive(false);
        plane = &object->AddComponent<rewardedPlane>();
        plane->bg = world.Create("bg");
        plane->bg->SetActive(false);
        for (int i = 0; i < 6; ++i) {
            GameObject& panel = world.Create("panels" + std::to_string(i));
            panel.SetActive(false);
            plane->panels.push_back(panel);
        }
    }
    void Enable(int mode, int level) {
        world.prefs().SetInt(keys::kMode, mode);
        world.prefs().SetInt(keys::kCurrentLevel, level);
        // The offer is looked up on the change from off to on, so the object goes off first, and
        // the panel of an earlier call is closed so that Shown reports this one alone.
        object->SetActive(false);
        plane->ClosePresentation();
        object->SetActive(true);
    }
    // Gives the index of the first open panel, or -1 when none is open.
    int Shown() const {
        for (std::size_t i = 0; i < plane->panels.size(); ++i) {
            if (plane->panels[i]->activeSelf()) return static_cast<int>(i);
        }
        return -1;
    }

    test::TestWorld world;
    GameObject* object = nullptr;
    rewardedPlane* plane = nullptr;
};

TEST_F(RewardedPlaneTest, EachCareerOfferGivesItsAircraftOnceWithItsPanelAndTheBackdrop) {
    for (const rewardedPlane::Offer& offer : rewardedPlane::Offers()) {
        world.prefs().SetInt(keys::kSelectedPlane, 0);
        Enable(2, offer.level);
        EXPECT_EQ(Shown(), offer.panel) << offer.flag;
        EXPECT_TRUE(plane->bg->activeSelf()) << offer.flag;
        EXPECT_EQ(world.prefs().GetInt(keys::kSelectedPlane), offer.plane) << offer.flag;
        EXPECT_EQ(world.prefs().GetInt(offer.flag), 1) << offer.flag;
        // The aircraft is put back to 0, so a second gift of the same offer would show as a
        // change.
        world.prefs().SetInt(keys::kSelectedPlane, 0);
        Enable(2, offer.level);
        EXPECT_EQ(Shown(), -1) << offer.flag << ": once only";
        EXPECT_FALSE(plane->bg->activeSelf()) << offer.flag;
        EXPECT_EQ(world.prefs().GetInt(keys::kSelectedPlane), 0) << offer.flag;
    }
}

TEST_F(RewardedPlaneTest, NothingIsOfferedOutsideCareerOrAwayFromTheOfferLevels) {
    // clang-format off
    const struct { int mode; int level; const char* why; } cases[] = {
        {1, 1, "free flight at the first offer's level"},
        {3, 5, "thunderstorm"},
        {4, 8, "open world"},
        {6, 1, "private aircraft"},
        {2, 0, "career, no offer after the first level"},
        {2, 2, "career, between offers"},
    };
    // clang-format on
    for (const auto& c : cases) {
        Enable(c.mode, c.level);
        EXPECT_EQ(Shown(), -1) << c.why;
        EXPECT_FALSE(plane->bg->activeSelf()) << c.why;
        EXPECT_EQ(world.prefs().GetInt(keys::kCP), 0) << c.why;
    }
}

}  // namespace
}  // namespace sky
