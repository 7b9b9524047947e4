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
    world.RunSeconds(39.5);  // 40 s of flight; the briefing before did not count
    EXPECT_FALSE(world.open());
    world.RunSeconds(1.0);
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
    world.RunSeconds(15.5);
    EXPECT_EQ(world.adBreak->breaks, 1);
    world.adBreak->ClosePanel();
    EXPECT_FALSE(world.open());
    EXPECT_EQ(world.engine.time().timeScale(), 0.0f) << "closing leaves the player at the pause panel";
}

// The period is flight: a long briefing and a pause stand still for it.
TEST(AdBreakTest, TheBriefingAndPausesDoNotCountTowardsTheBreak) {
    test::TestWorld world;
    clips::RegisterStandardClips(world.engine.audio());
    ads_ui::InstallAdsService(world.engine);
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    world.prefs().SetInt(keys::kMode, 1);
    world.prefs().SetInt(keys::kCurrentLevel, 0);
    ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.RunSeconds(1.0);
    UIManager* ui = UIManager::instance.Get();
    auto* adBreak = world.engine.FindObjectOfType<AdBreak>();
    ASSERT_TRUE(ui && adBreak);
    world.RunSeconds(60.0);  // the briefing read slowly
    EXPECT_EQ(adBreak->breaks, 0);
    ui->CloseInstruction();
    if (GameManager* gm = GameManager::instance.Get(); gm && gm->LevelTimer) gm->LevelTimer->StartTimer(3600.0f);
    world.RunSeconds(20.0);
    ui->Pause();
    world.RunSeconds(60.0);
    ui->Resume();
    world.RunSeconds(19.0);
    EXPECT_EQ(adBreak->breaks, 0) << "39 s flown";
    world.RunSeconds(1.5);
    EXPECT_EQ(adBreak->breaks, 1);
}

// Esc on the break is NOT NOW: the level stays paused at the pause panel, the break
// closed; a second Esc then resumes as on any pause.
TEST(AdBreakTest, EscOnTheBreakIsNotNow) {
    AdBreakWorld world;
    ASSERT_NE(world.adBreak, nullptr);
    world.RunSeconds(40.5);
    ASSERT_TRUE(world.open());
    world.input().SetButton("Cancel", true);
    world.Frames(1);
    world.input().SetButton("Cancel", false);
    world.Frames(1);
    EXPECT_FALSE(world.open());
    EXPECT_EQ(world.engine.time().timeScale(), 0.0f) << "nothing flies under the closing panel";
    EXPECT_TRUE(world.ui->pauseDialogue->activeInHierarchy());
    world.RunSeconds(5.0);
    EXPECT_EQ(world.engine.time().timeScale(), 0.0f);
    world.input().SetButton("Cancel", true);
    world.Frames(1);
    world.input().SetButton("Cancel", false);
    world.Frames(1);
    EXPECT_EQ(world.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(world.ui->pauseDialogue->activeInHierarchy());
}

}  // namespace
}  // namespace sky
