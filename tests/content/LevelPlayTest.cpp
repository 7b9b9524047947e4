/*
 * Plays the opening moments of each level in modes 1 to 6, using the real play scene and the
 * preferences that choose mode, level and plane. The order matters: the instruction dialogue is
 * checked while it is open, then closed, and only then are the aircraft, the clock and the
 * objective checked.
 */
#include <gtest/gtest.h>

#include "game/core/PrefsKeys.h"
#include "game/flight/ArrowDirection.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStats.h"
#include "game/level/LevelsData.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/levels/LevelCheck.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// Every level of every mode, started as the level list starts it: it shows its
// instructions, its checkpoint total and its clock, and the first objective.
TEST(EveryLevel, StartsWithInstructionsCounterAndClock) {
    for (int mode = 1; mode <= 6; ++mode) {
        for (int level = 0; level < levels::LevelCountOf(mode); ++level) {
            const std::string where = "mode " + std::to_string(mode) + " level " + std::to_string(level);
            // A new world for each level, so its preferences and scene objects do not carry over
            // to the next one.
            test::TestWorld world;
            world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
            world.prefs().SetInt(keys::kMode, mode);
            world.prefs().SetInt(keys::kCurrentLevel, level);
            // The remainder keeps the plane index within 0 to 2 for mode 6 and 0 to 9 elsewhere.
            // Level 13 flies plane 1 in mode 6 and plane 3 in the others.
            world.prefs().SetInt(keys::kSelectedPlane, mode == 6 ? level % 3 : level % 10);
            ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
            world.RunSeconds(1.0);
            ASSERT_FALSE(world.engine.log().Contains("GameManager: no level")) << where;
            GameManager* gm = GameManager::instance.Get();
            UIManager* ui = UIManager::instance.Get();
            ASSERT_NE(gm, nullptr) << where;
            ASSERT_NE(ui, nullptr) << where;
            ASSERT_TRUE(gm->currentLevelObject) << where;
            EXPECT_TRUE(gm->currentLevelObject->activeInHierarchy()) << where;
            EXPECT_FALSE(ui->instructionText->text.empty()) << where;
            EXPECT_TRUE(ui->instructionDialogue->activeInHierarchy()) << where;
            EXPECT_NE(ui->TotalcheckpointText->text.find(" / "), std::string::npos) << where;
            // "0 / 0" also contains the separator, so the check above would accept a level without
            // checkpoints.
            EXPECT_NE(ui->TotalcheckpointText->text, "0 / 0") << where;
            ASSERT_TRUE(gm->activePlayer) << where;
            ui->CloseInstruction();
            world.Frames(2);
            EXPECT_TRUE(gm->activePlayer->activeInHierarchy()) << where;
            Timer* timer = gm->LevelTimer.Get();
            ASSERT_NE(timer, nullptr) << where;
            EXPECT_FALSE(timer->stop) << where;
            EXPECT_NE(timer->timerText->text, "00:00") << where;
            // Mode 2 is left out of the objective check. Mode 4 has an active objective but is
            // left out of the arrow check below.
            if (mode != 2) {
                ASSERT_TRUE(gm->ActiveObj) << where;
                EXPECT_TRUE(gm->ActiveObj->activeInHierarchy()) << where;
            }
            if (mode != 2 && mode != 4) {
                // The plane's arrow keeps pointing at the objective as the plane turns.
                ASSERT_TRUE(gm->myArrow) << where;
                auto* pointer = gm->myArrow->GetComponent<ArrowDirection>();
                ASSERT_NE(pointer, nullptr) << where;
                EXPECT_EQ(pointer->lookAtTarget.Get(), gm->ActiveObj.Get()) << where;
            }
            EXPECT_TRUE(gm->callGameOverOnce) << where;
        }
    }
}

}  // namespace
}  // namespace sky
