// The play scene: one level of any flight mode, chosen by the stored mode, level and plane.

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdBreak.h"
#include "game/core/ButtonShortcut.h"
#include "game/core/ControlHints.h"
#include "game/core/HideOnFailedLoad.h"
#include "game/core/MusicControll.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SettingsMenu.h"
#include "game/flight/ActivatePlaneForCutscene.h"
#include "game/flight/AircraftTouchControls.h"
#include "game/flight/Animationdeactivator.h"
#include "game/flight/AudioSwitching.h"
#include "game/flight/CameraSmoothFollow.h"
#include "game/flight/InteracableObjects.h"
#include "game/flight/PilotWalk.h"
#include "game/flight/PlaneController.h"
#include "game/flight/PlatformDetector.h"
#include "game/flight/ThrottleLever.h"
#include "game/flight/active.h"
#include "game/flight/baloonscollision.h"
#include "game/flight/onenableGW.h"
#include "game/level/CamStats.h"
#include "game/level/GameManager.h"
#include "game/level/HudReadout.h"
#include "game/level/ObjectiveGuide.h"
#include "game/level/PassReaction.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "game/menus/PanelSwitch.h"
#include "game/rewards/RewardedVideo.h"
#include "game/rewards/rewardedPlane.h"
#include "kits/minimap/MiniMap.h"
#include "kits/minimap/MiniMapMarker.h"
#include "kits/touch/OnScreenControls.h"
#include "kits/touch/VirtualButton.h"
#include "kits/touch/VirtualJoystick.h"
#include "scenes/SceneBuilders.h"
#include "scenes/ads/AdPlacements.h"
#include "scenes/content/ContentFile.h"
#include "scenes/levels/AircraftBuilder.h"
#include "scenes/levels/AircraftModel.h"
#include "scenes/levels/CombatBuilder.h"
#include "scenes/levels/HudBuilder.h"
#include "scenes/levels/LevelBuilder.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/levels/OpenWorldBuilder.h"
#include "scenes/menus/GunModels.h"
#include "scenes/menus/SettingsPanel.h"

