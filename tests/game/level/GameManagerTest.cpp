/*
 * Runs the level controller through a whole level: choosing mode, container, plane, sky and music,
 * handing out objectives, typing the instructions, and ending or respawning. The two table tests
 * call static functions and need no world. The others use LevelTestWorld, where preferences and
 * the objective count must be set before Start, since the set-up reads them. Many checks come in
 * pairs just before and just after a delay. The flag callGameOverOnce is true until the game over
 * has run, so finding it false means that the level has ended.
 */
#include <gtest/gtest.h>

#include "LevelTestWorld.h"

namespace sky::test {
namespace {

// The rows pin single career levels to a plane index, and -1 leaves the player's own choice in
// force, as on level 1 and again from level 25 on.
TEST(CareerTables, ForcedPlanes) {
    struct Case {
        int level;
        int plane;  // -1: the chosen plane
    };
    const Case cases[] = {
        {0, 1},  {1, -1}, {2, 4},  {6, 5},  {9, 6},   {12, 7},  {16, 8},
        {19, 9}, {22, 8}, {23, 8}, {24, 8}, {25, -1}, {29, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(GameManager::CareerPlaneFor(c.level), c.plane) << "level " << c.level;
}

TEST(CareerTables, FinishCutscenes) {
    struct Case {
        int level;
        bool landing;
        bool landingList;
        int index;
    };
    const Case cases[] = {
        {5, true, true, 0},    {7, true, true, 0},    {17, true, true, 2},    {24, true, true, 2},
        {3, true, true, -1},    // a landing flag on a level outside the landing table shows nothing
        {5, false, false, -1},  // a landing index without the flag is in no other row
        {1, false, false, 2},  {28, false, false, 2}, {0, false, false, 0},   {27, false, false, 0},
        {2, false, false, 1},  {25, false, false, 1}, {29, false, false, -1}, {30, true, false, -1},
    };
    for (const Case& c : cases) {
        const auto choice = GameManager::CareerCutsceneFor(c.level, c.landing);
        EXPECT_EQ(choice.index, c.index) << "level " << c.level;
        // With an index of -1 there is no cutscene to show, so which list it would come from is
        // not compared.
        if (choice.index >= 0) {
            EXPECT_EQ(choice.landing, c.landingList) << "level " << c.level;
        }
    }
}

// The two waits end at 0.12 s and about 0.37 s, just past the steps at 0.1 and 0.3, so the mode is
// known while startInitDone is still false in between.
TEST(GameManagerStart, SetsUpAfterATenthAndStartsAfterThreeTenths) {
    LevelTestWorld world;
    world.prefs().SetInt(keys::kMode, 3);
    world.Build();
    world.Frames(1);
    EXPECT_EQ(world.gm->modeNumber, 0);
    world.RunSeconds(0.12);
    EXPECT_EQ(world.gm->modeNumber, 3);
    EXPECT_TRUE(world.containers[2]->activeSelf());
    EXPECT_FALSE(world.gm->startInitDone);
    world.RunSeconds(0.25);
    EXPECT_TRUE(world.gm->startInitDone);
    // The screens started after the controller: the level's total is already known.
    EXPECT_EQ(world.ui->TotalcheckpointText->text, "0 / 2");
}

TEST(GameManagerStart, ContainerPerMode) {
    struct Case {
        int mode;
        int container;  // index of the container switched on
        const char* gameMode;
    };
    const Case cases[] = {
        {1, 0, "FlightMode"},
        {2, 1, "CareerMode"},
        {3, 2, "ThunderStorm"},
        {4, 3, "OpenWorld"},
        {5, 4, "SpaceMode"},
        {6, 5, "Billinare Mode"},
        {0, 1, "CareerMode"},  // a mode the menus never write plays as
                               // career
        {9, 1, "CareerMode"},
    };
    for (const Case& c : cases) {
        LevelTestWorld world;
        world.Start(c.mode, 3);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(world.containers[static_cast<std::size_t>(i)]->activeSelf(), i == c.container)
                << "mode " << c.mode << " container " << i;
        }
        EXPECT_EQ(world.prefs().GetString(keys::kGameMode), c.gameMode) << "mode " << c.mode;
        ASSERT_TRUE(world.gm->currentLevelObject) << "mode " << c.mode;
        // Levels are counted from 0 while the objects are named from 1, so level 3 is "Level4".
        EXPECT_EQ(world.gm->currentLevelObject->name(), "Level4") << "mode " << c.mode;
    }
}

// Level index 1 of free flight borrows the second level of the storm container, and the stored
// mode name, the sky and the rain change along with it.
TEST(GameManagerStart, FreeFlightLevelTwoFliesInTheStorm) {
    LevelTestWorld world;
    world.Start(1, 1);
    EXPECT_EQ(world.gm->currentLevelObject.Get(), &world.containers[2]->transform().GetChild(1)->gameObject());
    EXPECT_EQ(world.prefs().GetString(keys::kGameMode), "ThunderStorm");
    EXPECT_EQ(world.Sky().name, "sky1");
    EXPECT_FLOAT_EQ(world.Sky().exposure, 0.61f);
    EXPECT_TRUE(world.Shown("rainEffect"));
    EXPECT_TRUE(world.gm->currentLevelObject->activeInHierarchy());
}

TEST(GameManagerStart, SkyByModeAndTimeOfDay) {
    struct Case {
        int mode;
        int ifMode;
        const char* sky;
    };
    const Case cases[] = {
        {1, 1, "sky2"}, {1, 2, "sky4"}, {1, 0, "sky4"}, {3, 0, "sky1"},
        {5, 1, "sky3"}, {2, 1, "sky2"}, {2, 2, "sky4"}, {2, 0, ""},  // career keeps its own sky otherwise
    };
    for (const Case& c : cases) {
        LevelTestWorld world;
        world.prefs().SetInt(keys::kIfMode, c.ifMode);
        world.Start(c.mode, 0);
        EXPECT_EQ(world.Sky().name, c.sky) << "mode " << c.mode << " IfMode " << c.ifMode;
    }
    LevelTestWorld neither;
    // Starts without a stored time of day, which takes the branch that only leaves this line in
    // the log.
    neither.Start(1, 0);
    EXPECT_TRUE(neither.Logged("Else-----------------------"));
}

// Plane 0 is chosen, but career level 2 forces plane 4 and writes it back to the preferences, so
// it remains selected afterwards. Level 3 forces nothing and keeps plane 7.
TEST(GameManagerStart, CareerForcesItsPlaneAndKeepsItSelected) {
    LevelTestWorld world;
    world.Start(2, 2, 0);
    EXPECT_EQ(world.gm->selectedPlane, 4);
    EXPECT_EQ(world.gm->activePlayer.Get(), world.gm->Planes[4].Get());
    EXPECT_EQ(world.prefs().GetInt(keys::kSelectedPlane), 4);
    // Placed at the career level's start.
    EXPECT_EQ(world.gm->activePlayer->transform().position(), Vec3(2.0f, 2.0f, 2.0f));
    LevelTestWorld free;
    free.Start(2, 3, 7);
    EXPECT_EQ(free.gm->selectedPlane, 7);
}

// The pilot on foot becomes the active player in place of a plane, and both the arrow and the main
// camera are absent from this start.
TEST(GameManagerStart, OpenWorldStartsOnFootWithoutMovingTheArrow) {
    LevelTestWorld world;
    world.Start(4, 0);
    EXPECT_EQ(world.gm->activePlayer.Get(), world.gm->PlayerPilotObject.Get());
    EXPECT_TRUE(world.gm->PlayerPilotObject->activeSelf());
    EXPECT_FALSE(world.gm->myArrow);
    EXPECT_FALSE(world.Shown("MainCamera"));
    EXPECT_EQ(world.gm->activePlayer->transform().position(), Vec3(4.0f, 2.0f, 0.0f));
}

TEST(GameManagerStart, MusicChoiceReplacesTheLevelsMusic) {
    struct Case {
        int audioBG;
        const char* clip;
    };
    // 7 matches no piece of music and falls back to the classic one, just as 0 does.
    const Case cases[] = {{0, "music_classic"}, {2, "music_party"}, {3, "music_favourite"}, {7, "music_classic"}};
    for (const Case& c : cases) {
        LevelTestWorld world;
        world.prefs().SetInt(keys::kAudioBG, c.audioBG);
        world.Start(1, 0);
        EXPECT_TRUE(world.gm->AudioManagerObject->activeSelf());
        EXPECT_EQ(world.gm->audioManager->backgroundMusic->clip, c.clip) << c.audioBG;
    }
}

// With three objectives, the first is handed out by the start, two updates move on to the second
// and third, and one more finds the list used up and starts the two-second wait for the win.
TEST(GameManagerObjectives, HandsOutOneAtATimeThenWinsTwoSecondsLater) {
    LevelTestWorld world;
    world.objectives = 3;
    world.Start(5, 0);
    auto& objectives = world.gm->levelStats->objectives;
    EXPECT_TRUE(objectives[0]->activeSelf());
    EXPECT_EQ(world.gm->objectiveCount, 1);
    // Without the ring's permission nothing moves on.
    world.gm->UpdateObjective();
    EXPECT_EQ(world.gm->objectiveCount, 1);
    for (int i = 1; i < 3; ++i) {
        // Granted again before each update, because a call without it changes nothing, as the
        // check above shows.
        world.gm->CheckObjOnce = true;
        world.gm->UpdateObjective();
        EXPECT_FALSE(objectives[static_cast<std::size_t>(i - 1)]->activeSelf());
        EXPECT_TRUE(objectives[static_cast<std::size_t>(i)]->activeSelf());
        EXPECT_EQ(world.gm->ActiveObj.Get(), objectives[static_cast<std::size_t>(i)].Get());
    }
    world.gm->CheckObjOnce = true;
    world.gm->UpdateObjective();
    world.RunSeconds(1.9);
    EXPECT_TRUE(world.gm->callGameOverOnce);
    world.RunSeconds(0.2);
    EXPECT_FALSE(world.gm->callGameOverOnce);
}

TEST(GameManagerObjectives, EmptyListIsWonTwoSecondsAfterTheStart) {
    LevelTestWorld world;
    world.objectives = 0;
    world.Start(6, 0);
    world.RunSeconds(2.5);
    EXPECT_FALSE(world.gm->callGameOverOnce);
    // The win has been called by now; the extra half second lets it get as far as unlocking the
    // next level in the preferences.
    world.RunSeconds(0.5);
    EXPECT_EQ(world.prefs().GetInt(keys::kUnLockLevelsMode6), 1);
}

TEST(GameManagerObjectives, CareerIgnoresTheCall) {
    LevelTestWorld world;
    world.Start(2, 0);
    world.gm->CheckObjOnce = true;
    world.gm->UpdateObjective();
    EXPECT_EQ(world.gm->objectiveCount, 0);
    EXPECT_TRUE(world.gm->CheckObjOnce);
    // Three seconds are longer than the two-second wait for a win, so a win started by mistake
    // would have shown up.
    world.RunSeconds(3.0);
    EXPECT_TRUE(world.gm->callGameOverOnce);
}

// The text has 14 characters, which take 14 x 0.03 = 0.42 s to type. 0.2 s therefore falls in the
// middle, and another 1.0 s is past the end, when the OK button appears.
TEST(GameManagerInstructions, TypedAtThreeHundredthsACharacterThenOk) {
    LevelTestWorld world;
    world.Start(1, 0);
    const std::string full = "mode 1 level 0";
    EXPECT_FALSE(world.Shown("okButton"));
    // Well into the typing: a proper prefix, never the whole text.
    world.RunSeconds(0.2);
    const std::string partial = world.ui->instructionText->text;
    EXPECT_LT(partial.size(), full.size());
    EXPECT_EQ(full.compare(0, partial.size(), partial), 0);
    world.RunSeconds(1.0);
    EXPECT_EQ(world.ui->instructionText->text, full);
    EXPECT_EQ(world.ui->InGameMissionText->text, full);
    EXPECT_TRUE(world.Shown("okButton"));
    EXPECT_FLOAT_EQ(world.gm->levelTime, 120.0f);
    // Opening the panel again fills the texts but does not type twice.
    world.gm->SetInstructions_Time_Camera();
    EXPECT_EQ(world.ui->instructionText->text, full);
}

TEST(GameManagerInstructions, CareerRunsALongClock) {
    LevelTestWorld world;
    world.Start(2, 4);
    world.Play();
    EXPECT_EQ(world.ui->InGameMissionText->text, "career 4");
    EXPECT_FLOAT_EQ(world.timer->totalTime, 100000.0f);
    EXPECT_FALSE(world.timer->stop);
}

// 0 loses and 1 would win. The second call comes before the first has shown its dialogue and must
// still not turn the loss into a win or pay any points.
TEST(GameManagerGameOver, SecondCallIsIgnored) {
    LevelTestWorld world;
    world.Start(1, 0);
    world.Play();
    world.gm->GameOver(0);
    world.gm->GameOver(1);
    world.RunSeconds(1.0);
    EXPECT_TRUE(world.Shown("gameOverDialogue"));
    EXPECT_FALSE(world.Shown("gameWinDialogue"));
    EXPECT_EQ(world.prefs().GetInt(keys::kPoints), 0);
    EXPECT_FALSE(world.gm->AudioManagerObject->activeSelf());
}

// 2 is binary 10, whose lowest bit is 0, so it ends the level as a loss just like 0.
TEST(GameManagerGameOver, OnlyTheLowestBitCounts) {
    LevelTestWorld world;
    world.Start(1, 0);
    world.Play();
    world.gm->GameOver(2);
    world.RunSeconds(1.0);
    EXPECT_TRUE(world.Shown("gameOverDialogue"));
}

// Level 17 uses entry 2 of the landing list, as in the table above. The plane is hidden while the
// cutscene plays, and the win falls between 5.9 and 6.1 s.
TEST(GameManagerCutscene, CareerFinishShowsItsCutsceneAndWinsSixSecondsLater) {
    LevelTestWorld world;
    world.Start(2, 17);
    world.Play();
    world.gm->WaitForCutscene();
    EXPECT_TRUE(world.gm->Landingcutscenes[2]->activeSelf());
    EXPECT_FALSE(world.gm->activePlayer->activeSelf());
    world.RunSeconds(5.9);
    EXPECT_TRUE(world.gm->callGameOverOnce);
    world.RunSeconds(0.2);
    EXPECT_FALSE(world.gm->callGameOverOnce);
}

TEST(GameManagerRespawn, PutsThePlaneBackAtTheLevelStartOnRealTime) {
    // Career levels keep their own player position; the other flying modes start
    // again where the level started, not where the plane went down.
    for (const int mode : {2, 1, 3, 5, 6}) {
        LevelTestWorld world;
        world.Start(mode, 3);
        world.Play();
        // Remembered before the plane is moved away, so the comparison is with where this level
        // really began.
        const Vec3 start = world.gm->activePlayer->transform().position();
        world.gm->activePlayer->transform().SetPosition({500, -5, 500});
        world.gm->activePlayer->SetActive(false);
        // Game time stands still during the whole wait, so the plane can come back only if the
        // respawn counts real time.
        world.engine.time().SetTimeScale(0.0f);
        world.gm->Respawn();
        world.RunSeconds(2.1);
        EXPECT_TRUE(world.gm->activePlayer->activeSelf()) << "mode " << mode;
        EXPECT_EQ(world.gm->activePlayer->transform().position(), start) << "mode " << mode;
        if (mode == 2) {
            // The z value follows the career level, 3 here and 2 in the test of level 2, which
            // shows that the level's own position was used.
            EXPECT_EQ(start, Vec3(2.0f, 2.0f, 3.0f));
        }
    }
}

}  // namespace
}  // namespace sky::test
