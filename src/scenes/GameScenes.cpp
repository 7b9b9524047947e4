/*
 * Fills the engine's scene registry by pairing a name and build position with a builder function.
 * The builders are only passed along here, not run.
 */
#include "scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/demo/DemoScene.h"

namespace sky {

void RegisterGameScenes(Engine& engine) {
    Scenes& scenes = engine.scenes();
    scenes.Register("Boot", 0, BuildBootScene);
    scenes.Register("MainMenu", 1, BuildMainMenuScene);
    scenes.Register("LevelSelection", 2, BuildLevelSelectionScene);
    scenes.Register("GamePlay", 3, BuildGamePlayScene);
    scenes.Register("BillinarePlaneSelection", 4, BuildBillinarePlaneSelectionScene);
    scenes.Register("LevelSelectionBillinare", 5, BuildLevelSelectionBillinareScene);
    scenes.Register("MainMenuHR", 6, BuildRacingMenuScene);
    scenes.Register("RaceHR", 7, BuildRaceScene);
    scenes.Register("DrawingGame", 8, BuildDrawingGameScene);
    // Positions jump from 8 to 100 here, so further game scenes can follow RaceHR and DrawingGame
    // without renumbering the demos.
    scenes.Register("Demo", 100, BuildDemoScene);
    scenes.Register("DemoHangar", 101, BuildDemoHangarScene);
}

}  // namespace sky