namespace sky {

namespace {

constexpr Color kPanel = Color::Hex(0x1B2433E8);
constexpr Color kPanelSolid = Color::Hex(0x141C28FF);
constexpr Color kBar = Color::Hex(0x1B243399);
constexpr Color kAccent = Color::Hex(0xF2913DFF);
constexpr Color kCalm = Color::Hex(0x3D7BD6FF);
constexpr Color kGold = Color::Hex(0xF2C744FF);
constexpr Color kAlert = Color::Hex(0xE5533DFF);
constexpr Color kHint = Color::Hex(0xDDE6F2C0);

struct ScreenSettings {
    std::vector<std::string> crashReasons;
    std::string rateUsAddress;
    std::vector<std::string> planes;
};

ScreenSettings LoadScreenSettings(Engine& engine) {
    ScreenSettings settings;
    content::ContentLoad load = content::ContentFile::Load(content::ContentRoot() / "levels" / "screens.json");
    if (!load.file) {
        engine.log().Error(load.error);
        return settings;
    }
    content::Reader reader(*load.file);
    content::Reader::Node root = reader.Root();
    settings.crashReasons = root.Strings("crashReasons");
    settings.rateUsAddress = root.String("rateUsAddress", "");
    settings.planes = root.Strings("planes");
    if (settings.crashReasons.size() != std::size(UIManager::kCrashNames)) {
        root.Fail("crashReasons", "needs " + std::to_string(std::size(UIManager::kCrashNames)) + " texts");
    }
    if (!reader.ok()) engine.log().Error(reader.Report());
    return settings;
}

std::vector<SkyMaterial> Skies() {
    SkyMaterial plain{.name = "Default"};
    SkyMaterial thunder{.name = "Thunder",
                        .top = Color::Hex(0x2A2F38FF),
                        .horizon = Color::Hex(0x5A606BFF),
                        .ground = Color::Hex(0x30343AFF),
                        .exposure = 1.0f,
                        .stars = false,
                        .clouds = 0.95f};
    SkyMaterial night{.name = "Night",
                      .top = Color::Hex(0x060B1CFF),
                      .horizon = Color::Hex(0x1C2847FF),
                      .ground = Color::Hex(0x10131AFF),
                      .exposure = 0.7f,
                      .stars = true,
                      .clouds = 0.1f};
    SkyMaterial space{.name = "Space",
                      .top = Color::Hex(0x000000FF),
                      .horizon = Color::Hex(0x0A0A1AFF),
                      .ground = Color::Hex(0x000000FF),
                      .exposure = 1.0f,
                      .stars = true,
                      .clouds = 0.0f};
    SkyMaterial day{.name = "Day",
                    .top = Color::Hex(0x3A78D4FF),
                    .horizon = Color::Hex(0xC4DDF2FF),
                    .ground = Color::Hex(0x5A6B4AFF),
                    .exposure = 1.0f,
                    .stars = false,
                    .clouds = 0.3f};
    // Past the controller's five: the private-aircraft and career levels' evening.
    SkyMaterial sunset{.name = "Sunset",
                       .top = Color::Hex(0x26346AFF),
                       .horizon = Color::Hex(0xF2A06AFF),
                       .ground = Color::Hex(0x4A3A40FF),
                       .exposure = 1.0f,
                       .stars = false,
                       .clouds = 0.3f};
    return {plain, thunder, night, space, day, sunset};
}

Text& Label(Engine& e, GameObject& parent, std::string name, Layout layout, std::string text, int size,
            Color color = kWhite, TextAlign align = TextAlign::MiddleCenter) {
    Text& t = ui::MakeText(e, parent, std::move(name), layout, std::move(text), size, color);
    t.alignment = align;
    return t;
}

// What the player reads: the rule's form of a raw read-out, which stays in the tree
// (hidden) for the components that write it.
Text& Readout(Engine& e, GameObject& parent, Text& raw, Layout layout, const char* rule, Text* caption = nullptr,
              Timer* timer = nullptr) {
    raw.gameObject().SetActive(false);
    Text& shown =
        Label(e, parent, raw.gameObject().name() + "Readout", layout, raw.text, raw.fontSize, raw.color, raw.alignment);
    auto& readout = shown.gameObject().AddComponent<HudReadout>();
    readout.rule = rule;
    readout.source = raw;
    if (caption) readout.caption = *caption;
    if (timer) readout.timer = *timer;
    return shown;
}

// A centred dialog with a title bar.
GameObject& Dialog(Engine& e, GameObject& parent, std::string name, Vec2 size, std::string title, Color titleColor) {
    GameObject& panel = ui::MakePanel(e, parent, std::move(name), Layout::Centered({0, 0}, size), kPanel);
    Text& t = Label(e, panel, "Title", Layout::At({0.5f, 1.0f}, {0, -70}, {size.x - 80, 100}), std::move(title), 64,
                    titleColor);
    t.bold = true;
    panel.SetActive(false);
    ui::MakeBackdrop(e, panel);
    return panel;
}

// The touch screen's flight controls: the thumb stick, the air brakes and the
// steering buttons (tilt, stick, recentre), shown only to a player who touches the
// screen. Every aircraft's arcade controller shares the buttons.
levels::SteeringControls BuildTouchFlightControls(Engine& e, GameManager& gm, GameObject& controls) {
    GameObject& touch = ui::MakeElement(e, controls, "TouchControls", Layout::Stretch());
    controls.AddComponent<OnScreenControls>().controls = {touch};
    GameObject& stick = e.CreateObject("joyStickImage", &touch.transform());
    auto& joystick = stick.AddComponent<VirtualJoystick>();
    joystick.center = {0.12f, 0.55f};
    joystick.radius = 0.14f;
    GameObject& brakes = e.CreateObject("AirBrakes", &touch.transform());
    auto& brake = brakes.AddComponent<VirtualButton>();
    brake.center = {0.72f, 0.35f};
    brake.label = "BRAKE";
    // Every aircraft carries a gun, so the trigger stands beside both kinds of controls.
    GameObject& trigger = e.CreateObject("FireButton", &touch.transform());
    auto& fire = trigger.AddComponent<VirtualButton>();
    fire.center = {0.86f, 0.65f};  // above the throttle lever and its caption
    fire.button = "Shoot";
    fire.label = "FIRE";

    GameObject& steering = ui::MakeElement(e, touch, "SteeringButtons", Layout::Stretch());
    auto& shown = touch.AddComponent<AircraftTouchControls>();
    shown.arcadeControls = steering;
    shown.aerodynamicControls = brakes;
    // Beside the stick, where the thumb that steers can reach them.
    auto button = [&](const char* name, float y, const char* label, ActionBinding action) -> Button& {
        return ui::MakeButton(e, steering, name, Layout::At({0, 0.5f}, {540, y}, {230, 100}), label, {action}, kCalm);
    };
    levels::SteeringControls out;
    out.tilt = button("tilt", 70, "TILT", Bind(gm, "ChangeControls", 0));
    out.joyStick = button("joyStick", 70, "STICK", Bind(gm, "ChangeControls", 1));
    out.reset = button("reset", -50, "RECENTRE", Bind(gm, "ResetBalance"));
    out.joyStick->gameObject().SetActive(false);  // the stick steers until the player asks for tilt
    out.reset->gameObject().SetActive(false);
    out.joyStickImage = stick;
    touch.SetActive(false);
    return out;
}

// Speed, altitude and heading dials in a row above the pressure line, each with its
// caption and read-out below its face, reading the cockpit's (hidden) texts.
void BuildDialRow(Engine& e, GameObject& parent, Text& speed, Text& height, Text& heading) {
    const std::pair<Text*, const char*> dials[] = {{&speed, "speed"}, {&height, "altitude"}, {&heading, "heading"}};
    for (int i = 0; i < 3; ++i) {
        const Layout face = Layout::At({0, 0}, {170.0f + 250.0f * static_cast<float>(i), 250}, {200, 200});
        Text& caption =
            Label(e, parent, std::string(dials[i].second) + "Caption", levels::DialCaptionLayout(face), "", 22, kGold);
        Text& shown = Readout(e, parent, *dials[i].first, levels::DialReadoutLayout(face), dials[i].second, &caption);
        levels::BuildDial(e, parent, dials[i].second, face, *shown.gameObject().GetComponent<HudReadout>());
    }
}

// The cockpit: three dials with their read-outs, the speed button, the boost's
// sound and camera effects, and the meal service of the long free-flight levels.
void BuildCockpit(Engine& e, GameManager& gm, GameObject& controls, Slider& throttle, GameObject& followCamera) {
    gm.slider = throttle;
    // The controller's own needles keep turning by their rules (the speed needle reads
    // the throttle lever) under a hidden holder, so showing one shows nothing; the
    // dials the player reads turn by what their read-outs say.
    GameObject& needles = ui::MakeElement(e, controls, "CockpitNeedles", Layout::Stretch());
    needles.SetActive(false);
    for (auto [name, slot] :
         {std::pair{"speedNeedle", &gm.speedNeedle}, std::pair{"altitudeNeedle", &gm.altitudeNeedle},
          std::pair{"directionNeedle", &gm.directionNeedle}}) {
        *slot = ui::MakeImage(e, needles, name, Layout::Centered({0, 0}, {12, 180}), "", kAccent).gameObject();
    }
    Text& speed = Label(e, controls, "speed", Layout::At({0, 0}, {170, 320}, {240, 50}), "0", 36);
    Text& pressure = Label(e, controls, "pressure", Layout::At({0, 0}, {170, 30}, {240, 40}), "0", 28, kGold);
    Text& height = Label(e, controls, "heightText", Layout::At({0, 0}, {420, 320}, {240, 50}), "0", 36);
    Text& heading = Label(e, controls, "heading", Layout::At({0, 0}, {670, 320}, {240, 50}), "0", 36);
    gm.speed = speed;
    gm.pressure = pressure;
    gm.heightText = height;
    BuildDialRow(e, controls, speed, height, heading);
    // The boarded plane of the open world reads the same dials on its own controls.
    if (gm.planeControlsCanvas) BuildDialRow(e, *gm.planeControlsCanvas, speed, height, heading);
    Text& pressureCaption =
        Label(e, controls, "pressureCaption", Layout::At({0, 0}, {110, 30}, {160, 40}), "PRESSURE", 22, kGold);
    Readout(e, controls, pressure, Layout::At({0, 0}, {250, 30}, {160, 40}), "pressure", &pressureCaption);
    Button& power = ui::MakeButton(e, controls, "SpeedButton", Layout::At({1, 0}, {-320, 120}, {180, 110}), "1x",
                                   {Bind(gm, "ChangeSpeedMultiplier")}, kAccent);
    gm.powerText = power.gameObject().GetComponentInChildren<Text>(true);
    // Said above it, as the dials' captions are: "1x" alone reads as nothing.
    Label(e, controls, "SpeedButtonCaption", Layout::At({1, 0}, {-320, 196}, {260, 32}), "ENGINE POWER", 22, kGold);
    GameObject& boost = e.CreateObject("boostAudio");
    auto& boostSound = boost.AddComponent<AudioSource>();
    boostSound.clip = std::string(clips::kBoost);
    boostSound.playOnAwake = false;
    gm.boostAudio = boostSound;
    for (const char* effect : {"Bloom", "MotionBlur"}) {
        e.CreateObject(effect, &followCamera.transform()).SetActive(false);
    }
    followCamera.AddComponent<Animator>();
    gm.MainCameraa = followCamera;
    gm.cameraNo = {followCamera};
    gm.GamePlayCamera = followCamera;
    Button& meal = ui::MakeButton(e, controls, "serveMealButton", Layout::At({0.5f, 0}, {0, 160}, {360, 110}),
                                  "SERVE MEAL", {Bind(gm, "ServeMealDialogue")}, kAccent);
    meal.gameObject().SetActive(false);
    gm.serveMealButton = meal.gameObject();
    GameObject& dialogue =
        ui::MakePanel(e, controls, "serveMealDialogue", Layout::At({0.5f, 0}, {0, 330}, {900, 140}), kPanel);
    Label(e, dialogue, "Speech", Layout::Stretch(20), "Ladies and gentlemen, dinner is now being served.", 36);
    dialogue.SetActive(false);
    gm.serveMealDialogue = dialogue;
}

// An open-world notice that holds the game still while it shows, closed by FLY ON.
void PauseWhileShown(Engine& e, GameObject& panel, float y) {
    auto& still = panel.AddComponent<onenableGW>();
    auto& close = panel.AddComponent<PanelSwitch>();
    close.target = panel;
    ui::MakeButton(e, panel, "FlyOn", Layout::At({0.5f, 0}, {0, y}, {400, 120}), "FLY ON",
                   {Bind(still, "NORMALTIME"), Bind(close, "Hide")}, kAccent);
}

// A ring of sparks that plays once over a mission notice, on real time since the
// notice holds the game, and hides at the end of its animation; FLY ON waits for it.
void AddCelebration(Engine& e, GameObject& panel) {
    Transform* flyOn = panel.transform().Find("FlyOn");
    if (!flyOn) return;
    GameObject& spin = ui::MakeElement(e, panel, "Spin", Layout::Centered({0, 90}, {400, 120}));
    for (int i = 0; i < 12; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
        Image& spark = ui::MakeImage(e, spin, "Spark" + std::to_string(i),
                                     Layout::Centered({std::sin(a) * 170.0f, std::cos(a) * 60.0f}, {22, 22}), "dot",
                                     i % 2 ? kGold : kAccent);
        spark.raycastTarget = false;
    }
    auto& animator = spin.AddComponent<Animator>();
    animator.unscaledTime = true;
    animator.controller.states = {AnimatorState{.name = "Celebrate", .length = 1.2f}};
    spin.AddComponent<Animationdeactivator>();
    auto& next = panel.AddComponent<active>();
    next.NextButton = flyOn->gameObject();
    next.Spin = spin;
}

// The pilot walks into a parked aircraft's zone to be offered BOARD for it.
void AddBoardingZone(Engine& e, GameObject& parked, int slot) {
    GameObject& zone = e.CreateObject("BoardingZone", &parked.transform());
    auto& volume = zone.AddComponent<SphereCollider>();
    volume.radius = 22.0f;  // the planes stand 60 m apart
    volume.isTrigger = true;
    zone.AddComponent<InteracableObjects>().selectedDummyPlane = slot;
    auto& marker = parked.AddComponent<MiniMapMarker>();
    marker.color = Color::Hex(0xE8ECF2FF);
    marker.size = 16.0f;
}

// Open world: five parked aircraft on the city airfield, each with the flyable
// aircraft that takes its place when the pilot boards (slot 3 is a parked model only).
void BuildOpenWorldPlanes(Engine& e, GameManager& gm, UIManager& ui, GameObject& canvas,
                          const std::vector<levels::AircraftDef>& aircraft) {
    if (!gm.LevelMode4 || aircraft.empty() || !gm.throttel) return;
    GameObject& field = e.CreateObject("OpenWorldAirfield", &gm.LevelMode4->transform());
    Slider& throttle = *gm.throttel;
    const int kinds[] = {0, 3, 7, 4, 9};
    std::vector<Ref<AudioSource>> unused;
    for (int slot = 0; slot < 5; ++slot) {
        const levels::AircraftDef& def = aircraft[static_cast<std::size_t>(kinds[slot]) % aircraft.size()];
        const Vec3 at{-120.0f + 60.0f * static_cast<float>(slot), 2.0f + def.hull.y * 0.5f, -300.0f};
        GameObject& parked =
            levels::BuildParkedAircraft(e, "StoppedPlanesObj" + std::to_string(slot), def, &field.transform());
        parked.transform().SetPosition(at);
        gm.StoppedPlanesObj.push_back(parked);
        AddBoardingZone(e, parked, slot);
        GameObject& plane = levels::BuildAircraft(e, "PlayerSelectedPlane" + std::to_string(slot), def,
                                                  {throttle, &ui.disableAudio, true}, &field.transform());
        plane.transform().SetPosition(at);
        if (auto* body = plane.GetComponent<Rigidbody>()) body->isKinematic = false;
        if (auto* sound = plane.GetComponent<AudioSource>()) sound->SetEnabled(true);
        plane.AddComponent<baloonscollision>();
        gm.PlayerSelectedPlane.push_back(plane);
    }
    const char* cameras[] = {"Plane1Camera", "Plane2Camera", "Plane3Camera"};
    for (int i = 0; i < 3; ++i) {
        GameObject& camera =
            e.CreateObject(cameras[i], &gm.PlayerSelectedPlane[static_cast<std::size_t>(i)]->transform());
        camera.transform().SetLocalPosition({0, 6, -18});
        camera.transform().SetLocalEulerAngles({12, 0, 0});
        camera.AddComponent<Camera>().depth = 2.0f;
        camera.SetActive(false);
        if (i == 0) gm.Plane1Camera = camera;
        if (i == 1) gm.Plane2Camera = camera;
        if (i == 2) gm.Plane3Camera = camera;
    }
    GameObject& missionTwoStart = e.CreateObject("PlayerMission2Pos", &field.transform());
    missionTwoStart.transform().SetPosition({0, 120, 200});
    gm.PlayerMission2Pos = missionTwoStart;
    gm.EnterInPlanebtnObj = ui.RideIn;
    gm.ExitInPlanebtnObj = ui.RideOut;
    GameObject& lose = Dialog(e, canvas, "LosePanel", {1100, 500}, "MISSION FAILED", kAlert);
    Label(e, lose, "Reason", Layout::Centered({0, 0}, {1000, 120}), "Time ran out, or a red donut was touched.", 44);
    ui::MakeButton(e, lose, "Restart", Layout::At({0.5f, 0}, {-230, 100}, {400, 120}), "RESTART", {Bind(ui, "Restart")},
                   kCalm);
    PauseWhileShown(e, lose, 100);
    lose.transform().Find("FlyOn")->gameObject().GetComponent<RectTransform>()->anchoredPosition = {230, 100};
    gm.LosePanel = lose;
    if (ui.OPMissionObjectivePanel) {
        Text& countdown = Label(e, *ui.OPMissionObjectivePanel, "textDisplay",
                                Layout::At({0.5f, 0}, {0, 100}, {440, 40}), "", 30, kGold);
        gm.textDisplay = countdown;
        Readout(e, *ui.OPMissionObjectivePanel, countdown, Layout::At({0.5f, 0}, {0, 100}, {440, 40}), "countdown");
    }
    field.transform().SetAsLastSibling();
}

void BuildCutscenes(Engine& e, GameObject& root, const std::string& list, const std::vector<std::string>& shapes,
                    std::vector<Ref<GameObject>>& out) {
    for (int i = 0; i < 3; ++i) {
        GameObject& cutscene = e.CreateObject(list + std::to_string(i), &root.transform());
        cutscene.transform().SetPosition({static_cast<float>(i) * 40.0f, 40.0f, 200.0f});
        auto& show = cutscene.AddComponent<ActivatePlaneForCutscene>();
        for (std::size_t p = 0; p < shapes.size(); ++p) {
            GameObject& plane = e.CreateObject("planes" + std::to_string(p), &cutscene.transform());
            auto& look = plane.AddComponent<Renderer>();
            look.mesh = Mesh::Aircraft(shapes[p], 1.0f);
            levels::AddAircraftParts(e, plane, shapes[p], 1.0f, true);
            plane.SetActive(false);
            show.planes.push_back(plane);
        }
        GameObject& camera = e.CreateObject("CutsceneCamera", &cutscene.transform());
        camera.transform().SetLocalPosition({30, 8, -30});
        camera.transform().LookAt(cutscene.transform().position());
        camera.AddComponent<Camera>().depth = 3.0f;
        cutscene.SetActive(false);
        out.push_back(cutscene);
    }
}

// The controller object: level controller, screens and clock together, with the
// keys that press the screens' own buttons.
struct Controller {
    GameManager& gm;
    UIManager& ui;
    Timer& timer;
};

Controller BuildController(Engine& e, const ScreenSettings& settings, const std::vector<SkyMaterial>& skies) {
    GameObject& controller = e.CreateObject("GameManager");
    auto& gm = controller.AddComponent<GameManager>();
    auto& ui = controller.AddComponent<UIManager>();
    auto& timer = controller.AddComponent<Timer>();
    // Esc and the gamepad's Start: resume when a pause screen is open, else pause.
    // The settings screen over a pause screen closes first.
    // A pause button under a dialog (a mission's briefing) is out of reach: Esc is then
    // the dialog's own.
    auto& cancel = controller.AddComponent<ButtonShortcut>();
    cancel.actions = {"SettingsMenu.Close", "UIManager.Resume",         "UIManager.NewResume",
                      "UIManager.Pause",    "UIManager.openWorldPause", "UIManager.TPPPause"};
    cancel.backActions = {"SettingsMenu.Close", "UIManager.Resume", "UIManager.NewResume"};
    cancel.reachableOnly = true;
    // E and the gamepad's Y: the open world's BOARD on foot, EXIT in a landed plane.
    auto& board = controller.AddComponent<ButtonShortcut>();
    board.inputButton = "Board";
    board.actions = {"GameManager.PlaneEnter", "GameManager.PlaneExit"};
    board.reachableOnly = true;
    // Enter and the gamepad's A: the briefing's OK, then the win screen's next level.
    // F2 and the gamepad's Back: the settings, from a pause screen.
    auto& settingsKey = controller.AddComponent<ButtonShortcut>();
    settingsKey.inputButton = "Settings";
    settingsKey.actions = {"SettingsMenu.Open"};
    auto& submit = controller.AddComponent<ButtonShortcut>();
    submit.inputButton = "Submit";
    submit.actions = {"UIManager.CloseInstruction", "UIManager.NextLevel"};
    auto& click = controller.AddComponent<AudioSource>();
    click.clip = std::string(clips::kClick);
    click.playOnAwake = false;
    gm.skyboxs = skies;
    gm.skyboxExposure = 0.61f;
    ui.gm = gm;
    ui.gameManager = gm;
    ui.myAudio = click;
    ui.gameWin = std::string(clips::kWin);
    ui.gameLose = std::string(clips::kLose);
    ui.coinsSound = std::string(clips::kCoin);
    ui.crashReasons = settings.crashReasons;
    timer.UI = ui;
    return {gm, ui, timer};
}

// The screens while flying: the top bar, the mission line and the two control sets.
struct PlayScreen {
    GameObject& controls;  // mode1Controls, where the throttle and the cockpit sit
    Slider& throttle;
    ObjectiveGuide& guide;
};

PlayScreen BuildPlayScreen(Engine& e, GameManager& gm, UIManager& ui, Timer& timer, GameObject& canvas) {
    // The way to the next objective, under the HUD: the open world hides the play screen.
    ObjectiveGuide& guide = levels::BuildGuidance(e, canvas);
    // A ring or checkpoint that counts flashes the picture and shows "+1", under the HUD.
    GameObject& reaction = ui::MakeElement(e, canvas, "PassReaction", Layout::Stretch());
    auto& pass = reaction.AddComponent<PassReaction>();
    pass.ui = ui;
    pass.flash = ui::MakeImage(e, reaction, "PassFlash", Layout::Stretch(), "", kGold);
    pass.flash->raycastTarget = false;
    pass.popup = Label(e, reaction, "PassPopup", Layout::Centered({0, 150}, {300, 110}), "+1", 96, kGold);
    pass.popup->bold = true;
    pass.popup->raycastTarget = false;
    GameObject& play = ui::MakeElement(e, canvas, "gamePlayDialogue", Layout::Stretch());
    guide.keepClearOf = {play};
    ui.gamePlayDialogue = play;
    GameObject& bar = ui::MakePanel(e, play, "TopBar", Layout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}}, kBar);
    ui.levelNo = Label(e, bar, "levelNo", Layout::At({0, 0.5f}, {40, 0}, {420, 80}, {0, 0.5f}), "Level No: 1", 40,
                       kWhite, TextAlign::MiddleLeft);
    // Every number of the bar has its caption above it.
    Text& clock = Label(e, bar, "timerText", Layout::Centered({0, -14}, {360, 80}), "00:00", 60, kGold);
    timer.timerText = clock;
    Text& clockCaption = Label(e, bar, "timerCaption", Layout::Centered({0, 38}, {360, 30}), "TIME LEFT", 22, kGold);
    Readout(e, bar, clock, Layout::Centered({0, -14}, {360, 80}), "clock", &clockCaption, &timer);
    ui.TotalcheckpointText = Label(e, bar, "TotalcheckpointText", Layout::At({1, 0.5f}, {-420, -14}, {300, 70}),
                                   "0 / 0", 44, kWhite, TextAlign::MiddleRight);
    Label(e, bar, "checkpointCaption", Layout::At({1, 0.5f}, {-420, 38}, {300, 30}), "CHECKPOINTS", 22, kWhite,
          TextAlign::MiddleRight);
    gm.PlayerScoreText = Label(e, bar, "PlayerScoreText", Layout::At({1, 0.5f}, {-140, -14}, {220, 70}), "0", 40, kGold,
                               TextAlign::MiddleRight);
    Label(e, bar, "scoreCaption", Layout::At({1, 0.5f}, {-140, 38}, {220, 30}), "HOURS", 22, kGold,
          TextAlign::MiddleRight);
    ui.InGameMissionText = Label(e, play, "InGameMissionText", Layout::At({0.5f, 1}, {0, -170}, {1400, 70}), "", 30);
    auto& hints = play.AddComponent<ControlHints>();
    hints.hintText = Label(e, play, "ControlHints", Layout::At({0.5f, 0}, {0, 36}, {1500, 44}), "", 22, kHint);
    hints.turnsByNose = [flown = Ref<GameManager>(&gm)] {
        return flown && flown->activePlayer && flown->activePlayer->GetComponent<PlaneController>() != nullptr;
    };

