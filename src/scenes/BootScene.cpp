#include "engine/core/Engine.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/StartNextScene.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/MenuUi.h"

namespace sky {

using namespace menus_ui;

void BuildBootScene(Engine& engine) {
    BuildInternetCheck(engine);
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
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    boot.loadingBar = bar;
}

}  // namespace sky
