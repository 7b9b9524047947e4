/*
 * Builds the private hangar menu, where planes from a content file can be looked at and bought
 * with hours. One PlaneSelection2 component is the hub: the builder fills its handles and lists,
 * and the buttons call its actions by name. The controller is therefore created before the canvas
 * and its widgets, which bind to it.
 */
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/level/PlaneStats.h"
#include "game/menus/PlaneSelection2.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/MenuContent.h"
#include "scenes/menus/MenuUi.h"

namespace sky {

using namespace menus_ui;

void BuildBillinarePlaneSelectionScene(Engine& engine) {
    BuildInternetCheck(engine);
    MakeShowroomStage(engine);
    auto showroom = content::LoadShowroom(content::MenusDir() / "private_showroom.json");
    // A load error is only reported here; building goes on with whatever the showroom value holds.
    ReportContent(engine, showroom.error);

    GameObject& controller = engine.CreateObject("PlaneSelection2");
    auto& click = controller.AddComponent<AudioSource>();
    click.clip = std::string(clips::kClick);
    click.playOnAwake = false;
    auto& screen = controller.AddComponent<PlaneSelection2>();
    screen.myAudio = click;

    MakeShowroomModels(engine, showroom.value.planes, screen.planes);

    GameObject& canvas = ui::MakeCanvas(engine, "Canvas");
    ui::MakeText(engine, canvas, "Title", Layout::At({0.5f, 1.0f}, {0, -70}, {1200, 100}), "Private Hangar", 72,
                 kAccentSoft);
    MakeBigButton(engine, canvas, "Back", Layout::At({0, 1}, {170, -80}, {260, 100}), "BACK",
                  {Bind(screen, "onBacktoMainMenu")}, kPanelLight);
    screen.currentPoints = ui::MakeText(engine, canvas, "currentPoints", Layout::At({1, 1}, {-300, -80}, {560, 80}),
                                        "Hours Earned: 0", 40, kAccentSoft);

    MakePlaneControls(engine, canvas, screen, "BuyPlaneBillianare");

    const float spacing = 240.0f;
    // Centres the row on x = 0: three planes give first = -240 * 2 / 2 = -240, so the buttons
    // stand at -240, 0 and 240.
    const float first = -spacing * static_cast<float>(showroom.value.planes.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < showroom.value.planes.size(); ++i) {
        // The number bound to the click is the plane's index in the same list the models were made
        // from, so both must keep one order.
        ui::MakeButton(engine, canvas, "PlaneButton" + std::to_string(i),
                       Layout::Centered({first + spacing * static_cast<float>(i), -470}, {220, 90}),
                       showroom.value.planes[i].name, {Bind(screen, "onPlaneClick", static_cast<int>(i))}, kPanelLight);
    }

    const auto& plans = showroom.value.plans;
    // Stops at the shorter of the content's plans and kPlanButtons; further plans get no button.
    for (std::size_t i = 0; i < plans.size() && i < static_cast<std::size_t>(PlaneSelection2::kPlanButtons); ++i) {
        // Names and actions count from 1 while the index counts from 0: i = 0 makes "Plan1", bound
        // to "BuyPlan1", at x = -220.
        Button& plan = ui::MakeButton(engine, canvas, "Plan" + std::to_string(i + 1),
                                      Layout::Centered({-220.0f + 220.0f * static_cast<float>(i), 330}, {190, 110}),
                                      "Plan " + std::to_string(i + 1) + "\n" + std::to_string(plans[i]) + " h",
                                      {Bind(screen, "BuyPlan" + std::to_string(i + 1))}, kPanelLight);
        // Lock and price are pushed in the same pass, so one index means the same plan in both
        // lists.
        screen.planNumLock.push_back(MakePlanLock(engine, plan, i));
        screen.HoursToBuyPlan.push_back(plans[i]);
    }
    if (!plans.empty()) MakePlanCaption(engine, canvas, {0, 248});

    GameObject& notice =
        ui::MakePanel(engine, canvas, "notenoughmoneyPanel", Layout::Centered({0, 40}, {900, 260}), kDanger);
    notice.SetActive(false);
    ui::MakeBackdrop(engine, notice);
    screen.notenoughmoneyPanel = notice;
    // The text is a child of the canvas, not of the panel, so it has to be hidden and handed to
    // the screen separately.
    Text& noticeText = ui::MakeText(engine, canvas, "notEnoughMoneyText", Layout::Centered({0, 40}, {860, 220}),
                                    "Not enough hours!\nFly more levels to earn them.", 48);
    noticeText.gameObject().SetActive(false);
    screen.notEnoughMoneyText = noticeText;
}

}  // namespace sky