    GameObject& mode1 = ui::MakeElement(e, play, "mode1Controls", Layout::Stretch());
    Slider& throttle = ui::MakeSlider(e, mode1, "slider", Layout::At({1, 0}, {-120, 300}, {80, 440}), 0.0f, 1.0f, 0.5f,
                                      {Bind(gm, "PlaneForward")});
    throttle.direction = SliderDirection::BottomToTop;
    throttle.gameObject().AddComponent<ThrottleLever>();
    ui.throttleScrollbar = throttle.gameObject();
    Label(e, mode1, "ThrottleLabel", Layout::At({1, 0}, {-120, 560}, {220, 50}), "THROTTLE", 28);
    ui::MakeButton(e, mode1, "PauseButton", Layout::At({0, 1}, {110, -190}, {160, 100}), "II", {Bind(ui, "Pause")},
                   kAccent);
    // One pause button in flight: the third-person pause (which never freezes) has no
    // button of its own here, so a player never meets two that differ.
    GameObject& mode2 = ui::MakeElement(e, play, "mode2Controls", Layout::Stretch());
    ui.mode1Controls = mode1;
    ui.mode2Controls = mode2;
    ui.allControls = {mode1, mode2};
    return {mode1, throttle, guide};
}

void BuildBriefing(Engine& e, GameManager& gm, UIManager& ui, GameObject& canvas) {
    GameObject& instruction = Dialog(e, canvas, "instructionDialogue", {1300, 700}, "MISSION", kGold);
    Text& instructionText = Label(e, instruction, "instructionText", Layout::Centered({0, 20}, {1140, 380}), "", 44,
                                  kWhite, TextAlign::UpperLeft);
    ui.instructionText = instructionText;
    Button& ok = ui::MakeButton(e, instruction, "okButton", Layout::At({0.5f, 0}, {0, 100}, {360, 120}), "OK",
                                {Bind(ui, "CloseInstruction")}, kAccent);
    ok.gameObject().SetActive(false);
    gm.okButton = ok.gameObject();
    ui.instructionDialogue = instruction;

    GameObject& story = Dialog(e, canvas, "initialStory", {1300, 700}, "YOUR STORY", kGold);
    Label(e, story, "Story", Layout::Centered({0, 0}, {1140, 380}), "Every great pilot starts with one flight.", 44);
    ui.initialStory = story;
}

