/*
 * Builds the start screen and, on a canvas of its own, a hidden dialog for failed saves. The
 * functions here create widgets in their starting state and hand them to two components:
 * StartNextScene gets the loading bar, SaveFailureNotice gets its panel and message text. Nothing
 * in this code fills the bar or opens the dialog.
 */
#include "engine/core/Engine.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/SaveFailureNotice.h"
#include "game/core/StartNextScene.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/MenuUi.h"

namespace sky {

using namespace menus_ui;

namespace {

// Drawn over every canvas of every scene, the no-internet panel included.
void BuildSaveFailureNotice(Engine& engine) {
    GameObject& root = ui::MakeCanvas(engine, "SaveFailureNotice", 1001);
    // The component sits on the root, so it stays active while the panel below it is switched off.
    auto& notice = root.AddComponent<SaveFailureNotice>();
    GameObject& panel = ui::MakePanel(engine, root, "NoticePanel", Layout::Stretch(), Color::Hex(0x0B0F16E6));
    GameObject& box = ui::MakePanel(engine, panel, "Box", Layout::Centered({0, 0}, {1200, 460}), kPanel);
    // The rows fit the 460 high box without overlapping: title from 90 to 190, message from -70 to
    // 90, button from -200 to -100, within -230 to 230.
    ui::MakeText(engine, box, "Title", Layout::Centered({0, 140}, {1100, 100}), "Saving failed", 60, kAccentSoft);
    notice.MessageText =
        ui::MakeText(engine, box, "MessageText", Layout::Centered({0, 10}, {1100, 160}), "", 34, kMuted);
    ui::MakeButton(engine, box, "OkButton", Layout::Centered({0, -150}, {300, 100}), "OK",
                   {Bind(notice, "CloseNotice")});
    // Hiding the panel hides the box, text and button with it, as they are its descendants.
    panel.SetActive(false);
    notice.NoticePanel = panel;
}

}  // namespace

void BuildBootScene(Engine& engine) {
    BuildInternetCheck(engine);
    BuildSaveFailureNotice(engine);
    GameObject& canvas = ui::MakeCanvas(engine, "Canvas");
    auto& boot = canvas.AddComponent<StartNextScene>();
    ui::MakePanel(engine, canvas, "Background", Layout::Stretch(), kBackground);
    Text& title =
        ui::MakeText(engine, canvas, "Title", Layout::Centered({0, 140}, {1400, 200}), "Skyborne", 140, kAccentSoft);
    title.bold = true;
    ui::MakeText(engine, canvas, "Subtitle", Layout::Centered({0, 10}, {1400, 70}), "Take to the skies", 44, kMuted);
    ui::MakeText(engine, canvas, "Status", Layout::Centered({0, -240}, {1400, 60}), "Preparing your flight...", 36,
                 kMuted);
    GameObject& track = ui::MakePanel(engine, canvas, "ProgressTrack", Layout::Centered({0, -320}, {1000, 36}), kPanel);
    Image& bar = ui::MakeImage(engine, track, "loadingBar", Layout::Stretch(4), "", kAccent);
    // The bar keeps its full size in the track and shows progress by its fill amount, which starts
    // at 0 so that no full bar appears first.
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    boot.loadingBar = bar;
}

}  // namespace sky
