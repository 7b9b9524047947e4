/*
 * Builds the interface drawn over a race. BuildOverlay makes one canvas with a full-size dashboard
 * element on it, and the helpers fill both with widgets, storing references to them in the
 * dashboard component and the race controller. Buttons and held controls carry action bindings
 * that name the method to run on the controller, the car, the gun or the plane mover. The world
 * must arrive complete: a car object with a RaceCar and a controller object with a RaceController,
 * since both are dereferenced here.
 */
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "game/racing/PlaneMover.h"
#include "game/racing/RaceControls.h"
#include "game/racing/RacingDashboardDisplay.h"
#include "game/racing/RobotBallisticsScript.h"
#include "kits/racing/RaceCar.h"
#include "kits/racing/RaceController.h"
#include "kits/racing/ScorePopup.h"
#include "kits/touch/OnScreenControls.h"
#include "kits/touch/VirtualButton.h"
#include "scenes/menus/MenuUi.h"
#include "scenes/racing/RaceSceneParts.h"

namespace sky::race_scene {

using namespace menus_ui;

namespace {

constexpr Color kGlass = Color::Hex(0x101826C0);

// A value with its caption inside a panel image; returns the value's text.
Text& ValuePanel(Engine& engine, GameObject& parent, std::string name, const Layout& layout, std::string caption,
                 Color tint = kGlass, int size = 54) {
    // The panel takes the name plus a suffix and the text takes the bare name: "score" gives
    // "scorePanel" holding "Caption" and "score".
    GameObject& panel = ui::MakePanel(engine, parent, name + "Panel", layout, tint);
    // A panel is display only, so it must not catch touches or clicks meant for what lies beneath
    // it.
    panel.GetComponent<Image>()->raycastTarget = false;
    ui::MakeText(engine, panel, "Caption", Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, 34}}, std::move(caption), 26,
                 kMuted);
    // The text stretches with the panel but is 34 shorter and shifted 14 down, which leaves room
    // for the caption: in a panel 120 high the text box is 86 high.
    return ui::MakeText(engine, panel, name, Layout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -14}, {0, -34}}, "0", size);
}

// Offsets count from the anchor, a corner or edge of the screen, which keeps the values at the
// borders at any screen shape. That is why the right-hand panels have a negative x and those at
// the top a negative y.
void BuildValues(Engine& engine, GameObject& hud, RacingDashboardDisplay& dash) {
    dash.score = ValuePanel(engine, hud, "score", Layout::At({0, 1}, {200, -75}, {340, 120}), "SCORE");
    dash.distance = ValuePanel(engine, hud, "distance", Layout::At({0, 1}, {200, -195}, {340, 100}), "KM", kGlass, 40);
    dash.speed = ValuePanel(engine, hud, "speed", Layout::At({1, 1}, {-200, -75}, {340, 120}), "KM/H");
    dash.combo = ValuePanel(engine, hud, "combo", Layout::At({1, 0.5f}, {-170, 180}, {300, 110}), "COMBO",
                            Color::Hex(0xF08A24D8), 60);
    dash.highSpeed = ValuePanel(engine, hud, "highSpeed", Layout::At({1, 0.5f}, {-170, 50}, {300, 110}), "HIGH SPEED",
                                Color::Hex(0x3C7DD9D8), 48);
    dash.oppositeDirection = ValuePanel(engine, hud, "oppositeDirection", Layout::At({0, 0.5f}, {170, 50}, {300, 110}),
                                        "WRONG WAY", Color::Hex(0xC0392BD8), 48);
    dash.timeLeft = ValuePanel(engine, hud, "timeLeft", Layout::At({0.5f, 1}, {-230, -75}, {260, 120}), "TIME",
                               Color::Hex(0x27AE60D0), 60);
    // Goes up from the text to its panel, so the background and the TIME caption are hidden along
    // with the number. Whoever shows the time again has to activate that panel, not the text.
    dash.timeLeft->gameObject().transform().parent()->gameObject().SetActive(false);
    // The bomb's health along the bottom, out of view below until the bomb arms.
    Slider& bomb =
        ui::MakeSlider(engine, hud, "bombSlider", Layout::At({0.5f, 0}, {0, 70}, {700, 44}), 0.0f, 1.0f, 1.0f);
    // The slider works as a gauge here; the player must not be able to drag the bomb's health.
    bomb.interactable = false;
    // As a child of the slider the caption moves and hides together with it.
    ui::MakeText(engine, bomb.gameObject(), "Caption", Layout::At({0.5f, 1}, {0, 24}, {400, 34}), "BOMB", 28,
                 kAccentSoft);
    dash.bombSlider = bomb;
}