// Every pause and result panel lets the player restart or go back to the menu.
void AddLeaveButtons(Engine& e, UIManager& ui, GameObject& panel, float y) {
    ui::MakeButton(e, panel, "Restart", Layout::At({0.5f, 0}, {-230, y}, {400, 120}), "RESTART", {Bind(ui, "Restart")},
                   kCalm);
    ui::MakeButton(e, panel, "MainMenu", Layout::At({0.5f, 0}, {230, y}, {400, 120}), "MAIN MENU",
                   {Bind(ui, "MainMenu")}, kCalm);
}

void BuildPausePanels(Engine& e, UIManager& ui, GameObject& canvas, PanelSwitch& settings) {
    const Vec2 size{1000, 720};
    auto settingsButton = [&](GameObject& panel) {
        ui::MakeButton(e, panel, "Settings", Layout::Centered({0, -95}, {500, 100}), "SETTINGS",
                       {Bind(settings, "Show")}, kCalm);
    };
    GameObject& pause = Dialog(e, canvas, "pauseDialogue", size, "PAUSED", kWhite);
    ui::MakeButton(e, pause, "Resume", Layout::Centered({0, 40}, {500, 130}), "RESUME", {Bind(ui, "Resume")}, kAccent);
    settingsButton(pause);
    AddLeaveButtons(e, ui, pause, 110);
    ui.pauseDialogue = pause;
    GameObject& owPause = Dialog(e, canvas, "openWorldPausepauseDialogue", size, "PAUSED", kWhite);
    ui::MakeButton(e, owPause, "Resume", Layout::Centered({0, 40}, {500, 130}), "RESUME",
                   {Bind(ui, "NewResume"), Bind(ui, "DeActiveAllScreens")}, kAccent);
    settingsButton(owPause);
    AddLeaveButtons(e, ui, owPause, 110);
    ui.openWorldPausepauseDialogue = owPause;
    GameObject& tppPause = Dialog(e, canvas, "TPPpauseDialogue", size, "PAUSED", kWhite);
    ui::MakeButton(e, tppPause, "Resume", Layout::Centered({0, 40}, {500, 130}), "RESUME",
                   {Bind(ui, "NewResume"), Bind(ui, "DeActiveAllScreens")}, kAccent);
    settingsButton(tppPause);
    AddLeaveButtons(e, ui, tppPause, 110);
    ui.TPPpauseDialogue = tppPause;
}

