/*
 * Builds the private jet level screen: a canvas with a click sound, a LevelSelectionBillianare
 * controller, a back button, ten level buttons and a progress bar. The buttons start disabled, and
 * the grid and loading dialogue are handed to the controller through its fields, while clicks
 * reach it through handlers bound by name.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/OnEnableMode.h"
#include "game/core/PrefsKeys.h"
#include "game/menus/LevelSelectionBillianare.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/MenuUi.h"

namespace sky {

using namespace menus_ui;

void BuildLevelSelectionBillinareScene(Engine& engine) {
    BuildInternetCheck(engine);
    GameObject& canvas = ui::MakeCanvas(engine, "LevelSelectionBillinare");
    auto& click = canvas.AddComponent<AudioSource>();
    click.clip = std::string(clips::kClick);
    click.playOnAwake = false;
    auto& screen = canvas.AddComponent<LevelSelectionBillianare>();
    canvas.AddComponent<OnEnableMode>();

    ui::MakePanel(engine, canvas, "Background", Layout::Stretch(), kBackground);
    MakeTitle(engine, canvas, "Private jet levels", 400.0f);
    MakeBigButton(engine, canvas, "Back", Layout::At({0, 1}, {170, -80}, {260, 100}), "BACK",
                  {Bind(screen, "BackToPlaneSelection")}, kPanelLight);
    GameObject& grid = ui::MakeElement(engine, canvas, "LevelsMode6Buttons", Layout::Centered({0, 0}, {1700, 340}));
    for (int i = 0; i < 10; ++i) {
        // Two rows of five, centred on the grid. Both i % 5 and i / 5 are integer operations done
        // before the cast, so i = 7 gives column 2, row 1 and the position (0, -85).
        const Vec2 at{-600.0f + 300.0f * static_cast<float>(i % 5), 85.0f - 170.0f * static_cast<float>(i / 5)};
        // Names and labels count from 1, but SelectLevel receives the zero-based i, so the button
        // reading "8" passes 7.
        Button& button = ui::MakeButton(engine, grid, "Level" + std::to_string(i + 1), Layout::Centered(at, {260, 150}),
                                        std::to_string(i + 1), {Bind(screen, "SelectLevel", i)}, kAccent);
        button.interactable = false;
    }
    screen.LevelsMode6Buttons = grid;
    ui::MakeText(engine, canvas, "ProgressLabel", Layout::Centered({-520, 300}, {300, 50}), "Progress", 34, kMuted);
    MakeModeFiller(engine, canvas, keys::kFillerBillinare, Layout::Centered({0, 300}, {700, 24}),
                   Layout::Centered({440, 300}, {140, 50}), 34);
    screen.loadingDialogue = MakeLoadingDialogue(engine, canvas, "loadingDialogue", 2);
}

}  // namespace sky
