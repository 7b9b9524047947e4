/*
 * Takes a level from loading to its end screen. Awake and Start only schedule AwakeInit and
 * StartInit: the first reads the saved mode and shows that mode's container, the second picks the
 * level, the aircraft and the first objective from it. SetInstructions_Time_Camera fills in the
 * briefing and the level time, which StartGameTime then hands to the timer. The endings here,
 * whether by the last objective or by a cutscene, meet in GameOver, which lets one result through.
 * Career play reads its level from levelData, the other modes from levelStats, and the methods
 * test these for null before use.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <array>

#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/GameModes.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"
#include "game/flight/ArrowDirection.h"
#include "game/flight/AudioSwitching.h"
#include "game/flight/CameraSmoothFollow.h"
#include "game/flight/PlaneController.h"
#include "game/level/CamStats.h"
#include "game/level/LevelStats.h"
#include "game/level/LevelsData.h"
#include "game/level/LevelsManager.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "kits/minimap/MiniMap.h"

namespace sky {

namespace {

using modes::kCareer;
using modes::kFreeFlight;
using modes::kOpenWorld;
using modes::kPrivateAircraft;
using modes::kSpace;
using modes::kThunderstorm;

// The sky constants are positions in skyboxs, so reordering that list changes which sky a mode
// gets.
constexpr int kThunderSky = 1;
constexpr int kNightSky = 2;
constexpr int kSpaceSky = 3;
constexpr int kDaySky = 4;

// Free-flight level index 1 is flown in the storm.
constexpr int kFreeFlightStormLevel = 1;

// A career level flies with a timer that never runs out in play.
constexpr float kCareerLevelTime = 100000.0f;
// Seconds before the first character and between characters: for 100 characters the waits add up
// to 0.05 + 99 * 0.03 = 3.02 s before the OK button shows.
constexpr double kTypewriterStart = 0.05;
constexpr double kTypewriterStep = 0.03;

// The modes that put the player straight into the selected plane at the level's startPoint. Open
// world (on foot) and career (plane may be forced, position from levelData) have their own
// branches, so a new mode must be placed in one of the three groups.
bool Flies(int mode) {
    return mode == kFreeFlight || mode == kThunderstorm || mode == kSpace || mode == kPrivateAircraft;
}

bool Contains(std::initializer_list<int> list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The names passed to Invoke here, such as "AwakeInit" or "DelayGameOver", match the action names
// bound below. Renaming one means changing the string in both places.
void GameManager::Reflect(ClassBuilder<GameManager>& c) {
    c.Action("AwakeInit", &GameManager::AwakeInit);
    c.Action("StartInit", &GameManager::StartInit);
    c.Action("UpdateObjective", &GameManager::UpdateObjective);
    c.Action("SetInstructions_Time_Camera", &GameManager::SetInstructions_Time_Camera);
    c.Action("StartGameTime", &GameManager::StartGameTime);
    c.Action("GameOver", &GameManager::GameOver);
    c.Action("DelayGameOver", &GameManager::DelayGameOver);
    c.Action("func", &GameManager::func);
    c.Action("DelayClearedAd", &GameManager::DelayClearedAd);
    c.Action("DelayFailedAd", &GameManager::DelayFailedAd);
    c.Action("WaitForCutscene", &GameManager::WaitForCutscene);
    c.Action("ShowCutscene", &GameManager::ShowCutscene);
    c.Action("Respawn", &GameManager::Respawn);
    c.Action("onConfettis", &GameManager::onConfettis);
    c.Action("UpdateScore", &GameManager::UpdateScore);
    c.Action("UpdateNumber", &GameManager::UpdateNumber);
    c.Action("UpdateNumberM2", &GameManager::UpdateNumberM2);
    c.Action("UpdateNumberM3", &GameManager::UpdateNumberM3);
    c.Action("PlaneForward", &GameManager::PlaneForward);
    c.Action("ChangeControls", &GameManager::ChangeControls);
    c.Action("ResetBalance", &GameManager::ResetBalance);
    ReflectCockpit(c);

    c.Field("Levels", &GameManager::Levels);
    c.Field("LevelsMode2", &GameManager::LevelsMode2);
    c.Field("LevelMode3", &GameManager::LevelMode3);
    c.Field("LevelMode4", &GameManager::LevelMode4);
    c.Field("LevelMode5", &GameManager::LevelMode5);
    c.Field("LevelMode6", &GameManager::LevelMode6);
    c.Field("changePlanesForotherPlane", &GameManager::changePlanesForotherPlane);
    c.Field("skyboxExposure", &GameManager::skyboxExposure);
    c.Field("rainEffect", &GameManager::rainEffect);
    c.Field("classicBackgroundMusic", &GameManager::classicBackgroundMusic);
    c.Field("partyBgMusic", &GameManager::partyBgMusic);
    c.Field("favouritebgMusic", &GameManager::favouritebgMusic);
    c.Field("AudioManagerObject", &GameManager::AudioManagerObject);
    c.Field("audioManager", &GameManager::audioManager);
    c.Field("Planes", &GameManager::Planes);
    c.Field("MainCamera", &GameManager::MainCamera);
    c.Field("PlayerPilotObject", &GameManager::PlayerPilotObject);
    c.Field("PlayerPilotCameraFollow", &GameManager::PlayerPilotCameraFollow);
    c.Field("PlayerPilotCanves", &GameManager::PlayerPilotCanves);
    c.Field("touchControlsCanvas", &GameManager::touchControlsCanvas);
    c.Field("modeNumber", &GameManager::modeNumber);
    c.Field("currentLevel", &GameManager::currentLevel);
    c.Field("selectedPlane", &GameManager::selectedPlane);
    c.Field("currentLevelObject", &GameManager::currentLevelObject);
    c.Field("levelStats", &GameManager::levelStats);
    c.Field("levelData", &GameManager::levelData);
    c.Field("activePlayer", &GameManager::activePlayer);
    c.Field("myArrow", &GameManager::myArrow);
    c.Field("ActiveObj", &GameManager::ActiveObj);
    c.Field("objectiveCount", &GameManager::objectiveCount);
    c.Field("objectiveLength", &GameManager::objectiveLength);
    c.Field("CheckObjOnce", &GameManager::CheckObjOnce);
    c.Field("callGameOverOnce", &GameManager::callGameOverOnce);
    c.Field("levelTime", &GameManager::levelTime);
    c.Field("isPlaying", &GameManager::isPlaying);
    c.Field("LevelTimer", &GameManager::LevelTimer);
    c.Field("uiManRef", &GameManager::uiManRef);
    c.Field("objNumber", &GameManager::objNumber);
    c.Field("objNumber2", &GameManager::objNumber2);
    c.Field("objNumber3", &GameManager::objNumber3);
    c.Field("MissionObjectives", &GameManager::MissionObjectives);
    c.Field("MissionObjectives2", &GameManager::MissionObjectives2);
    c.Field("MissionObjectives3", &GameManager::MissionObjectives3);
    c.Field("PlayerScoreText", &GameManager::PlayerScoreText);
    c.Field("Confettis", &GameManager::Confettis);
    c.Field("cutscenes", &GameManager::cutscenes);
    c.Field("Landingcutscenes", &GameManager::Landingcutscenes);
    c.Field("okButton", &GameManager::okButton);
    c.Field("forwardInput", &GameManager::forwardInput);
    c.Field("GameWin", &GameManager::GameWin);
}

// Gives the plane a career level insists on, or -1 when the saved selection stands. Level 9 gives
// plane 6; level 10 has no row and gives -1.
int GameManager::CareerPlaneFor(int level) {
    struct Forced {
        int level;
        int plane;
    };
    // Levels count from 0, like the child index used in ActivateLevel. The first matching row wins
    // and order is otherwise free; the array size has to grow with the table.
    static constexpr std::array<Forced, 10> kTable{{
        {0, 1},
        {2, 4},
        {6, 5},
        {9, 6},
        {12, 7},
        {16, 8},
        {19, 9},
        {22, 8},
        {23, 8},
        {24, 8},
    }};
    for (const Forced& row : kTable) {
        if (row.level == level) return row.plane;
    }
    return -1;
}

// Picks the list (landing or ordinary) and the position in it that ShowCutscene plays. Level 5
// flown as a landing level gives landing entry 0, level 23 as an ordinary one gives entry 2 of the
// other list.
GameManager::CutsceneChoice GameManager::CareerCutsceneFor(int level, bool landingLevel) {
    if (level > 28) return {};
    if (landingLevel) {
        if (Contains({5, 7}, level)) return {true, 0};
        if (Contains({17, 24}, level)) return {true, 2};
        // A landing level outside the two lists still counts as landing, but -1 fails the range
        // test in ShowCutscene, so no cutscene is shown.
        return {true, -1};
    }
    // The three lists share no level and together cover 0..28 except 5, 7, 17 and 24, which are
    // the levels named in the landing lists above. A level added to two lists would take the first
    // match.
    if (Contains({1, 4, 8, 11, 13, 15, 16, 18, 20, 21, 23, 28}, level)) return {false, 2};
    if (Contains({0, 3, 9, 10, 19, 26, 27}, level)) return {false, 0};
    if (Contains({2, 6, 12, 14, 22, 25}, level)) return {false, 1};
    return {};
}

// The shorter delay puts AwakeInit ahead of StartInit, which needs modeNumber to choose the level.
// Until AwakeInit has run, instance does not point to this object.
void GameManager::Awake() { Invoke("AwakeInit", 0.1f); }

void GameManager::Start() { Invoke("StartInit", 0.3f); }

void GameManager::OnDestroy() {
    // Clears the pointer only if it is still this object's own, so a manager that has registered
    // since is not wiped out by the old one going away.
    if (instance.Get() == this) instance = nullptr;
}

void GameManager::AwakeInit() {
    // Read before SetLevelData, which branches on it.
    modeNumber = engine().prefs().GetInt(keys::kMode);
    instance = this;
    SetLevelData();
}

// Shows the container of the chosen mode. The level inside it is picked later, in ActivateLevel;
// career is the exception and already takes its levelData here.
void GameManager::SetLevelData() {
    switch (modeNumber) {
        case kFreeFlight:
            SetActive(Levels, true);
            break;
        case kThunderstorm:
            SetActive(LevelMode3, true);
            break;
        case kOpenWorld:
            SetActive(LevelMode4, true);
            break;
        case kSpace:
            SetActive(LevelMode5, true);
            break;
        case kPrivateAircraft: {
            SetActive(LevelMode6, true);
            const int plane = engine().prefs().GetInt(keys::kSelectedPlane);
            // The list holds pairs, one per plane: the even entry is hidden and the odd one shown
            // in its place. Plane 1 hides entry 2 and shows entry 3. Planes 0..2 need six entries,
            // hence the size test; with any other plane or a shorter list nothing is swapped.
            if (plane >= 0 && plane <= 2 && changePlanesForotherPlane.size() >= 6) {
                SetActive(changePlanesForotherPlane[static_cast<std::size_t>(plane * 2)], false);
                SetActive(changePlanesForotherPlane[static_cast<std::size_t>(plane * 2 + 1)], true);
            }
            break;
        }
        default:
            // Career, and any mode value the menus never write.
            SetActive(LevelsMode2, true);
            if (LevelsMode2) {
                // Looked up after the container has been shown. If the manager or its active level
                // is not there, levelData keeps its value, and a null one means ActivatePlayer
                // leaves the plane where it stands.
                if (auto* manager = LevelsMode2->GetComponent<LevelsManager>(); manager && manager->activeLevel) {
                    levelData = manager->activeLevel->GetComponent<LevelsData>();
                }
            }
            break;
    }
}

void GameManager::StartInit() {
    // Both start steps fall due together; the screens ask for this one first if needed.
    if (startInitDone) return;
    // Set before the work starts, so a second call, early or scheduled, cannot place the player
    // again or hand out a second objective.
    startInitDone = true;
    ShowPoints();
    LevelTimer = gameObject().GetComponent<Timer>();
    uiManRef = gameObject().GetComponent<UIManager>();
    selectedPlane = engine().prefs().GetInt(keys::kSelectedPlane);
    currentLevel = engine().prefs().GetInt(keys::kCurrentLevel);
    // The order matters from here on: ActivateLevel finds levelStats, ActivatePlayer uses its
    // start point and finds myArrow, and UpdateObjective needs both to show the first objective
    // and aim the arrow at it.
    ActivateLevel();
    ActivatePlayer();
    UseFlightControls();
    OfferMeal();
    UpdateObjective();
}

void GameManager::ShowPoints() {
    if (PlayerScoreText) PlayerScoreText->text = std::to_string(engine().prefs().GetInt(keys::kPoints));
}

// An index outside skyboxs, or a scene without an Environment, leaves the present sky as it is.
void GameManager::UseSky(int index) {
    if (index < 0 || index >= static_cast<int>(skyboxs.size())) return;
    if (Environment* environment = Environment::Find(engine()))
        environment->sky = skyboxs[static_cast<std::size_t>(index)];
}

// Makes an object the current level: remembers it, reads its stats, switches it on and counts its
// objectives. A null level is logged and the previous values stay. A level without LevelStats has
// an objectiveLength of 0, so UpdateObjective goes straight to its finishing branch.
void GameManager::TakeLevel(GameObject* level) {
    if (!level) {
        engine().log().Error("GameManager: no level " + std::to_string(currentLevel) + " in mode " +
                             std::to_string(modeNumber));
        return;
    }
    currentLevelObject = level;
    levelStats = level->GetComponent<LevelStats>();
    level->SetActive(true);
    objectiveLength = levelStats ? static_cast<int>(levelStats->objectives.size()) : 0;
}

namespace {
// Finds a level by its position under the container, so the order of the children in the scene is
// the level numbering. A missing container or child comes back as null.
GameObject* ChildOf(const Ref<GameObject>& container, int index) {
    if (!container) return nullptr;
    Transform* child = container->transform().GetChild(index);
    return child ? &child->gameObject() : nullptr;
}
}  // namespace

// Starts the chosen music, then sets sky, level and saved mode name for the mode. Must follow
// AwakeInit, which sets modeNumber, and the reading of currentLevel in StartInit.
void GameManager::ActivateLevel() {
    SetActive(AudioManagerObject, true);
    const int music = engine().prefs().GetInt(keys::kAudioBG);
    const std::string* clip = music == 1   ? &classicBackgroundMusic
                              : music == 2 ? &partyBgMusic
                              : music == 3 ? &favouritebgMusic
                                           : nullptr;
    // Music settings other than 1, 2 and 3 give no clip, and an empty name counts as none; the
    // background music is then left alone.
    if (clip && !clip->empty() && audioManager) audioManager->ChangeBG(*clip);

    PreferencesStore& prefs = engine().prefs();
    const int ifMode = prefs.GetInt(keys::kIfMode);
    // The storm darkens its own sky; the sky in use is replaced right after.
    auto stormSky = [this] {
        // The exposure is written into the list entry first, because UseSky hands that entry to
        // the environment.
        if (skyboxs.size() > kThunderSky) skyboxs[kThunderSky].exposure = skyboxExposure;
        UseSky(kThunderSky);
        SetActive(rainEffect, true);
    };
    switch (modeNumber) {
        case kFreeFlight:
            UseSky(ifMode == 1 ? kNightSky : kDaySky);
            if (ifMode != 1 && ifMode != 2) engine().log().Info("Else-----------------------");
            TakeLevel(ChildOf(Levels, currentLevel));
            if (currentLevel == kFreeFlightStormLevel) {
                stormSky();
                // The storm level lives in the thunderstorm container; show it with its level.
                SetActive(LevelMode3, true);
                // This second call replaces currentLevelObject, levelStats and objectiveLength, so
                // start point and objectives come from the storm container, not from the
                // free-flight child taken above.
                TakeLevel(ChildOf(LevelMode3, kFreeFlightStormLevel));
                prefs.SetString(keys::kGameMode, std::string(keys::kGameModeThunderStorm));
            } else {
                prefs.SetString(keys::kGameMode, std::string(keys::kGameModeFlightMode));
            }
            break;
        case kThunderstorm:
            stormSky();
            TakeLevel(ChildOf(LevelMode3, currentLevel));
            prefs.SetString(keys::kGameMode, std::string(keys::kGameModeThunderStorm));
            break;
        case kOpenWorld: {
            // In this mode ActivatePlayer switches on the pilot's own follow camera instead.
            if (MainCamera && MainCamera->activeSelf()) MainCamera->SetActive(false);
            GameObject* level = ChildOf(LevelMode4, currentLevel);
            // Does the bookkeeping of TakeLevel without switching the level object on and without
            // logging a missing one.
            if (level) {
                currentLevelObject = level;
                levelStats = level->GetComponent<LevelStats>();
                objectiveLength = levelStats ? static_cast<int>(levelStats->objectives.size()) : 0;
            }
            prefs.SetString(keys::kGameMode, std::string(keys::kGameModeOpenWorld));
            break;
        }
        case kSpace:
            UseSky(kSpaceSky);
            TakeLevel(ChildOf(LevelMode5, currentLevel));
            prefs.SetString(keys::kGameMode, std::string(keys::kGameModeSpaceMode));
            break;
        case kPrivateAircraft:
            TakeLevel(ChildOf(LevelMode6, currentLevel));
            prefs.SetString(keys::kGameMode, std::string(keys::kGameModeBillinareMode));
            break;
        default:
            if (ifMode == 1) UseSky(kNightSky);
            if (ifMode == 2) UseSky(kDaySky);
            // Career only notes the object: it is not activated here, and levelStats is not
            // touched, since position and instructions come from levelData.
            if (GameObject* level = ChildOf(LevelsMode2, currentLevel)) currentLevelObject = level;
            prefs.SetString(keys::kGameMode, std::string(keys::kGameModeCareerMode));
            break;
    }
}

// Copies position and rotation; an unset point leaves the object where it is.
void GameManager::PlaceAt(GameObject& object, const Ref<GameObject>& point) {
    if (!point) return;
    object.transform().SetPositionAndRotation(point->transform().position(), point->transform().rotation());
}

// Chooses what the player controls and puts it at the start. A plane is placed but not switched on
// here, whereas the pilot on foot is activated before being placed.
void GameManager::ActivatePlayer() {
    PreferencesStore& prefs = engine().prefs();
    auto plane = [this](int index) -> GameObject* {
        // The index comes from saved preferences or the career table, so it may not fit the list;
        // it then gives null, and activePlayer stays empty.
        if (index < 0 || index >= static_cast<int>(Planes.size())) return nullptr;
        return Planes[static_cast<std::size_t>(index)].Get();
    };
    if (Flies(modeNumber)) {
        activePlayer = plane(selectedPlane);
        if (activePlayer) {
            // A plane's children have fixed places: child 0 is the objective arrow and child 1 the
            // camera anchor used by PlaceCameraBehindPlane. Inserting a child ahead of them breaks
            // both.
            Transform* first = activePlayer->transform().GetChild(0);
            myArrow = first ? &first->gameObject() : nullptr;
            if (levelStats) PlaceAt(*activePlayer, levelStats->startPoint);
        }
        prefs.SetInt(keys::kSelectedPlane, selectedPlane);
    } else if (modeNumber == kOpenWorld) {
        SetActive(PlayerPilotObject, true);
        SetActive(PlayerPilotCameraFollow, true);
        activePlayer = PlayerPilotObject;
        if (activePlayer && levelStats) PlaceAt(*activePlayer, levelStats->startPoint);
        // The target is set before FollowOnMiniMap runs, and the map is shown after that.
        miniMapTarget = activePlayer;
        FollowOnMiniMap();
        SetActive(miniMap, true);
        // On foot there is no speed to show until a plane is boarded.
        SetActive(speedNeedle, false);
        if (speed) speed->text = "Hello";
    } else {
        const int forced = CareerPlaneFor(currentLevel);
        selectedPlane = forced >= 0 ? forced : prefs.GetInt(keys::kSelectedPlane);
        activePlayer = plane(selectedPlane);
        if (activePlayer) {
            Transform* first = activePlayer->transform().GetChild(0);
            myArrow = first ? &first->gameObject() : nullptr;
            if (levelData) PlaceAt(*activePlayer, levelData->playerPosition);
        }
        // A forced plane is saved too, so it outlasts its level: level 2 stores plane 4, level 3
        // has no row in the table and reads 4 back unless another plane was chosen in between.
        prefs.SetInt(keys::kSelectedPlane, selectedPlane);
    }
}

// Hands out the next objective, or finishes the level when none is left. With three objectives,
// the first call shows entry 0, the second hides 0 and shows 1, the third hides 1 and shows 2, and
// the fourth schedules the win.
void GameManager::UpdateObjective() {
    // CheckObjOnce is spent by each call that passes, so further calls do nothing until it is set
    // to true again. This keeps one completed objective from skipping the next.
    if (!CheckObjOnce) return;
    // Career progress is counted by its checkpoints, not handed out here.
    if (modeNumber != kFreeFlight && modeNumber != kThunderstorm && modeNumber != kOpenWorld && modeNumber != kSpace &&
        modeNumber != kPrivateAircraft) {
        return;
    }
    CheckObjOnce = false;
    if (objectiveCount < objectiveLength && levelStats) {
        auto& objectives = levelStats->objectives;
        // The count is already one past the objective last shown, so count - 1 is the one to hide;
        // on the first call there is none.
        if (objectiveCount > 0) SetActive(objectives[static_cast<std::size_t>(objectiveCount - 1)], false);
        ActiveObj = objectives[static_cast<std::size_t>(objectiveCount)];
        SetActive(ActiveObj, true);
        if (Flies(modeNumber) && myArrow && ActiveObj) {
            myArrow->transform().LookAt(ActiveObj->transform().position());
            // The arrow rides on the plane: it keeps turning to the objective itself.
            if (auto* pointer = myArrow->GetComponent<ArrowDirection>()) pointer->lookAtTarget = ActiveObj;
        }
        ++objectiveCount;
    } else {
        // The win waits 2 s of its own, and the last objective stays active meanwhile.
        Invoke("DelayGameOver", 2.0f);
    }
}

// Jumps the camera to its starting place and hands it to the follow script. Without a plane, main
// camera or anchor it does nothing, leaving the camera where it was.
void GameManager::PlaceCameraBehindPlane() {
    if (!activePlayer || !uiManRef || !uiManRef->mainCamera) return;
    Transform* anchor = activePlayer->transform().GetChild(1);
    if (!anchor) return;
    // Where the follow camera starts from: behind the anchor by its camera settings.
    const CamStats* stats = anchor->gameObject().GetComponent<CamStats>();
    // The fallback numbers equal the defaults in CamStats, so an anchor without the component is
    // framed like one with untouched settings.
    const float distance = stats ? stats->distance : 12.0f;
    const float height = stats ? stats->height : 4.0f;
    Transform& cam = uiManRef->mainCamera->transform();
    // Height is added along the world's up axis, not the plane's. With the anchor at (0, 100, 0),
    // its forward (0, 0, 1), distance 12 and height 4, the camera starts at (0, 104, -12).
    cam.SetPosition(anchor->position() - anchor->forward() * distance + Vec3(0, height, 0));
    cam.LookAt(anchor->position());
    // From here the chase camera follows the anchor with the plane's own settings.
    if (auto* follow = uiManRef->mainCamera->GetComponent<CameraSmoothFollow>()) {
        follow->target = anchor->gameObject();
        follow->SetCamStats();
    }
}

// Prepares the briefing: text, level time and camera. It has to run before StartGameTime, which
// starts the timer from the levelTime set here. Later calls refresh all of this but do not type
// the text again.
void GameManager::SetInstructions_Time_Camera() {
    std::string instructions;
    if (Flies(modeNumber) || modeNumber == kOpenWorld) {
        if (levelStats) {
            instructions = levelStats->instructions;
            levelTime = levelStats->levelTime;
        }
        if (Flies(modeNumber)) PlaceCameraBehindPlane();
    } else {
        if (levelData) instructions = levelData->instructions;
        levelTime = kCareerLevelTime;
        // The career level's own opening camera, if any, shows first; the play camera waits behind the plane.
        PlaceCameraBehindPlane();
    }
    // Writes the display only while the timer stands still, so a repeated call does not overwrite
    // a running countdown.
    if (LevelTimer && LevelTimer->stop) LevelTimer->ShowTime(levelTime);
    if (uiManRef) {
        if (uiManRef->instructionText) uiManRef->instructionText->text = instructions;
        if (uiManRef->InGameMissionText) uiManRef->InGameMissionText->text = instructions;
    }
    // From the second call on the method ends here, so two typing routines never write into the
    // same label.
    if (isPlaying) return;
    isPlaying = true;
    // A mode number outside this range gets the whole text and the OK button at once. The test
    // relies on kFreeFlight being the lowest typed mode and kPrivateAircraft the highest.
    if (modeNumber < kFreeFlight || modeNumber > kPrivateAircraft) {
        SetActive(okButton, true);
        return;
    }
    StartCoroutine(TypeInstructions(std::move(instructions)));
}

// Takes the string by value because the routine outlives its caller's local variable; a reference
// would dangle after the first wait.
Routine GameManager::TypeInstructions(std::string instructions) {
    co_await wait::Seconds(kTypewriterStart);
    Ref<UIManager> ui = uiManRef;
    // Removes the full text that SetInstructions_Time_Camera has just put there. The label is
    // tested again after each wait, as the screen may go away while the text is being typed.
    if (ui && ui->instructionText) ui->instructionText->text.clear();
    for (std::size_t i = 0; i < instructions.size(); ++i) {
        if (i > 0) co_await wait::Seconds(kTypewriterStep);
        if (ui && ui->instructionText) ui->instructionText->text.push_back(instructions[i]);
    }
    // The button comes last, so the briefing cannot be confirmed half typed. An empty text skips
    // the loop and shows it right after the first wait.
    SetActive(okButton, true);
}

void GameManager::StartGameTime() {
    if (LevelTimer) LevelTimer->StartTimer(levelTime);
    InvokeRepeating("UpdateGauges", 0.0f, kGaugeSeconds);
    if (modeNumber == kOpenWorld) {
        if (uiManRef) SetActive(uiManRef->gamePlayDialogue, false);
        SetActive(PlayerPilotCanves, true);
    }
}

// Ends the level once: the first call decides the result and later ones return at once, so a win
// and a loss falling close together cannot both show. Bit 0 of status means won, so 1 and 3 win
// while 0 and 2 lose.
void GameManager::GameOver(int status) {
    if (!callGameOverOnce) return;
    callGameOverOnce = false;
    const bool won = (status & 1) != 0;
    if (LevelTimer) LevelTimer->stop = true;
    if (uiManRef) uiManRef->ShowGameOverScreen(won ? 1 : 0);
    SetActive(AudioManagerObject, false);
    // The 0.2 s step separates the game-over screen from what follows it, which is either the
    // advertisement or the plain result dialogue.
    Invoke(won ? "DelayClearedAd" : "DelayFailedAd", 0.2f);
}

void GameManager::DelayGameOver() { GameOver(1); }

// The same win as DelayGameOver under another action name, used by ShowCutscene. Both may be
// pending together; callGameOverOnce lets only the first count.
void GameManager::func() { GameOver(1); }

void GameManager::DelayClearedAd() {
    SetActive(AudioManagerObject, false);
    if (!uiManRef) return;
    // Without a connection there is no advertisement to load, so the result dialogue opens
    // directly. DelayFailedAd makes the same choice for a loss.
    if (engine().device().online()) {
        uiManRef->LoadingAdvertismentForWin();
    } else {
        SetActive(uiManRef->gameWinDialogue, true);
    }
}

void GameManager::DelayFailedAd() {
    SetActive(AudioManagerObject, false);
    if (!uiManRef) return;
    if (engine().device().online()) {
        uiManRef->LoadingAdvertismentForLose();
    } else {
        SetActive(uiManRef->gameOverDialogue, true);
    }
}

void GameManager::WaitForCutscene() { StartCoroutine(WaitForCutsceneRoutine()); }

Routine GameManager::WaitForCutsceneRoutine() {
    ShowCutscene();
    co_await wait::RealSeconds(0.1);
}

// Ends the level with a cutscene in place of the plane. The win is scheduled first, so it comes 6
// s later even in modes or levels that have no cutscene to show.
void GameManager::ShowCutscene() {
    Invoke("func", 6.0f);
    SetActive(AudioManagerObject, false);
    SetActive(activePlayer, false);
    if (modeNumber != kCareer) return;
    // Without levelData the level counts as an ordinary one.
    const CutsceneChoice choice = CareerCutsceneFor(currentLevel, levelData && levelData->isLandingLevel);
    const auto& list = choice.landing ? Landingcutscenes : cutscenes;
    if (choice.index >= 0 && choice.index < static_cast<int>(list.size())) {
        SetActive(list[static_cast<std::size_t>(choice.index)], true);
    }
}

void GameManager::Respawn() { StartCoroutine(RespawnRoutine()); }

// Brings the plane back after two waits of 1 s, with the "Respawning" tweens restarted between
// them. The waits use real time, so a paused or slowed game does not hold them up.
Routine GameManager::RespawnRoutine() {
    co_await wait::RealSeconds(1.0);
    engine().tweens().RestartAll("Respawning");
    co_await wait::RealSeconds(1.0);
    if (activePlayer) {
        // Career planes start again at the level's player position; the other
        // flying modes have none, so theirs start again at the level's start.
        if (levelData) {
            PlaceAt(*activePlayer, levelData->playerPosition);
        } else if (levelStats) {
            PlaceAt(*activePlayer, levelStats->startPoint);
        }
        // Switched on after it has been moved, so it does not show for a moment at the place where
        // it was lost.
        activePlayer->SetActive(true);
    }
}

void GameManager::onConfettis() {
    for (const auto& confetti : Confettis) {
        // Burst where the player is looking, and again for the next ring.
        if (confetti && activePlayer) {
            const Transform& at = activePlayer->transform();
            // 25 units ahead of the aircraft along its nose. Without an active player each burst
            // plays where it already stands.
            confetti->transform().SetPosition(at.position() + at.forward() * 25.0f);
        }
        // Switching off first makes the next line a fresh activation even when the burst is still
        // showing from the ring before.
        SetActive(confetti, false);
        SetActive(confetti, true);
    }
}

void GameManager::UpdateScore() {
    // The coins are stored before ShowPoints, which reads the label's number back from the
    // preferences.
    AddCoins(engine().prefs(), 30);
    ShowPoints();
}

// Prints the counter as it stands at the call; a change made afterwards shows only at the next
// call. The M2 and M3 versions do the same with their own counter and label.
void GameManager::UpdateNumber() {
    if (MissionObjectives) MissionObjectives->text = "Collect " + std::to_string(objNumber) + " Air Baloons";
    ShowPoints();
}

void GameManager::UpdateNumberM2() {
    if (MissionObjectives2) {
        MissionObjectives2->text = "Collect " + std::to_string(objNumber2) + " Blue Donuts Avoid Red Donuts";
    }
    ShowPoints();
}

void GameManager::UpdateNumberM3() {
    if (MissionObjectives3) {
        MissionObjectives3->text = "Collect " + std::to_string(objNumber3) + " Blue Donuts Avoid Red Donuts";
    }
    ShowPoints();
}

void GameManager::PlaneForward(float value) { forwardInput = value; }

// 1 selects the stick and 0 the tilt; other values do nothing. An aircraft without a
// PlaneController, or the pilot on foot without one, ignores the request.
void GameManager::ChangeControls(int to) {
    PlaneController* controller = activePlayer ? activePlayer->GetComponent<PlaneController>() : nullptr;
    if (!controller) return;
    if (to == 1) controller->ActivateJoyStick();
    if (to == 0) controller->ActivateTilt();
}

void GameManager::ResetBalance() {
    if (PlaneController* controller = activePlayer ? activePlayer->GetComponent<PlaneController>() : nullptr) {
        controller->ResetAcceleration();
    }
}

}  // namespace sky