// What the level-complete screen adds for ads: the double-coins video beside NEXT
// LEVEL, the banner at its free bottom-left corner and career's gift aircraft.
void BuildWinScreenAds(Engine& e, UIManager& ui, GameObject& win) {
    auto& video = win.AddComponent<RewardedVideo>();
    video.CoinText = ui.LevelEarnedScore;
    Button& twice = ui::MakeButton(e, win, "DoubleCoins", Layout::Centered({450, -90}, {300, 130}), "x2 COINS",
                                   {Bind(video, "ShowRewardedVideo", RewardedVideo::kDoubleCoins)}, kGold);
    video.DoubleCoinsButton = twice.gameObject();
    Label(e, twice.gameObject(), "Hint", Layout::At({0.5f, 0}, {0, -22}, {300, 40}), "watch a video", 26, kWhite);
    ads_ui::AddBannerSlot(e, win);

    GameObject& offer = ui::MakeElement(e, win, "rewardedPlane", Layout::Stretch());
    auto& plane = offer.AddComponent<rewardedPlane>();
    GameObject& bg = ui::MakePanel(e, *ui.canvas, "bg", Layout::Stretch(), Color::Hex(0x0B1422F0));
    bg.SetActive(false);
    plane.bg = bg;
    for (const rewardedPlane::Offer& row : rewardedPlane::Offers()) {
        GameObject& panel = Dialog(e, bg, "panels" + std::to_string(row.panel), {1100, 760}, "NEW AIRCRAFT!", kGold);
        ui::MakeImage(e, panel, "Picture", Layout::Centered({0, 70}, {760, 380}),
                      "offer_plane_" + std::to_string(row.plane));
        Label(e, panel, "Text", Layout::Centered({0, -165}, {1000, 70}), "Yours to fly in the next level", 40);
        ui::MakeButton(e, panel, "Fly", Layout::At({0.5f, 0}, {0, 100}, {420, 120}), "FLY IT",
                       {Bind(plane, "ClosePresentation")}, kAccent);
        plane.panels.push_back(panel);
    }
}

// The settings screen over the pause screens; its sound tab sets the level's music
// and the click, like the main menu's.
void BuildInFlightSettings(Engine& e, GameManager& gm, UIManager& ui, PanelSwitch& opener) {
    GameObject& holder = e.CreateObject("InFlightSettings");
    auto& volumes = holder.AddComponent<MusicControll>();
    if (ui.BMAudioSoure) volumes.Music = ui.BMAudioSoure->GetComponent<AudioSource>();
    volumes.ButtonSound = gm.gameObject().GetComponent<AudioSource>();
    SettingsMenu& menu = menus_ui::BuildSettingsPanel(e, volumes);
    opener.target = menu.gameObject();
    menu.coveredScreens = {ui.pauseDialogue, ui.openWorldPausepauseDialogue, ui.TPPpauseDialogue};
    for (GameObject* pause :
         {ui.pauseDialogue.Get(), ui.openWorldPausepauseDialogue.Get(), ui.TPPpauseDialogue.Get()}) {
        Transform* button = pause ? pause->transform().Find("Settings") : nullptr;
        if (Button* b = button ? button->gameObject().GetComponent<Button>() : nullptr)
            b->onClick.push_back(Bind(menu, "Open"));
    }
}

