#include <gtest/gtest.h>

#include "engine/audio/StandardClips.h"
#include "game/ads/AdBreak.h"
#include "game/core/PrefsKeys.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "kits/ads/AdsManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ads/AdPlacements.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A free-flight level of the real play scene with the ads service, its
// instructions closed and the aircraft held still so it never ends the level.
struct AdBreakWorld : test::TestWorld {
    AdBreak* adBreak = nullptr;
    UIManager* ui = nullptr;

    AdBreakWorld() {
        clips::RegisterStandardClips(engine.audio());
        ads_ui::InstallAdsService(engine);
        engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
        prefs().SetInt(keys::kMode, 1);
        prefs().SetInt(keys::kCurrentLevel, 0);
        if (!engine.scenes().LoadScene("GamePlay")) return;
        RunSeconds(1.0);
        ui = UIManager::instance.Get();
        adBreak = engine.FindObjectOfType<AdBreak>();
        if (ui) ui->CloseInstruction();
        Frames(2);
        // A clock long enough for the breaks this test waits for.
        if (GameManager* gm = GameManager::instance.Get(); gm && gm->LevelTimer) gm->LevelTimer->StartTimer(3600.0f);
    }
    bool open() const { return adBreak->AdPanel && adBreak->AdPanel->activeInHierarchy(); }
};

TEST(AdBreakTest, OpensEveryFortySecondsOfFlightPausingTheLevelAndWatchingResumes) {
    AdBreakWorld world;
    ASSERT_NE(world.adBreak, nullptr);
    ASSERT_TRUE(world.adBreak->InvokeHere);
    world.RunSeconds(37.5);  // the period runs from the level's start, briefing included
    EXPECT_FALSE(world.open());
    world.RunSeconds(2.0);
    ASSERT_TRUE(world.open());
    EXPECT_EQ(world.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(world.ui->pauseDialogue->activeInHierarchy()) << "paused as the pause button pauses";
    world.RunSeconds(60.0);  // a paused game has no more breaks
    EXPECT_EQ(world.adBreak->breaks, 1);
    world.adBreak->WatchAd();
    EXPECT_FALSE(world.open());
    AdsManager* ads = AdsManager::Of(world.engine);
    EXPECT_EQ(ads->showing, "interstitial");
    EXPECT_EQ(world.engine.time().timeScale(), 0.0f) << "nothing flies under the ad";
    world.RunSeconds(ads->interstitialCloseSeconds + 0.2);
    ads->CloseFullScreen();
    EXPECT_EQ(world.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(world.ui->pauseDialogue->activeInHierarchy());
}

TEST(AdBreakTest, ClearNeverOpensAndADisabledBreakRestartsItsPeriodWhenEnabled) {
    AdBreakWorld world;
    ASSERT_NE(world.adBreak, nullptr);
    world.adBreak->SetEnabled(false);
    world.adBreak->InvokeHere = false;
    world.adBreak->SetEnabled(true);
    world.RunSeconds(41.0);
    EXPECT_EQ(world.adBreak->breaks, 0);

    world.adBreak->InvokeHere = true;
    world.adBreak->SetEnabled(false);
    world.adBreak->SetEnabled(true);
    world.RunSeconds(25.0);
    world.adBreak->SetEnabled(false);
    world.adBreak->SetEnabled(true);
    world.RunSeconds(25.0);  // 50 s since the first enabling, 25 s since the last
    EXPECT_EQ(world.adBreak->breaks, 0);
    world.RunSeconds(16.0);
    EXPECT_EQ(world.adBreak->breaks, 1);
    world.adBreak->ClosePanel();
    EXPECT_FALSE(world.open());
    EXPECT_EQ(world.engine.time().timeScale(), 0.0f) << "closing leaves the player at the pause panel";
}

}  // namespace
}  // namespace sky