// Creates the short messages in the middle of the screen. GO and the limit warning start inactive,
// while the score popup stays active and shows nothing because its text is empty.
void BuildMessages(Engine& engine, GameObject& hud, RacingDashboardDisplay& dash, RaceController& race) {
    Text& go = ui::MakeText(engine, hud, "Go", Layout::Centered({0, 150}, {600, 200}), "GO!", 150, kAccentSoft);
    go.bold = true;
    go.gameObject().SetActive(false);
    dash.Go = go.gameObject();
    // The dashboard and the race controller hold the same GO object, so a change of its active
    // state by one is seen by the other.
    race.startSignal = go.gameObject();
    GameObject& limit = ui::MakePanel(engine, hud, "maxLimitMessageObject", Layout::Centered({0, 300}, {620, 90}),
                                      Color::Hex(0xC0392BE0));
    limit.GetComponent<Image>()->raycastTarget = false;
    ui::MakeText(engine, limit, "Text", Layout::Stretch(), "MAX LIMIT!", 52);
    limit.SetActive(false);
    dash.maxLimitMessageObject = limit;
    Text& popup = ui::MakeText(engine, hud, "ScorePopup", Layout::Centered({0, 40}, {400, 100}), "", 70, kAccentSoft);
    popup.bold = true;
    hud.AddComponent<ScorePopup>().label = popup;
}

// Touch: held LEFT / RIGHT, the small nudges, BRAKE and FIRE, shown once the screen is touched.
void BuildTouch(Engine& engine, GameObject& hud) {
    // One parent under the dashboard for the whole touch pad, so hiding the dashboard hides the
    // pad too.
    GameObject& pad = engine.CreateObject("TouchControls", &hud.transform());
    struct Spot {
        const char* name;
        // The input button that the control presses. It can differ from the object's name: the
        // object "Fire" presses "Shoot". Brake, Shoot and the two nudges must be spelled as in
        // BuildControls, where their actions are attached.
        const char* button;
        const char* label;
        // A fraction of the screen, unlike the layout units used for the panels: FIRE sits at 0.92
        // across.
        Vec2 at;
        float radius;
    };
    // clang-format off
    const Spot spots[] = {
        {"SteerLeft",  "SteerLeft",  "LEFT",  {0.08f, 0.17f}, 0.09f},
        {"SteerRight", "SteerRight", "RIGHT", {0.22f, 0.17f}, 0.09f},
        {"NudgeLeft",  "NudgeLeft",  "<<",    {0.08f, 0.40f}, 0.05f},
        {"NudgeRight", "NudgeRight", ">>",    {0.22f, 0.40f}, 0.05f},
        {"Brake",      "Brake",      "BRAKE", {0.78f, 0.17f}, 0.09f},
        {"Fire",       "Shoot",      "FIRE",  {0.92f, 0.32f}, 0.09f},
    };
    // clang-format on
    auto& shown = pad.AddComponent<OnScreenControls>();
    for (const Spot& spot : spots) {
        GameObject& control = engine.CreateObject(spot.name, &pad.transform());
        auto& button = control.AddComponent<VirtualButton>();
        button.center = spot.at;
        button.radius = spot.radius;
        button.button = spot.button;
        button.label = spot.label;
        // Enters the control in the list of the component that shows the pad; a new spot in the
        // table needs no further code here.
        shown.controls.emplace_back(&control);
    }
}

// Fills the control by position, so the order has to stay name, press, release.
RaceControls::Control Held(std::string name, std::vector<ActionBinding> press, std::vector<ActionBinding> release) {
    return RaceControls::Control{std::move(name), std::move(press), std::move(release)};
}

// Adds the gun and the plane mover to the controller object, then ties presses and releases to
// their methods. Steering has fields of its own in RaceControls; the other controls are found by
// button name.
void BuildControls(Engine& engine, GameObject& hud, RacingDashboardDisplay& dash, const RaceWorld& world) {
    auto& fire = world.controller->AddComponent<RobotBallisticsScript>();
    auto& mover = world.controller->AddComponent<PlaneMover>();
    mover.player = *world.car;
    RaceCar& car = *world.car->GetComponent<RaceCar>();
    auto& controls = hud.AddComponent<RaceControls>();
    controls.left.press = {Bind(dash, "LeftInput", true)};
    // Letting go runs two actions in this order: the direction is switched off first, then NoInput
    // is reported. The right side mirrors this with PositiveInput.
    controls.left.release = {Bind(dash, "LeftInput", false), Bind(dash, "NoInput")};
    controls.right.press = {Bind(dash, "PositiveInput", true)};
    controls.right.release = {Bind(dash, "PositiveInput", false), Bind(dash, "NoInput")};
    // Each press needs its matching release. Without SetBraking(false), for example, nothing bound
    // here would take the brake off again.
    controls.buttons = {
        Held("Brake", {Bind(car, "SetBraking", true)}, {Bind(car, "SetBraking", false)}),
        Held("Shoot", {Bind(fire, "SetShootingState", true)}, {Bind(fire, "SetShootingState", false)}),
        Held("NudgeLeft", {Bind(mover, "onLeft")}, {Bind(mover, "onLeftUp")}),
        Held("NudgeRight", {Bind(mover, "onRight")}, {Bind(mover, "onRightUp")}),
    };
    BuildTouch(engine, hud);
}