// The win and lose screens, the mission-complete notice, loading and unlock notices.
void BuildResultPanels(Engine& e, GameManager& gm, UIManager& ui, GameObject& canvas, const ScreenSettings& settings) {
    GameObject& win = Dialog(e, canvas, "gameWinDialogue", {1300, 820}, "LEVEL COMPLETE", kGold);
    Label(e, win, "RewardLabel", Layout::Centered({-200, 180}, {500, 80}), "Level reward", 44, kWhite,
          TextAlign::MiddleLeft);
    ui.LevelEarnedScore = Label(e, win, "LevelEarnedScore", Layout::Centered({300, 180}, {400, 80}), "0", 56, kGold,
                                TextAlign::MiddleRight);
    Label(e, win, "BalanceLabel", Layout::Centered({-200, 70}, {500, 80}), "Hours Earned: ", 44, kWhite,
          TextAlign::MiddleLeft);
    ui.TotalScore =
        Label(e, win, "TotalScore", Layout::Centered({300, 70}, {400, 80}), "0", 56, kGold, TextAlign::MiddleRight);
    Button& next = ui::MakeButton(e, win, "nextButton", Layout::Centered({0, -90}, {560, 130}), "NEXT LEVEL",
                                  {Bind(ui, "NextLevel")}, kAccent);
    ui.nextButton = next.gameObject();
    AddLeaveButtons(e, ui, win, 110);
    // Left of NEXT LEVEL, as x2 COINS stands right of it: clear of the title.
    ui::MakeButton(e, win, "RateUs", Layout::Centered({-450, -90}, {260, 130}), "RATE",
                   {Bind(ui, "OpenLink", settings.rateUsAddress)}, kCalm);
    ui.gameWinDialogue = win;
    BuildWinScreenAds(e, ui, win);

    GameObject& missionComplete = Dialog(e, canvas, "CompleteWinPa", {1100, 420}, "MISSION COMPLETE", kGold);
    Label(e, missionComplete, "Text", Layout::Centered({0, 20}, {1000, 80}), "Well flown, pilot!", 48);
    PauseWhileShown(e, missionComplete, 90);
    AddCelebration(e, missionComplete);
    gm.CompleteWinPa = missionComplete;

    GameObject& lose = Dialog(e, canvas, "gameOverDialogue", {1300, 720}, "LEVEL FAILED", kAlert);
    ui.crashText = Label(e, lose, "crashText", Layout::Centered({0, 60}, {1140, 160}), "", 48);
    AddLeaveButtons(e, ui, lose, 110);
    ui.gameOverDialogue = lose;

    GameObject& loading = ui::MakePanel(e, canvas, "loadingDialogue", Layout::Stretch(), kPanelSolid);
    Label(e, loading, "Loading", Layout::Centered({0, 0}, {800, 120}), "Loading...", 72);
    loading.AddComponent<HideOnFailedLoad>();
    ads_ui::AddBannerSlot(e, loading);
    loading.SetActive(false);
    ui.loadingDialogue = loading;

    GameObject& unlock = Dialog(e, canvas, "unLockPanel", {900, 300}, "NEW LEVEL UNLOCKED", kGold);
    ui.unLockPanel = unlock;
    GameObject& unlock1 = Dialog(e, canvas, "unLockPanel1", {900, 300}, "NEW MODE UNLOCKED", kGold);
    ui.unLockPanel1 = unlock1;
}

// The ad break: every 40 s of flight the level pauses and offers an ad over its pause panel.
void BuildAdBreak(Engine& e, GameObject& canvas) {
    GameObject& holder = e.CreateObject("AdBreak");
    auto& adBreak = holder.AddComponent<AdBreak>();
    adBreak.InvokeHere = true;
    // Solid and larger than the pause panel it lies on, so none of that shows through.
    GameObject& panel = Dialog(e, canvas, "AdPanel", {1100, 720}, "AD BREAK", kGold);
    panel.GetComponent<Image>()->color = kPanelSolid;
    Label(e, panel, "Text", Layout::Centered({0, 40}, {900, 80}), "Take a short break?", 44);
    ui::MakeButton(e, panel, "WatchAd", Layout::At({0.5f, 0}, {-230, 100}, {400, 120}), "WATCH AD",
                   {Bind(adBreak, "WatchAd")}, kAccent);
    ui::MakeButton(e, panel, "Close", Layout::At({0.5f, 0}, {230, 100}, {400, 120}), "NOT NOW",
                   {Bind(adBreak, "ClosePanel")}, kCalm);
    adBreak.AdPanel = panel;
}

// The open world's radar, top right: the one followed in the middle, heading up.
void BuildMiniMap(Engine& e, GameManager& gm, GameObject& canvas) {
    GameObject& map = ui::MakeElement(e, canvas, "MiniMap", Layout::At({1, 1}, {-200, -200}, {320, 320}));
    ui::MakeImage(e, map, "Rim", Layout::Stretch(), "circle", Color::Hex(0xE8B04ACC)).raycastTarget = false;
    ui::MakeImage(e, map, "Face", Layout::Stretch(6), "circle", Color::Hex(0x10202ED8)).raycastTarget = false;
    ui::MakeImage(e, map, "RangeRing", Layout::Stretch(90), "circle", Color::Hex(0x1C3448E0)).raycastTarget = false;
    ui::MakeImage(e, map, "Inner", Layout::Stretch(96), "circle", Color::Hex(0x10202ED8)).raycastTarget = false;
    ui::MakeImage(e, map, "CrossX", Layout::Centered({0, 0}, {300, 2}), "", Color::Hex(0x3A5A78FF)).raycastTarget =
        false;
    ui::MakeImage(e, map, "CrossY", Layout::Centered({0, 0}, {2, 300}), "", Color::Hex(0x3A5A78FF)).raycastTarget =
        false;
    auto& radar = map.AddComponent<MiniMap>();
    radar.range = 1000.0f;
    radar.markerLayer = ui::MakeElement(e, map, "Markers", Layout::Stretch());
    // The player sits in the middle, over the dots.
    GameObject& self = ui::MakeElement(e, map, "Self", Layout::Stretch());
    // A chevron pointing ahead (up): two strokes meeting at the tip.
    for (const auto& [name, x, angle] :
         {std::tuple{"PlayerLeft", -7.0f, -28.0f}, std::tuple{"PlayerRight", 7.0f, 28.0f}}) {
        Image& stroke = ui::MakeImage(e, self, name, Layout::Centered({x, -2}, {8, 32}), "", kWhite);
        stroke.raycastTarget = false;
        stroke.transform().SetLocalEulerAngles({0, 0, angle});
    }
    map.SetActive(false);
    gm.miniMap = radar;
}

