#pragma once

namespace sky {

class Engine;

// One builder per scene of the game; GameScenes.cpp registers them by name and
// build position.

// Build position 0: the title and progress bar during the boot wait.
void BuildBootScene(Engine& engine);
void BuildMainMenuScene(Engine& engine);
void BuildLevelSelectionScene(Engine& engine);
// Build position 3: one level of any flight mode, from the stored mode, level and plane.
void BuildGamePlayScene(Engine& engine);
void BuildBillinarePlaneSelectionScene(Engine& engine);
void BuildLevelSelectionBillinareScene(Engine& engine);
// The racing side mode: its menu ("MainMenuHR") and the race ("RaceHR") of the
// mode and environment chosen there, with a pool of traffic cars.
inline constexpr int kRaceTrafficPool = 24;
void BuildRacingMenuScene(Engine& engine);
void BuildRaceScene(Engine& engine);
// The colouring book: the page "plan" names, its palette, undo and the way back.
void BuildDrawingGameScene(Engine& engine);

}  // namespace sky
