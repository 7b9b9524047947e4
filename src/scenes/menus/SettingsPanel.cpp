/*
 * Builds the settings screen once, hidden, and leaves its running to SettingsMenu. The widgets are
 * created here and handed to that component as references and parallel lists, while button presses
 * and most slider moves come back to it through bindings that name its methods as text. The tab
 * buttons, the tab bodies and their marks are matched by position alone, so the build order of the
 * tabs is part of the contract. The music and sound sliders are the exception: they go to the
 * MusicControll passed in.
 */
#include "scenes/menus/SettingsPanel.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Canvas.h"
#include "scenes/menus/MenuUi.h"

namespace sky::menus_ui {
namespace {

// The widest distance between two rows of the bindings table; it shrinks once the rows no longer
// fit between kFirstRow and kLastRow, which are the centres of the first and last row.
constexpr float kRowStep = 56.0f;
constexpr float kFirstRow = 200.0f;
constexpr float kLastRow = -380.0f;  // above the status line

// Sets the alignment after the text is made, so that names of different length start at the same
// left edge in a column.
Text& Label(Engine& e, GameObject& parent, std::string name, const Layout& layout, std::string text, int size = 36,
            Color color = kWhite) {
    Text& t = ui::MakeText(e, parent, std::move(name), layout, std::move(text), size, color);
    t.alignment = TextAlign::MiddleLeft;
    return t;
}

// A button whose text the menu rewrites; returns that text.
Text& SwitchButton(Engine& e, GameObject& parent, std::string name, const Layout& layout, SettingsMenu& menu,
                   std::string action) {
    // The text starts as a blank because the menu writes the current state into it. The method
    // name is a plain string, so the compiler does not notice when the method in SettingsMenu is
    // renamed.
    Button& b = ui::MakeButton(e, parent, std::move(name), layout, " ", {Bind(menu, std::move(action))}, kPanelLight);
    // The button must come with a Text below it, as the result is used without a check.
    Text* text = b.gameObject().GetComponentInChildren<Text>();
    text->fontSize = 34;
    return *text;
}

// Lays out one row around x: the label 420 to the left, the slider 120 to the right and the
// readout 500 to the right. With the default x of -60 their centres are -480, 60 and 440, so the
// row spans -670 to 520.
Slider& LabelledSlider(Engine& e, GameObject& parent, const std::string& name, float y, std::string label, float min,
                       float max, std::vector<ActionBinding> onChange, Ref<Text>* valueText = nullptr,
                       float x = -60.0f) {
    Label(e, parent, name + "Label", Layout::Centered({x - 420.0f, y}, {380, 60}), std::move(label), 38);
    Slider& s = ui::MakeSlider(e, parent, name, Layout::Centered({x + 120.0f, y}, {560, 46}), min, max, max,
                               std::move(onChange));
    // Without a valueText no readout is made; the sound tab's sliders are built that way.
    if (valueText) {
        *valueText =
            ui::MakeText(e, parent, name + "Value", Layout::Centered({x + 500.0f, y}, {160, 60}), "", 34, kAccentSoft);
    }
    return s;
}

// The tab's place in menu.tabs is the order of the calls to this function, and it has to agree
// with the number its heading passes to ShowTab. The body stretches over the whole panel, so the
// positions inside a tab are measured from the panel's centre.
GameObject& Tab(Engine& e, GameObject& panel, std::string name, SettingsMenu& menu) {
    GameObject& tab = ui::MakeElement(e, panel, std::move(name), Layout::Stretch());
    menu.tabs.push_back(tab);
    return tab;
}

// Builds the table in three columns on the left and the stick and tilt settings in a fourth on the
// right. The number of actions is read once, here, so an action added to the bindings later gets
// no row until the screen is built again.
void BuildControlsTab(Engine& e, GameObject& panel, SettingsMenu& menu) {
    GameObject& tab = Tab(e, panel, "Controls", menu);
    Label(e, tab, "ActionHeader", Layout::Centered({-640, 262}, {340, 50}), "Action", 30, kMuted);
    ui::MakeText(e, tab, "KeyboardHeader", Layout::Centered({-190, 262}, {440, 50}), "Keyboard and mouse", 30, kMuted);
    ui::MakeText(e, tab, "GamepadHeader", Layout::Centered({235, 262}, {360, 50}), "Gamepad", 30, kMuted);
    // One row per action of the table, so an action the game adds shows up here.
    const std::vector<InputAction> actions = e.input().bindings().Actions();
    // The rows close up as the table grows, so every one stays above the status line.
    const float step = actions.size() < 2
                           ? kRowStep
                           : std::min(kRowStep, (kFirstRow - kLastRow) / static_cast<float>(actions.size() - 1));
    // Up to 11 rows keep the full step of 56, as ten gaps take 560 of the 580 available. With 12
    // rows the step is 580 / 11, about 52.7, the height about 48.7, and the last row lands on
    // -380. The 4 taken off keeps a gap between neighbours. Fewer than two rows skip the division,
    // whose divisor would be zero for one row and would wrap round for none.
    const float height = std::min(50.0f, step - 4.0f);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::string n = std::to_string(i);
        const float y = kFirstRow - step * static_cast<float>(i);
        menu.actionLabels.push_back(Label(e, tab, "Action" + n, Layout::Centered({-640, y}, {340, height}), "", 30));
        // The row number travels with both capture bindings and is also the index of this row's
        // entries in actionLabels, keyboardTexts and gamepadTexts, so the three lists must grow
        // together, once per row.
        const int row = static_cast<int>(i);
        Button& keys = ui::MakeButton(e, tab, "Keyboard" + n, Layout::Centered({-190, y}, {440, height}), " ",
                                      {Bind(menu, "CaptureKeyboard", row)}, kPanelLight);
        Button& pad = ui::MakeButton(e, tab, "Gamepad" + n, Layout::Centered({235, y}, {360, height}), " ",
                                     {Bind(menu, "CaptureGamepad", row)}, kPanelLight);
        menu.keyboardTexts.push_back(keys.gameObject().GetComponentInChildren<Text>());
        menu.gamepadTexts.push_back(pad.gameObject().GetComponentInChildren<Text>());
        menu.keyboardTexts.back()->fontSize = 28;
        menu.gamepadTexts.back()->fontSize = 28;
    }
    menu.invertPitchText =
        SwitchButton(e, tab, "InvertPitch", Layout::Centered({650, 200}, {420, 70}), menu, "ToggleInvertPitch");
    ui::MakeText(e, tab, "DeadZoneLabel", Layout::Centered({650, 120}, {420, 50}), "Stick dead zone", 32);
    // The readouts beside this slider and the tilt slider start empty and are kept in the menu,
    // which has to fill them.
    menu.deadZoneSlider = ui::MakeSlider(e, tab, "DeadZone", Layout::Centered({610, 70}, {320, 40}), 0.0f, 0.5f, 0.15f,
                                         {Bind(menu, "SetDeadZone")});
    menu.deadZoneText =
        ui::MakeText(e, tab, "DeadZoneValue", Layout::Centered({820, 70}, {100, 50}), "", 30, kAccentSoft);
    ui::MakeText(e, tab, "TiltLabel", Layout::Centered({650, 0}, {420, 50}), "Tilt sensitivity", 32);
    menu.tiltSlider = ui::MakeSlider(e, tab, "TiltSensitivity", Layout::Centered({610, -50}, {320, 40}), 0.25f, 3.0f,
                                     1.0f, {Bind(menu, "SetTiltSensitivity")});
    menu.tiltText = ui::MakeText(e, tab, "TiltValue", Layout::Centered({820, -50}, {100, 50}), "", 30, kAccentSoft);
    ui::MakeButton(e, tab, "Recalibrate", Layout::Centered({650, -140}, {420, 80}), "RECALIBRATE TILT",
                   {Bind(menu, "Recalibrate")}, kCool);
    ui::MakeButton(e, tab, "ResetControls", Layout::Centered({650, -240}, {420, 80}), "RESET TO DEFAULTS",
                   {Bind(menu, "ResetControls")}, kPanelLight);
    menu.controlsStatus = ui::MakeText(e, tab, "Status", Layout::Centered({0, -425}, {1700, 50}), "", 30, kAccentSoft);
}

void BuildGraphicsTab(Engine& e, GameObject& panel, SettingsMenu& menu) {
    GameObject& tab = Tab(e, panel, "Graphics", menu);
    ui::MakeText(e, tab, "QualityLabel", Layout::Centered({0, 230}, {800, 60}), "Quality", 40, kMuted);
    const char* names[] = {"LOW", "MEDIUM", "HIGH"};
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -420, 0 and 420, which leaves 60 between buttons 360 wide. The same
        // i goes to SetQuality and is the position of the mark in qualityMarks, so names, marks
        // and quality numbers share one order.
        Button& b = MakeBigButton(e, tab, std::string("Quality") + names[i],
                                  Layout::Centered({-420.0f + 420.0f * static_cast<float>(i), 140}, {360, 100}),
                                  names[i], {Bind(menu, "SetQuality", i)}, kPanelLight);
        GameObject& mark =
            ui::MakePanel(e, b.gameObject(), "Mark", Layout::At({0.5f, 0.0f}, {0, 8}, {320, 10}), kAccent);
        // The mark lies on the button and would otherwise catch the presses meant for it.
        mark.GetComponent<Image>()->raycastTarget = false;
        menu.qualityMarks.push_back(mark);
    }
    menu.qualityText = ui::MakeText(e, tab, "QualityText", Layout::Centered({0, 10}, {1400, 130}), "", 32);
    menu.fullscreenText =
        SwitchButton(e, tab, "Fullscreen", Layout::Centered({-260, -130}, {440, 80}), menu, "ToggleFullscreen");
    menu.vsyncText = SwitchButton(e, tab, "Vsync", Layout::Centered({260, -130}, {440, 80}), menu, "ToggleVsync");
    menu.uiScaleSlider = LabelledSlider(e, tab, "UiScale", -260, "Interface size", GraphicsSettings::kMinUiScale,
                                        GraphicsSettings::kMaxUiScale, {Bind(menu, "SetUiScale")}, &menu.uiScaleText);
}