// Open world: mission lines, boarding prompts, the pilot's own controls.
void BuildOpenWorldScreens(Engine& e, GameManager& gm, UIManager& ui, GameObject& canvas) {
    GameObject& missions =
        ui::MakePanel(e, canvas, "OPMissionObjectivePanel", Layout::At({0, 0.5f}, {260, 0}, {480, 360}), kBar);
    // One objective at a time: the accepted mission's title and its count.
    Ref<Text>* lines[] = {&gm.MissionObjectives, &gm.MissionObjectives2, &gm.MissionObjectives3};
    const char* names[] = {"MissionObjectives", "MissionObjectives2", "MissionObjectives3"};
    for (int i = 0; i < 4; ++i) {
        GameObject& objective = ui::MakeElement(e, missions, "OPMissionObjectives" + std::to_string(i),
                                                Layout::At({0.5f, 1}, {0, -120}, {440, 200}));
        Label(e, objective, "Title", Layout::At({0.5f, 1}, {0, -30}, {440, 60}), "Mission " + std::to_string(i + 1), 32,
              kGold)
            .bold = true;
        if (i < 3) *lines[i] = Label(e, objective, names[i], Layout::At({0.5f, 0}, {0, 60}, {440, 110}), "", 30);
        objective.SetActive(false);
        ui.OPMissionObjectives.push_back(objective);
    }
    missions.SetActive(false);
    ui.OPMissionObjectivePanel = missions;
    // The boarded plane's throttle, built here with the rest of the open world's HUD so
    // that every dialog lies over it.
    GameObject& controls = ui::MakeElement(e, canvas, "planeControlsCanvas", Layout::Stretch());
    Slider& throttle = ui::MakeSlider(e, controls, "throttel", Layout::At({1, 0}, {-120, 300}, {80, 440}), 0.0f, 1.0f,
                                      0.0f, {Bind(gm, "PlaneForward")});
    throttle.direction = SliderDirection::BottomToTop;
    throttle.gameObject().AddComponent<ThrottleLever>();
    // The boarded plane keeps the one pause button the pilot on foot had.
    ui::MakeButton(e, controls, "PauseButton", Layout::At({0, 1}, {110, -190}, {160, 100}), "II",
                   {Bind(ui, "openWorldPause")}, kAccent);
    controls.SetActive(false);
    gm.planeControlsCanvas = controls;
    gm.throttel = throttle;
    // BOARD and EXIT stand left of the throttle, never over it.
    Button& rideIn = ui::MakeButton(e, canvas, "RideIn", Layout::At({1, 0}, {-380, 420}, {260, 110}), "BOARD",
                                    {Bind(gm, "PlaneEnter")}, kAccent);
    rideIn.gameObject().SetActive(false);
    ui.RideIn = rideIn.gameObject();
    Button& rideOut = ui::MakeButton(e, canvas, "RideOut", Layout::At({1, 0}, {-380, 420}, {260, 110}), "EXIT",
                                     {Bind(gm, "PlaneExit")}, kAccent);
    rideOut.gameObject().SetActive(false);
    ui.RideOut = rideOut.gameObject();
    GameObject& pilotCanvas = ui::MakeElement(e, canvas, "PlayerPilotCanves", Layout::Stretch());
    ui::MakeButton(e, pilotCanvas, "PauseButton", Layout::At({0, 1}, {110, -190}, {160, 100}), "II",
                   {Bind(ui, "openWorldPause")}, kAccent);
    pilotCanvas.SetActive(false);
    gm.PlayerPilotCanves = pilotCanvas;
    GameObject& touch = ui::MakeElement(e, canvas, "touchControlsCanvas", Layout::Stretch());
    GameObject& walkStick = e.CreateObject("Joystick", &touch.transform());
    walkStick.AddComponent<VirtualJoystick>().center = {0.12f, 0.55f};
    walkStick.SetActive(false);
    touch.AddComponent<OnScreenControls>().controls = {walkStick};
    touch.SetActive(false);
    gm.touchControlsCanvas = touch;
    BuildMiniMap(e, gm, canvas);
}

void BuildSound(Engine& e, GameManager& gm, UIManager& ui) {
    // ---- sound ----
    GameObject& music = e.CreateObject("AudioManagerObject");
    auto& switcher = music.AddComponent<AudioSwitching>();
    GameObject& background = e.CreateObject("backgroundMusic", &music.transform());
    auto& track = background.AddComponent<AudioSource>();
    track.clip = std::string(clips::kMusicClassic);
    track.loop = true;
    switcher.backgroundMusic = track;
    music.SetActive(false);
    gm.AudioManagerObject = music;
    gm.audioManager = switcher;
    gm.classicBackgroundMusic = std::string(clips::kMusicClassic);
    gm.partyBgMusic = std::string(clips::kMusicParty);
    gm.favouritebgMusic = std::string(clips::kMusicFavourite);
    ui.BMAudioSoure = background;
    GameObject& tick = e.CreateObject("TickSfx");
    auto& tickSound = tick.AddComponent<AudioSource>();
    tickSound.clip = std::string(clips::kTypeTick);  // the briefing typing itself out
    tickSound.loop = true;
}

// The cameras and the pilot on foot; returns the chase camera.
GameObject& BuildCamerasAndPilot(Engine& e, GameManager& gm, UIManager& ui) {
    // ---- cameras and the pilot ----
    GameObject& generalCamera = e.CreateObject("MainCamera");
    generalCamera.SetTag("MainCamera");
    generalCamera.transform().SetPosition({80, 40, -520});
    generalCamera.transform().LookAt({0, 2, -400});
    generalCamera.AddComponent<Camera>();
    generalCamera.AddComponent<AudioListener>();
    gm.MainCamera = generalCamera;
    GameObject& followCamera = e.CreateObject("mainCamera");
    followCamera.AddComponent<Camera>().depth = 1.0f;
    // The chase camera; the level controller hands it the active plane's camera anchor.
    // It leans only a third into a bank, never comes closer than 4 m and trails by
    // at most a quarter of its distance, so a fast aircraft stays large and centred.
    auto& follow = followCamera.AddComponent<CameraSmoothFollow>();
    follow.bankFollow = 0.3f;
    follow.nearest = 4.0f;
    follow.maxLag = 0.25f;
    ui.mainCamera = followCamera;
    GameObject& pilot = e.CreateObject("PlayerPilotObject");
    pilot.SetTag("Player");
    auto& pilotLook = pilot.AddComponent<Renderer>();
    pilotLook.mesh = Mesh::Capsule(0.4f, 1.8f);
    pilotLook.material.color = kAccent;
    // Walks by the stick's axes; its trigger meets the boarding zones and the spots to get out.
    pilot.AddComponent<Rigidbody>().isKinematic = true;
    // A ball: the physics keeps its contacts however deep it stands in a zone.
    pilot.AddComponent<SphereCollider>().radius = 0.9f;
    pilot.AddComponent<PilotWalk>();
    pilot.AddComponent<PlatformDetector>();
    pilot.SetActive(false);
    gm.PlayerPilotObject = pilot;
    GameObject& pilotCamera = e.CreateObject("PlayerPilotCameraFollow");
    pilotCamera.AddComponent<Camera>().depth = 1.0f;
    // Over the shoulder of the pilot on foot.
    auto& pilotFollow = pilotCamera.AddComponent<CameraSmoothFollow>();
    pilotFollow.target = pilot;
    pilotFollow.distance = 5.0f;
    pilotFollow.height = 2.5f;
    pilotFollow.bankFollow = 0.0f;
    pilotFollow.nearest = 3.0f;  // the pilot may stand beside a parked plane's wing
    pilotFollow.maxLag = 0.3f;
    pilotCamera.SetActive(false);
    gm.PlayerPilotCameraFollow = pilotCamera;
    return followCamera;
}

void BuildEffects(Engine& e, GameManager& gm) {
    // ---- effects ----
    GameObject& rain = e.CreateObject("rainEffect");
    auto& rainFx = rain.AddComponent<ParticleSystem>();
    rainFx.kind = "rain";
    rainFx.emissionRate = 400.0f;
    rain.SetActive(false);
    gm.rainEffect = rain;
    for (int i = 0; i < 2; ++i) {
        GameObject& confetti = e.CreateObject("Confettis" + std::to_string(i));
        auto& fx = confetti.AddComponent<ParticleSystem>();
        fx.kind = "confetti";
        fx.loop = false;
        fx.duration = 1.5f;
        fx.burst = 120;
        confetti.SetActive(false);
        gm.Confettis.push_back(confetti);
    }
}

// Each flyable aircraft carries the gun of the same number, in the skin chosen for it.
void ArmPlanes(Engine& e, GameManager& gm, const std::vector<levels::AircraftDef>& aircraft) {
    auto weapons = content::LoadWeapons(content::MenusDir() / "weapons.json");
    if (!weapons.ok()) e.log().Error(weapons.error);
    for (std::size_t i = 0; i < aircraft.size() && i < gm.Planes.size() && i < weapons.value.guns.size(); ++i) {
        GameObject* plane = gm.Planes[i].Get();
        if (!plane) continue;
        GameObject& gun = menus_ui::MakeGunModel(e, &plane->transform(), "gun", weapons.value.guns[i].model,
                                                 weapons.value.skins, static_cast<int>(i));
        const float s = aircraft[i].scale;
        gun.transform().SetLocalPosition({0.0f, -0.9f * s, 0.6f * s});
    }
}

