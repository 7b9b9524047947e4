/*
 * Drives whole levels through the UI manager and checks what the player sees and what is stored:
 * unlocks, rewards, result panels, pauses and the ways out of a level. A typical test builds a
 * LevelTestWorld, sets preferences, connection or scenes, calls Start with a mode and a zero-based
 * level, and closes the instructions with Play. It then triggers a result with GameOver (1 for a
 * win, 0 for a loss) or presses a button's method, and lets time run. Panels, rewards and scene
 * loads may arrive later, so how long each test waits is part of what it checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include "LevelTestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Slider.h"
#include "game/flight/Parking.h"

namespace sky::test {
namespace {

using Keys = std::vector<std::pair<std::string, int>>;

// A world whose play and menu scenes exist, so leaving the level can be seen.
void RegisterScenes(LevelTestWorld& world) {
    // The builders are empty: the tests ask just for the active scene's name. A world that skips
    // this call has no scene to load, which the failed-load test relies on.
    world.engine.scenes().Register("MainMenu", 1, [](Engine&) {});
    world.engine.scenes().Register("GamePlay", 3, [](Engine&) {});
}

// One win per row, with stored progress before and after. The unlock keys hold the highest open
// level as a zero-based index, so in free flight winning level 1 with the key at 1 raises it to 2,
// while winning level 0 with the key at 3 leaves it alone. Modes differ at the end: free flight's
// key stays at 9 after its last level, while the storm and space keys go on to 10.
TEST(UnlockNextLevel, PerMode) {
    struct Case {
        const char* why;
        int mode;
        int level;
        Keys before;
        // Just the keys listed here are compared. A row that must prove a key was not raised has
        // to list it with its old value, as the replay row does with Mission1Done at 0.
        Keys after;
        bool nextHidden;
        bool toMenu;
    };
    const Case cases[] = {
        {"free flight: the highest level won unlocks the next and the first achievement",
         1,
         1,
         {{"UnLockLevels", 1}},
         {{"UnLockLevels", 2}, {"Mission1Done", 1}},
         false,
         false},
        {"free flight: replaying an old level unlocks nothing",
         1,
         0,
         {{"UnLockLevels", 3}},
         {{"UnLockLevels", 3}, {"Mission1Done", 0}},
         false,
         false},
        {"free flight: the city flag from level 6 on",
         1,
         5,
         {{"UnLockLevels", 5}},
         {{"UnLockLevels", 6}, {"UnlockAfterCompletionOfCityFlightMode", 1}},
         false,
         false},
        {"free flight: the last level returns to the menu",
         1,
         9,
         {{"UnLockLevels", 9}},
         {{"UnLockLevels", 9}},
         true,
         true},
        {"career: third level unlocked marks achievement 3",
         2,
         2,
         {{"UnLockLevelsMode2", 2}},
         {{"UnLockLevelsMode2", 3}, {"Mission3Done", 1}},
         false,
         false},
        {"career: from level 10 on the career flags",
         2,
         9,
         {{"UnLockLevelsMode2", 9}},
         {{"UnLockLevelsMode2", 10}, {"After15LevelsOfCareerMode", 2}, {"UnlockAfterCompletionOfCareerMode", 1}},
         false,
         false},
        {"career: level 29 unlocks the last and returns to the menu",
         2,
         28,
         {{"UnLockLevelsMode2", 28}},
         {{"UnLockLevelsMode2", 29}},
         false,
         true},
        {"career: the last level hides Next Level",
         2,
         29,
         {{"UnLockLevelsMode2", 29}},
         {{"UnLockLevelsMode2", 29}},
         true,
         false},
        {"thunderstorm: from level 6 both storm flags; career at 3 gives achievement 10",
         3,
         5,
         {{"UnLockLevelsMode3", 5}, {"UnLockLevelsMode2", 3}},
         {{"UnLockLevelsMode3", 6},
          {"UnlockAfterCompletionOfThounderStormMode", 1},
          {"UnlockAfterCompletionOfThunderstormMode", 1},
          {"Mission10Done", 1}},
         false,
         false},
        {"thunderstorm: the last level returns to the menu; career at 8 gives 15 and 16",
         3,
         9,
         {{"UnLockLevelsMode3", 9}, {"UnLockLevelsMode2", 8}},
         {{"UnLockLevelsMode3", 10}, {"Mission15Done", 1}, {"Mission16Done", 1}},
         false,
         true},
        {"thunderstorm: an old level unlocks nothing",
         3,
         2,
         {{"UnLockLevelsMode3", 4}},
         {{"UnLockLevelsMode3", 4}},
         false,
         false},
        {"open world: the highest rule", 4, 3, {{"UnLockLevelsMode4", 3}}, {{"UnLockLevelsMode4", 4}}, false, false},
        {"open world: the last level hides Next Level",
         4,
         29,
         {{"UnLockLevelsMode4", 29}},
         {{"UnLockLevelsMode4", 29}},
         true,
         false},
        {"space: every win marks achievement 13",
         5,
         0,
         {{"UnLockLevelsMode5", 2}},
         {{"UnLockLevelsMode5", 2}, {"Mission13Done", 1}},
         false,
         false},
        {"space: level 6 sets the space flag",
         5,
         5,
         {{"UnLockLevelsMode5", 5}},
         {{"UnLockLevelsMode5", 6}, {"UnlockAfterCompletionOfSpaceMode", 1}},
         false,
         false},
        {"space: the last level returns to the menu",
         5,
         9,
         {{"UnLockLevelsMode5", 9}},
         {{"UnLockLevelsMode5", 10}},
         false,
         true},
        {"private aircraft: every win below level 10 raises the key",
         6,
         2,
         {{"UnLockLevelsMode6", 7}},
         {{"UnLockLevelsMode6", 8}},
         false,
         false},
        {"private aircraft: the last level returns to the menu",
         6,
         9,
         {{"UnLockLevelsMode6", 9}},
         {{"UnLockLevelsMode6", 9}},
         false,
         true},
    };
    for (const Case& c : cases) {
        LevelTestWorld world;
        RegisterScenes(world);
        // Stored before Start, so the level begins with this progress already in place.
        for (const auto& [key, value] : c.before) world.prefs().SetInt(key, value);
        world.Start(c.mode, c.level);
        world.Play();
        world.gm->GameOver(1);
        // Read before any frame has run: the unlock and the hiding of the button happen inside
        // GameOver itself.
        EXPECT_EQ(!world.Shown("nextButton"), c.nextHidden) << c.why;
        // A return to the menu needs one frame to take effect. That is far sooner than leaving by
        // a button, which the tests below give 0.6 s behind the loading dialogue.
        world.Frames(1);
        EXPECT_EQ(world.engine.scenes().activeName() == "MainMenu", c.toMenu) << c.why;
        for (const auto& [key, value] : c.after) EXPECT_EQ(world.prefs().GetInt(key), value) << c.why << ": " << key;
    }
}

TEST(UnlockNextLevel, LogLines) {
    struct Case {
        int mode;
        int level;
        const char* line;
    };
    // The lines are matched as they stand, odd spelling included. No unlock keys are set here, so
    // the lines have to appear whatever progress is stored.
    const Case cases[] = {
        {1, 0, "Mode Number 1-----------------"}, {2, 9, "Career 10 Levels"}, {3, 5, "Thounder 5 Levels"}};
    for (const Case& c : cases) {
        LevelTestWorld world;
        world.Start(c.mode, c.level);
        world.gm->GameOver(1);
        EXPECT_TRUE(world.Logged(c.line)) << c.line;
    }
}

TEST(CoinCounter, CountValue) {
    struct Case {
        int from, to;
        float elapsed, duration;
        int shown;
    };
    // Elapsed time over duration gives the share of the way: 0.01 of 3 s towards 200 is 0.67,
    // shown as 0. The difference between INT_MIN and INT_MAX does not fit an int, so the count
    // needs a wider type. In the last row the true midpoint is half below INT_MAX; in single
    // precision it rounds up to 2^31, which has to be held at INT_MAX before the conversion to
    // int.
    const Case cases[] = {
        {0, 200, 0.0f, 3.0f, 0},
        {0, 200, 1.5f, 3.0f, 100},
        {0, 200, 3.0f, 3.0f, 200},
        {0, 200, 9.0f, 3.0f, 200},  // held at the end
        {0, 200, 0.01f, 3.0f, 0},   // cut toward zero, not rounded
        {1100, 1300, 1.0f, 2.0f, 1200},
        {10, 0, 1.0f, 2.0f, 5},
        {INT_MIN, INT_MAX, 3.0f, 3.0f, INT_MAX},
        {INT_MAX, INT_MIN, 3.0f, 3.0f, INT_MIN},  // the ends held
        {INT_MAX - 1, INT_MAX, 1.0f, 2.0f, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIManager::CountValue(c.from, c.to, c.elapsed, c.duration), c.shown)
            << c.from << ".." << c.to << " at " << c.elapsed;
    }
}

// The win pays in two steps: 100 at once inside GameOver (1000 to 1100), then a bonus of 200 once
// the panel is up (1300). The purse is stored in full before the counting begins; the texts catch
// up afterwards, first the reward and then the balance.
TEST(WinScreen, OnlinePaysTheBonusAndCountsUpOnRealTime) {
    LevelTestWorld world;
    world.prefs().SetInt(keys::kPoints, 1000);
    world.Start(1, 0);
    world.Play();
    world.gm->GameOver(1);
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 1100);
    world.RunSeconds(0.45);
    // An ASSERT, because without the panel the count never starts and the std::stoi below could
    // throw on a text that is not a number.
    ASSERT_TRUE(world.Shown("gameWinDialogue"));
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 1300);
    EXPECT_EQ(world.ui->GainedScore, 200);
    // The balance is shown without the bonus while the reward counts.
    EXPECT_EQ(world.ui->TotalScore->text, "1100");
    // Game time is frozen from here on, so a count driven by scaled time would stay where it is
    // and fail the checks below.
    world.engine.time().SetTimeScale(0.0f);
    world.RunSeconds(1.5);
    const int midway = std::stoi(world.ui->LevelEarnedScore->text);
    // Loose bounds: the count has to be under way but unfinished, without tying the test to the
    // exact moment it began.
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 200);
    world.RunSeconds(2.2);
    EXPECT_EQ(world.ui->LevelEarnedScore->text, "200");
    EXPECT_TRUE(world.ui->isCoinsCounterCompleted);
    world.RunSeconds(3.0);
    EXPECT_EQ(world.ui->TotalScore->text, "1300");
    EXPECT_TRUE(world.ui->IsCounterAnimationCompleted);
}

// A purse near the largest balance: the store holds the end of int and the
// count-up stops there instead of overflowing.
TEST(WinScreen, AFullPurseCountsUpToTheLargestBalance) {
    LevelTestWorld world;
    // The first 100 already passes the limit by 50, and the bonus of 200 then lands on a full
    // purse, so both payments have to saturate.
    world.prefs().SetInt(keys::kPoints, INT_MAX - 50);
    world.Start(1, 0);
    world.Play();
    world.gm->GameOver(1);
    // Long enough for the panel, the reward count and the balance count to run one after another.
    world.RunSeconds(10.0);
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), INT_MAX);
    EXPECT_EQ(world.ui->TotalScore->text, std::to_string(INT_MAX));
}

TEST(WinScreen, OfflineShowsThePlainPanelWithoutBonus) {
    LevelTestWorld world;
    world.SetOnline(false);
    world.Start(3, 0);
    world.Play();
    world.gm->GameOver(1);
    world.RunSeconds(0.25);
    EXPECT_TRUE(world.Shown("gameWinDialogue"));
    world.RunSeconds(5.0);
    // Just the 100 paid inside GameOver. The five seconds before this would reveal a bonus that
    // was merely late.
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 100);
    EXPECT_EQ(world.ui->GainedScore, 0);
    EXPECT_FALSE(world.ui->isCoinsCounterCompleted);
}

TEST(LoseScreen, ShownAfterTheDelayOnlineAndAtOnceOffline) {
    for (bool online : {true, false}) {
        LevelTestWorld world;
        world.SetOnline(online);
        world.Start(1, 0);
        world.Play();
        world.gm->GameOver(0);
        world.RunSeconds(0.25);
        // At a quarter of a second the two cases must differ: offline the panel is up, online it
        // is still waiting. By half a second both show it.
        EXPECT_EQ(world.Shown("gameOverDialogue"), !online) << online;
        world.RunSeconds(0.25);
        EXPECT_TRUE(world.Shown("gameOverDialogue")) << online;
    }
}

TEST(CrashReasons, NameSelectsTheText) {
    // The order of the rows matters, because they share one world: "Tree" expects the text left by
    // "Hurdles" and has to come right after it.
    const std::pair<const char*, const char*> cases[] = {
        {"ImPerfectTakeOff", "take-off"},
        {"Sea", "sea"},
        {"Ring", "ring"},
        {"TimeUp", "time"},
        {"CargoPlane", "cargo"},
        {"City", "city"},
        {"Mountain", "mountain"},
        {"Hurdles", "hurdles"},
        {"Tree", "hurdles"},  // an unknown name leaves the line as it was
    };
    LevelTestWorld world;
    world.Start(1, 0);
    for (const auto& [name, text] : cases) {
        world.ui->CrashInstructions(name);
        EXPECT_EQ(world.ui->crashText->text, text) << name;
    }
}

TEST(CheckpointCounter, CountsAgainstTheLevelsTotal) {
    struct Case {
        int mode;
        const char* shown;
    };
    // With three objectives, career (mode 2) counts to four while modes 1 and 4 count to three.
    const Case cases[] = {{1, "2 / 3"}, {2, "2 / 4"}, {4, "2 / 3"}};
    for (const Case& c : cases) {
        LevelTestWorld world;
        // Set before Start, so the level begins with these three objectives.
        world.objectives = 3;
        world.Start(c.mode, 0);
        world.ui->checkpointCounter = 2;
        world.ui->updateCheckPointCounter();
        EXPECT_EQ(world.ui->TotalcheckpointText->text, c.shown) << c.mode;
    }
}

TEST(LevelStartScreens, InstructionsOpenAndClosingStartsPlay) {
    LevelTestWorld world;
    world.Start(1, 4);
    EXPECT_TRUE(world.Shown("instructionDialogue"));
    EXPECT_TRUE(world.Shown("gamePlayDialogue"));
    EXPECT_FALSE(world.Shown("mainCamera"));
    // The label is one-based while the level is a zero-based index, so 4 reads as 5.
    EXPECT_EQ(world.ui->levelNo->text, "Level No: 5");
    world.Play();
    LevelTestWorld beyond;
    // The one-based number for INT_MAX is 2147483648, which an int cannot hold, so the addition
    // has to be done in a wider type. The checks after this one go back to the first world, whose
    // instructions Play has closed.
    beyond.Start(1, INT_MAX);
    EXPECT_EQ(beyond.ui->levelNo->text, "Level No: 2147483648");
    EXPECT_FALSE(world.Shown("instructionDialogue"));
    EXPECT_TRUE(world.Shown("mainCamera"));
    EXPECT_TRUE(world.gm->activePlayer->activeSelf());
    EXPECT_FALSE(world.timer->stop);
    EXPECT_FLOAT_EQ(world.timer->totalTime, 120.0f);
}

// A landing level's throttle preset reaches the slider the player drags when the
// instructions close; a level without one leaves the slider where it was.
TEST(LevelStartScreens, ALandingLevelPresetsTheThrottleWhenTheInstructionsClose) {
    enum class On { Nothing, Level, Objective };
    struct Case {
        const char* why;
        On on;
        float after;
    };
    const Case cases[] = {
        {"no parking", On::Nothing, 0.5f},
        {"on the level object, where the level builder puts it", On::Level, 0.2f},
        {"on the current objective", On::Objective, 0.2f},
    };
    for (const Case& c : cases) {
        LevelTestWorld world;
        // The preferences are set by hand and the level made with Build instead of Start, so that
        // the slider and the parking can be added before any frame runs.
        world.prefs().SetInt(keys::kMode, 1);
        world.prefs().SetInt(keys::kCurrentLevel, 4);
        world.Build();
        Slider* throttle = nullptr;
        world.engine.Construct([&] {
            throttle = &world.Create("slider").AddComponent<Slider>();
            throttle->SetValue(0.5f);
            // The UI manager is given the slider's game object, not the Slider itself.
            world.ui->throttleScrollbar = throttle->gameObject();
            if (c.on == On::Nothing) return;
            // Child 4 of the first container is the level chosen by kCurrentLevel above. The
            // parking goes on it or on its first objective, since both places have to be found.
            GameObject& level = world.containers[0]->transform().children()[4]->gameObject();
            GameObject& holder = c.on == On::Level ? level : level.transform().Find("objectives0")->gameObject();
            auto& parking = holder.AddComponent<Parking>();
            parking.uI = *world.ui;
            parking.throttleValue = 0.2f;
        });
        world.RunSeconds(3.5);
        // Waiting alone must not move the lever; the preset is applied by closing the
        // instructions, which the next call does.
        EXPECT_FLOAT_EQ(throttle->value(), 0.5f) << c.why;
        world.ui->CloseInstruction();
        EXPECT_FLOAT_EQ(throttle->value(), c.after) << c.why;
    }
}

TEST(Pause, Variants) {
    struct Case {
        const char* why;
        bool online;
        void (*act)(UIManager&);
        const char* panel;
        float scale;
    };
    const Case cases[] = {
        {"pause freezes", true, [](UIManager& u) { u.Pause(); }, "pauseDialogue", 0.0f},
        {"plane-sound pause freezes", true, [](UIManager& u) { u.ToggleGameState(false); }, "pauseDialogue", 0.0f},
        // Its panel comes 0.2 s late online, and then holds every clock as the others do.
        {"open world online freezes too", true, [](UIManager& u) { u.openWorldPause(); }, "openWorldPausepauseDialogue",
         0.0f},
        {"open world offline freezes", false, [](UIManager& u) { u.openWorldPause(); }, "openWorldPausepauseDialogue",
         0.0f},
        {"third-person pause never freezes", false,
         [](UIManager& u) {
             // The clock is stopped first so that the expected 1.0 proves something: TPPPause has
             // to set it running, not merely leave it alone.
             u.engine().time().SetTimeScale(0.0f);
             u.TPPPause();
         },
         "TPPpauseDialogue", 1.0f},
    };
    for (const Case& c : cases) {
        LevelTestWorld world;
        world.SetOnline(c.online);
        world.Start(1, 0);
        world.Play();
        c.act(*world.ui);
        // Outlasts the 0.2 s by which the online open-world panel is late. The wait has to pass on
        // real time, as the other pauses have already frozen game time.
        world.RunSeconds(0.3);
        EXPECT_TRUE(world.Shown(c.panel)) << c.why;
        EXPECT_FLOAT_EQ(world.engine.time().timeScale(), c.scale) << c.why;
    }
    LevelTestWorld world;
    world.Start(1, 0);
    world.Play();
    world.ui->Pause();
    // Pausing switches this object off and Resume has to switch it on again, along with the clock
    // and the panel.
    EXPECT_FALSE(world.ui->BMAudioSoure->activeSelf());
    world.ui->Resume();
    EXPECT_FALSE(world.Shown("pauseDialogue"));
    EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(world.ui->BMAudioSoure->activeSelf());
}

TEST(Leaving, NextLevelRestartAndMainMenu) {
    {
        LevelTestWorld world;
        RegisterScenes(world);
        world.Start(2, 5);
        world.Play();
        world.gm->GameOver(1);
        // The next level and the career filler flag are stored at the press, before the scene has
        // changed.
        world.ui->NextLevel();
        EXPECT_TRUE(world.Shown("loadingDialogue"));
        EXPECT_EQ(world.prefs().GetInt(keys::kFillerCareer), 1);
        EXPECT_EQ(world.prefs().GetInt(keys::kCurrentLevel), 6);
        world.Frames(1);
        EXPECT_EQ(world.engine.scenes().activeName(), "");  // loading in the background, the dialogue seen
        world.RunSeconds(0.6);
        EXPECT_EQ(world.engine.scenes().activeName(), "GamePlay");
    }
    {
        LevelTestWorld world;
        RegisterScenes(world);
        world.Start(5, 3);
        // Lowered first to show that Restart puts the volume back to full before the next scene
        // loads.
        world.engine.audio().SetMasterVolume(0.2f);
        world.ui->Pause();
        world.ui->Restart();
        EXPECT_FALSE(world.Shown("pauseDialogue"));
        EXPECT_TRUE(world.Shown("loadingDialogue"));
        EXPECT_FLOAT_EQ(world.engine.audio().masterVolume(), 1.0f);
        world.RunSeconds(0.6);
        EXPECT_EQ(world.engine.scenes().activeName(), "GamePlay");
        // Restarting keeps the level and leaves the filler flag unset, unlike moving on to the
        // next one.
        EXPECT_EQ(world.prefs().GetInt(keys::kCurrentLevel), 3);
        EXPECT_EQ(world.prefs().GetInt(keys::kFillerSpace), 0);
    }
    {
        LevelTestWorld world;
        RegisterScenes(world);
        world.Start(4, 0);
        // Called without Play, so leaving has to work while the instructions are still open.
        world.ui->MainMenu();
        EXPECT_TRUE(world.Shown("loadingDialogue"));
        world.RunSeconds(0.6);
        EXPECT_EQ(world.engine.scenes().activeName(), "MainMenu");
    }
}

// However the level was paused, leaving it hands a running clock to the next scene.
TEST(Leaving, EveryWayOutOfAPauseLeavesTheClockRunning) {
    struct Case {
        const char* why;
        bool online;
        void (*pause)(UIManager&);
        void (*leave)(UIManager&);
        const char* scene;
        // Next level is the one row that sets this to false: its clock runs again as soon as the
        // button is pressed, while the other ways out hold it at zero until the new scene is
        // active.
        bool frozenWhileLoading = true;  // nothing of the paused level runs behind the loading screen
    };
    auto pause = [](UIManager& u) { u.Pause(); };
    auto plainPause = [](UIManager& u) { u.ToggleGameState(false); };
    auto openWorld = [](UIManager& u) { u.openWorldPause(); };
    auto restart = [](UIManager& u) { u.Restart(); };
    auto menu = [](UIManager& u) { u.MainMenu(); };
    auto next = [](UIManager& u) { u.NextLevel(); };
    auto loading = [](UIManager& u) { u.Loading("MainMenu"); };
    // clang-format off
    const Case cases[] = {
        {"pause, restart",                 true,  pause,      restart, "GamePlay"},
        {"pause, main menu",               true,  pause,      menu,    "MainMenu"},
        {"pause, next level",              true,  pause,      next,    "GamePlay", false},
        {"plain pause, restart",           true,  plainPause, restart, "GamePlay"},
        {"offline open world, restart",    false, openWorld,  restart, "GamePlay"},
        {"offline open world, main menu",  false, openWorld,  menu,    "MainMenu"},
        {"pause, a panel's own scene load", true,  pause,      loading, "MainMenu"},
    };
    // clang-format on
    for (const Case& c : cases) {
        LevelTestWorld world;
        RegisterScenes(world);
        world.SetOnline(c.online);
        world.Start(1, 0);
        world.Play();
        c.pause(*world.ui);
        world.Frames(1);
        // An ASSERT, since a pause that did not freeze the clock would leave nothing for the rest
        // of the row to show. One frame is enough because the open-world rows are offline, where
        // the panel is not delayed.
        ASSERT_FLOAT_EQ(world.engine.time().timeScale(), 0.0f) << c.why;
        c.leave(*world.ui);
        world.Frames(1);
        EXPECT_EQ(world.engine.time().timeScale() == 0.0f, c.frozenWhileLoading) << c.why;
        // Counted in real time: with game time still at zero in most rows, a load waiting on
        // scaled seconds would never finish.
        world.RunSeconds(0.6);
        EXPECT_EQ(world.engine.scenes().activeName(), c.scene) << c.why;
        EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 1.0f) << c.why;
    }
}

// A scene that is not there: the error is logged and the player is back on the
// panel they pressed, the clock as it was, with nothing of the next level stored.
TEST(Leaving, ASceneThatCannotLoadReturnsThePlayerToThePanel) {
    struct Case {
        const char* why;
        void (*before)(UIManager&);
        void (*leave)(UIManager&);
        const char* panel;
        const char* error;
    };
    auto pause = [](UIManager& u) { u.Pause(); };
    auto win = [](UIManager& u) { u.gm->GameOver(1); };
    auto lose = [](UIManager& u) { u.gm->GameOver(0); };
    auto restart = [](UIManager& u) { u.Restart(); };
    auto menu = [](UIManager& u) { u.MainMenu(); };
    auto next = [](UIManager& u) { u.NextLevel(); };
    auto drawing = [](UIManager& u) { u.Loading("DrawingGame"); };
    // clang-format off
    const Case cases[] = {
        {"restart from the pause",   pause, restart, "pauseDialogue",    "LoadSceneAsync: no scene 'GamePlay'"},
        {"main menu from the pause", pause, menu,    "pauseDialogue",    "LoadSceneAsync: no scene 'MainMenu'"},
        {"next level from the win",  win,   next,    "gameWinDialogue",  "LoadSceneAsync: no scene 'GamePlay'"},
        {"main menu from the loss",  lose,  menu,    "gameOverDialogue", "LoadSceneAsync: no scene 'MainMenu'"},
        {"a panel's own load",       pause, drawing, "pauseDialogue",    "LoadSceneAsync: no scene 'DrawingGame'"},
    };
    // clang-format on
    for (const Case& c : cases) {
        LevelTestWorld world;    // no scenes registered
        world.SetOnline(false);  // the result panels show at once
        // Level 4 is not the last of its mode, so the win does not head for the menu by itself and
        // the failed load comes from the button alone.
        world.Start(1, 4);
        world.Play();
        c.before(*world.ui);
        world.RunSeconds(0.3);
        // Remembered rather than assumed, because a pause and a result panel need not leave the
        // clock at the same scale.
        const float scale = world.engine.time().timeScale();
        c.leave(*world.ui);
        // Time for the loading dialogue to appear, the load to fail and the old panel to come
        // back.
        world.RunSeconds(1.0);
        EXPECT_TRUE(world.Logged(c.error)) << c.why;
        EXPECT_TRUE(world.Shown(c.panel)) << c.why;
        EXPECT_FALSE(world.Shown("loadingDialogue")) << c.why;
        EXPECT_FLOAT_EQ(world.engine.time().timeScale(), scale) << c.why;
        // For the next-level row these two mean that the level and the filler flag are not left
        // advanced when the load fails; otherwise a later try would skip a level.
        EXPECT_EQ(world.prefs().GetInt(keys::kCurrentLevel), 4) << c.why;
        EXPECT_EQ(world.prefs().GetInt(keys::kFillerFlight), 0) << c.why;
    }
}

TEST(Notices, HideAfterThreeSeconds) {
    LevelTestWorld world;
    world.Start(1, 0);
    Ref<GameObject> notice = world.Create("unLockPanel");
    // Starts hidden, so that the first check proves UnLockPanel showed it.
    notice->SetActive(false);
    world.ui->unLockPanel = notice;
    world.ui->UnLockPanel();
    EXPECT_TRUE(notice->activeSelf());
    // Checked on both sides of the three seconds, at 2.9 and 3.1, to leave room for whole frames
    // around the exact moment.
    world.RunSeconds(2.9);
    EXPECT_TRUE(notice->activeSelf());
    world.RunSeconds(0.2);
    EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace sky::test