void BuildSoundTab(Engine& e, GameObject& panel, SettingsMenu& menu, MusicControll& volumes) {
    GameObject& tab = Tab(e, panel, "Sound", menu);
    menu.masterSlider =
        LabelledSlider(e, tab, "masterSlider", 150, "Master", 0.0f, 1.0f, {Bind(menu, "SetMasterVolume")});
    // These two sliders carry no binding of their own, unlike the master slider; they are handed
    // to volumes and not to the menu.
    volumes.musicSlider = LabelledSlider(e, tab, "musicSlider", 20, "Music", 0.0f, 1.0f, {});
    volumes.soundSlider = LabelledSlider(e, tab, "soundSlider", -110, "Sound", 0.0f, 1.0f, {});
}

void BuildGameplayTab(Engine& e, GameObject& panel, SettingsMenu& menu) {
    GameObject& tab = Tab(e, panel, "Gameplay", menu);
    menu.hintsText = SwitchButton(e, tab, "Hints", Layout::Centered({0, 170}, {620, 90}), menu, "ToggleHints");
    MakeBigButton(e, tab, "ResetProgress", Layout::Centered({0, 20}, {620, 110}), "RESET ALL PROGRESS",
                  {Bind(menu, "AskResetProgress")}, kDanger);
    menu.gameplayStatus = ui::MakeText(e, tab, "Status", Layout::Centered({0, -100}, {1400, 60}), "", 32, kAccentSoft);

    // The question is a child of the panel and not of the tab, and is made after the headings,
    // CLOSE and the tab bodies, so it is drawn above them all. Its two answers are separate
    // bindings, and nothing is reset by AskResetProgress's button being built here.
    GameObject& confirm = ui::MakePanel(e, panel, "ResetConfirm", Layout::Centered({0, -20}, {1300, 600}), kBackground);
    MakeTitle(e, confirm, "Start over as a new pilot?", 200.0f);
    ui::MakeText(e, confirm, "Text", Layout::Centered({0, 40}, {1200, 200}),
                 "Coins, aircraft, levels and rewards go back to a first start.\n"
                 "A dated copy of today's progress stays in the data folder;\nyour settings stay as they are.",
                 34, kMuted);
    MakeBigButton(e, confirm, "Confirm", Layout::Centered({-300, -190}, {520, 110}), "START OVER",
                  {Bind(menu, "ConfirmResetProgress")}, kDanger);
    MakeBigButton(e, confirm, "Cancel", Layout::Centered({300, -190}, {520, 110}), "KEEP MY PROGRESS",
                  {Bind(menu, "CancelResetProgress")}, kCool);
    confirm.SetActive(false);
    ui::MakeBackdrop(e, confirm);  // the question is answered before a tab or CLOSE takes a press
    menu.resetConfirm = confirm;
}

}  // namespace