// The flyable aircraft of the content, each wired to the throttle and the touch
// controls, and the cockpit that reads them.
std::vector<levels::AircraftDef> BuildPlanes(Engine& e, GameManager& gm, UIManager& ui, const PlayScreen& screen,
                                             GameObject& followCamera) {
    GameObject& mode1 = screen.controls;
    Slider& throttle = screen.throttle;
    // ---- planes ----
    levels::AircraftLoad fleet = levels::LoadAircraft();
    if (!fleet.aircraft) e.log().Error(fleet.error);
    std::vector<levels::AircraftDef> aircraft = fleet.aircraft.value_or(std::vector<levels::AircraftDef>{});
    levels::AircraftWiring planeWiring{throttle, &ui.disableAudio};
    planeWiring.steering = BuildTouchFlightControls(e, gm, mode1);
    Text& hitText =
        Label(e, *ui.gamePlayDialogue, "hitText", Layout::At({0.5f, 1}, {0, -180}, {600, 70}), "", 44, kAlert);
    hitText.bold = true;
    hitText.gameObject().SetActive(false);
    for (std::size_t i = 0; i < aircraft.size(); ++i) {
        GameObject& plane = levels::BuildAircraft(e, "Planes" + std::to_string(i), aircraft[i], planeWiring);
        levels::ArmAircraft(e, plane, aircraft[i], static_cast<int>(i), hitText);
        gm.Planes.push_back(plane);
    }
    ArmPlanes(e, gm, aircraft);
    BuildCockpit(e, gm, mode1, throttle, followCamera);
    return aircraft;
}

// The level containers of the six modes, and the private airfield's dressing.
void BuildLevels(Engine& e, GameManager& gm, UIManager& ui, Slider& throttle, std::vector<SkyMaterial>& skies,
                 const levels::CatalogueLoad& catalogue) {
    // ---- levels ----
    Text& turbulence = Label(e, *ui.gamePlayDialogue, "turbalanceText", Layout::At({0.5f, 1}, {0, -260}, {1000, 90}),
                             "TURBULENCE! THROTTLE UP AGAIN", 52, kAlert);
    turbulence.bold = true;
    turbulence.gameObject().SetActive(false);
    levels::LevelWiring wiring{throttle, &skies[4], &skies[2], ui, turbulence.gameObject(), &skies[5]};
    // Only the mode being flown gets its levels (and free flight the storm's, where
    // its level 2 is flown): a load builds one mode's world, not six.
    const int flown = e.prefs().GetInt(keys::kMode);
    auto container = [&](int mode, const char* name) -> GameObject& {
        const levels::ModeDef* def = catalogue.catalogue.Find(mode);
        const bool known = flown >= 1 && flown <= 6;
        const bool needed = !known || mode == flown || (flown == 1 && mode == 3);
        return def && needed ? levels::BuildContainer(e, *def, wiring) : levels::BuildEmptyContainer(e, name);
    };
    gm.Levels = container(1, "Levels");
    gm.LevelsMode2 = container(2, "LevelsMode2");
    gm.LevelMode3 = container(3, "LevelMode3");
    gm.LevelMode4 = container(4, "LevelMode4");
    gm.LevelMode5 = container(5, "LevelMode5");
    gm.LevelMode6 = container(6, "LevelMode6");
    // The private airfield: per plane choice, the hangar dressing swapped for that plane's.
    GameObject& airfield = e.CreateObject("PrivateAirfield", &gm.LevelMode6->transform());
    for (int i = 0; i < 6; ++i) {
        GameObject& piece = e.CreateObject("changePlanesForotherPlane" + std::to_string(i), &airfield.transform());
        piece.transform().SetPosition({60.0f + 30.0f * static_cast<float>(i / 2), 6, -420});
        auto& look = piece.AddComponent<Renderer>();
        look.mesh = Mesh::Box({24, 12, 30});
        look.material.color = i % 2 ? kGold : Color::Hex(0x8090A0FF);
        piece.SetActive(i % 2 == 0);
        gm.changePlanesForotherPlane.push_back(piece);
    }
    airfield.transform().SetAsLastSibling();
}

}  // namespace

void BuildGamePlayScene(Engine& e) {
    const ScreenSettings settings = LoadScreenSettings(e);
    // A mode whose file is broken plays as an empty container; the others play on.
    levels::CatalogueLoad catalogue = levels::LoadLevelCatalogue();
    content::LogProblems(e.log(), catalogue.error);

    GameObject& environment = e.CreateObject("Environment");
    auto& env = environment.AddComponent<Environment>();
    std::vector<SkyMaterial> skies = Skies();
    env.sky = skies[4];
    GameObject& sun = e.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();

    auto [gm, ui, timer] = BuildController(e, settings, skies);
    GameObject& canvas = ui::MakeCanvas(e, "canvas", 10);
    canvas.GetComponent<Canvas>()->SetEnabled(false);                           // shown once the level has started
    canvas.GetComponent<Canvas>()->navigation = CanvasNavigation::WhilePaused;  // the arrows steer in flight
    ui.canvas = canvas;
    // The HUDs first: every dialog built after them lies over them.
    const PlayScreen screen = BuildPlayScreen(e, gm, ui, timer, canvas);
    BuildOpenWorldScreens(e, gm, ui, canvas);
    // On foot and boarded, the marker keeps off the open world's own HUD too.
    for (const Ref<GameObject>& part :
         {gm.planeControlsCanvas, gm.PlayerPilotCanves, ui.RideIn, ui.RideOut, ui.OPMissionObjectivePanel}) {
        if (part) screen.guide.keepClearOf.push_back(part);
    }
    if (GameObject* map = e.Find("canvas/MiniMap")) screen.guide.keepClearOf.push_back(*map);
    BuildBriefing(e, gm, ui, canvas);
    auto& settingsOpener = canvas.AddComponent<PanelSwitch>();
    BuildPausePanels(e, ui, canvas, settingsOpener);
    BuildResultPanels(e, gm, ui, canvas, settings);
    BuildAdBreak(e, canvas);
    BuildSound(e, gm, ui);
    BuildInFlightSettings(e, gm, ui, settingsOpener);
    GameObject& followCamera = BuildCamerasAndPilot(e, gm, ui);
    BuildEffects(e, gm);
    const std::vector<levels::AircraftDef> aircraft = BuildPlanes(e, gm, ui, screen, followCamera);
    BuildLevels(e, gm, ui, screen.throttle, skies, catalogue);
    BuildOpenWorldPlanes(e, gm, ui, canvas, aircraft);
    if (const levels::ModeDef* openWorld = catalogue.catalogue.Find(4)) {
        levels::BuildOpenWorldMissions(e, gm, ui, canvas, *openWorld);
    }

    std::vector<std::string> shapes = settings.planes;
    if (!aircraft.empty()) {
        shapes.clear();
        for (const auto& def : aircraft) shapes.push_back(def.shape);
    }
    GameObject& cutsceneRoot = e.CreateObject("Cutscenes");
    BuildCutscenes(e, cutsceneRoot, "cutscenes", shapes, gm.cutscenes);
    BuildCutscenes(e, cutsceneRoot, "Landingcutscenes", shapes, gm.Landingcutscenes);
    if (settingsOpener.target) settingsOpener.target->transform().SetAsLastSibling();
}

}  // namespace sky