// The screens hang on the canvas and not on the dashboard, so they can stay visible while the
// dashboard is hidden.
void BuildScreens(Engine& engine, GameObject& canvas, RaceController& race) {
    MakeBigButton(engine, canvas, "Pause", Layout::At({0.5f, 1}, {230, -70}, {200, 90}), "PAUSE", {Bind(race, "Pause")},
                  kPanelLight);
    GameObject& pause = ui::MakePanel(engine, canvas, "PausePanel", Layout::Stretch(), kLock);
    MakeTitle(engine, pause, "Paused", 300.0f);
    MakeBigButton(engine, pause, "Resume", Layout::Centered({0, 120}, {460, 120}), "RESUME", {Bind(race, "Resume")},
                  kCool);
    MakeBigButton(engine, pause, "EndRace", Layout::Centered({0, -30}, {460, 120}), "END RACE",
                  {Bind(race, "EndRace")});
    MakeBigButton(engine, pause, "Menu", Layout::Centered({0, -180}, {460, 120}), "MENU", {Bind(race, "BackToMenu")},
                  kPanelLight);
    race.pausePanel = pause;

    GameObject& result = ui::MakePanel(engine, canvas, "ResultPanel", Layout::Stretch(), Color::Hex(0x0B0F16E0));
    // The four result texts start empty because they depend on how the race ends; the controller
    // keeps references for filling them in.
    race.resultTitle = ui::MakeText(engine, result, "Title", Layout::Centered({0, 330}, {1200, 140}), "", 110, kAccent);
    race.resultTitle->bold = true;
    race.resultScore = ui::MakeText(engine, result, "Score", Layout::Centered({0, 170}, {1000, 90}), "", 72);
    race.resultCoins =
        ui::MakeText(engine, result, "Coins", Layout::Centered({0, 70}, {1000, 80}), "", 60, kAccentSoft);
    race.resultBest = ui::MakeText(engine, result, "Best", Layout::Centered({0, -20}, {1000, 60}), "", 42, kMuted);
    MakeBigButton(engine, result, "Retry", Layout::Centered({-270, -200}, {460, 130}), "RETRY", {Bind(race, "Retry")});
    MakeBigButton(engine, result, "Menu", Layout::Centered({270, -200}, {460, 130}), "MENU", {Bind(race, "BackToMenu")},
                  kCool);
    race.resultPanel = result;

    // Esc or Start: resume a paused race, leave a finished one, else pause; Enter or A: race again.
    auto& cancel = canvas.AddComponent<ButtonShortcut>();
    cancel.actions = {"RaceController.Resume", "RaceController.BackToMenu", "RaceController.Pause"};
    cancel.backActions = {"RaceController.Resume", "RaceController.BackToMenu"};  // B brakes: it never pauses
    auto& submit = canvas.AddComponent<ButtonShortcut>();
    // The shortcut above leaves inputButton at the component's default; this one has to name its
    // own.
    submit.inputButton = "Submit";
    submit.actions = {"RaceController.Resume", "RaceController.Retry"};
}

}  // namespace

void BuildOverlay(Engine& engine, const RaceWorld& world) {
    RaceController& race = *world.controller->GetComponent<RaceController>();
    GameObject& canvas = ui::MakeCanvas(engine, "RaceScreen");
    // The arrows steer while racing; the focus moves only over a paused race's screens.
    canvas.GetComponent<Canvas>()->navigation = CanvasNavigation::WhilePaused;
    GameObject& hud = ui::MakeElement(engine, canvas, "Dashboard", Layout::Stretch());
    race.hud = hud;
    // The dashboard component must exist before the helpers run, since they write their widgets
    // and bindings into it.
    auto& dash = hud.AddComponent<RacingDashboardDisplay>();
    dash.returningTimeToZero = 0.5f;
    dash.movementSensitivity = 0.45f;
    BuildValues(engine, hud, dash);
    BuildMessages(engine, hud, dash, race);
    BuildControls(engine, hud, dash, world);
    BuildScreens(engine, canvas, race);
}

}  // namespace sky::race_scene