// Needs volumes to outlive this call only as far as its two slider fields are filled. The menu
// component sits on the panel it controls, and the returned reference is how the caller opens the
// screen, since the panel is left inactive.
SettingsMenu& BuildSettingsPanel(Engine& engine, MusicControll& volumes, std::string sceneAfterReset) {
    GameObject& parent = ui::MakeCanvas(engine, "SettingsCanvas", 50);
    parent.GetComponent<Canvas>()->followsInterfaceSize = false;
    // The screen moves its own highlight over its rows and cells (with the capture of
    // a key), so the menus' focus stays off it.
    parent.GetComponent<Canvas>()->navigation = CanvasNavigation::Never;
    GameObject& panel = ui::MakePanel(engine, parent, "SettingsPanel", Layout::Centered({0, 0}, {1820, 1000}), kPanel);
    auto& menu = panel.AddComponent<SettingsMenu>();
    menu.sceneAfterReset = std::move(sceneAfterReset);
    MakeTitle(engine, panel, "Settings", 440.0f);
    MakeBigButton(engine, panel, "Close", Layout::Centered({780, 440}, {220, 84}), "CLOSE", {Bind(menu, "Close")},
                  kPanelLight);
    const char* tabNames[] = {"CONTROLS", "GRAPHICS", "SOUND", "GAMEPLAY"};
    for (int i = 0; i < 4; ++i) {
        // The heading centres are -600, -200, 200 and 600, and i becomes the argument of ShowTab.
        Button& b = MakeBigButton(engine, panel, std::string("Tab") + tabNames[i],
                                  Layout::Centered({-600.0f + 400.0f * static_cast<float>(i), 345}, {360, 80}),
                                  tabNames[i], {Bind(menu, "ShowTab", i)}, kPanelLight);
        GameObject& mark =
            ui::MakePanel(engine, b.gameObject(), "Mark", Layout::At({0.5f, 0.0f}, {0, 6}, {320, 8}), kAccent);
        mark.GetComponent<Image>()->raycastTarget = false;
        menu.tabMarks.push_back(mark);
    }
    // These four calls must keep the order of tabNames, because each adds its body to the end of
    // menu.tabs. Swapping two would make a heading's number point at another body. Gameplay also
    // comes last so that its question lies over the other tabs.
    BuildControlsTab(engine, panel, menu);
    BuildGraphicsTab(engine, panel, menu);
    BuildSoundTab(engine, panel, menu, volumes);
    BuildGameplayTab(engine, panel, menu);
    panel.SetActive(false);
    ui::MakeBackdrop(engine, panel);  // what lies around the panel takes no clicks meanwhile
    return menu;
}

}  // namespace sky::menus_ui
