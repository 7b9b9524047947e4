// The level controller's cockpit: gauges, the speed multiplier, the boost, the
// open-world switch between pilot and plane, the mission countdown and the meal.

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameModes.h"
#include "game/flight/FlightModel.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "kits/minimap/MiniMap.h"

namespace sky {

namespace {

using modes::kFreeFlight;

constexpr int kMealSecond = 120;
constexpr int kMissionSeconds = 360;
constexpr int kCountedMissions = 3;

// A reference that was never assigned is skipped, so callers can switch optional scene objects
// without testing each one first.
void Show(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// An index outside the list gives a shared empty reference instead of reading past the end, so
// callers can pass the result straight to Show or test it. The static object keeps that returned
// reference valid after the call; a reference to a real entry lasts only as long as the vector
// keeps its storage.
const Ref<GameObject>& Slot(const std::vector<Ref<GameObject>>& list, int index) {
    static const Ref<GameObject> none;
    if (index < 0 || index >= static_cast<int>(list.size())) return none;
    return list[static_cast<std::size_t>(index)];
}

// A number as the read-outs have always shown it: whole values without a point.
std::string Decimal(float value) {
    char buffer[32];
    // Whole values below a billion print in full, so 12 gives "12". Others get up to seven
    // significant digits, so 12.5 gives "12.5". NaN fails the comparison and takes the second
    // branch.
    if (value == std::floor(value) && std::fabs(value) < 1e9f) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    }
    return buffer;
}

// Image effects of a camera are its children "Bloom" and "MotionBlur".
void SetEffect(const Ref<GameObject>& camera, const char* effect, bool on) {
    if (!camera) return;
    if (Transform* child = camera->transform().Find(effect)) child->gameObject().SetActive(on);
}

// Finds an action by its reflected name, so the cockpit can trigger a stunt without knowing the
// component's type. Only the first component with a matching action runs it; an action of that
// name that takes an argument is passed over. False means nothing was invoked.
bool CallAction(GameObject& object, std::string_view action) {
    for (const auto& component : object.components()) {
        if (const ActionInfo* info = component->Class().FindAction(action); info && info->arg == ArgKind::None) {
            info->invoke(*component, ActionArg{});
            return true;
        }
    }
    return false;
}

// The whole part of |v| for a gauge's text; a position or speed gone wild (or NaN)
// shows as the largest int rather than overflowing the conversion.
std::string WholeMagnitude(double v) {
    // The sign is dropped and the fraction cut, so -3.7 shows as "3". The bound is compared in
    // double because float cannot hold 2147483647 exactly, and NaN fails the comparison, which
    // sends it to INT_MAX as well.
    const double a = std::fabs(v);
    return std::to_string(a < 2147483647.0 ? static_cast<int>(a) : INT_MAX);
}

}  // namespace

// "CountDownTimer" and "HideMealDialogue" are also the strings given to Invoke and CancelInvoke
// further down, so a renamed action has to change in both places.
void GameManager::ReflectCockpit(ClassBuilder<GameManager>& c) {
    c.Action("SPNeedleRotation", &GameManager::SPNeedleRotation);
    c.Action("AltitudeNeedleRotation", &GameManager::AltitudeNeedleRotation);
    c.Action("DirectionNeedleRotation", &GameManager::DirectionNeedleRotation);
    c.Action("UpdateGauges", &GameManager::UpdateGauges);
    c.Action("ChangeSpeedMultiplier", &GameManager::ChangeSpeedMultiplier);
    c.Action("ApplyBoost", &GameManager::ApplyBoost);
    c.Action("PlaneEnter", &GameManager::PlaneEnter);
    c.Action("PlaneExit", &GameManager::PlaneExit);
    c.Action("TimeDownCounter", &GameManager::TimeDownCounter);
    c.Action("CountDownTimer", &GameManager::CountDownTimer);
    c.Action("ServeMealDialogue", &GameManager::ServeMealDialogue);
    c.Action("HideMealDialogue", &GameManager::HideMealDialogue);
    c.Field("slider", &GameManager::slider);
    c.Field("throttel", &GameManager::throttel);
    c.Field("speedNeedle", &GameManager::speedNeedle);
    c.Field("altitudeNeedle", &GameManager::altitudeNeedle);
    c.Field("directionNeedle", &GameManager::directionNeedle);
    c.Field("speed", &GameManager::speed);
    c.Field("pressure", &GameManager::pressure);
    c.Field("heightText", &GameManager::heightText);
    c.Field("minimumNeedleValue", &GameManager::minimumNeedleValue);
    c.Field("maximumNeedleValue", &GameManager::maximumNeedleValue);
    c.Field("minPlaneValue", &GameManager::minPlaneValue);
    c.Field("maxPlaneValue", &GameManager::maxPlaneValue);
    c.Field("zValue1", &GameManager::zValue1);
    c.Field("zValue2", &GameManager::zValue2);
    c.Field("airplaneSpeedMultiplier", &GameManager::airplaneSpeedMultiplier);
    c.Field("speedMultiplier", &GameManager::speedMultiplier);
    c.Field("powerText", &GameManager::powerText);
    c.Field("boostAudio", &GameManager::boostAudio);
    c.Field("MainCameraa", &GameManager::MainCameraa);
    c.Field("cameraNo", &GameManager::cameraNo);
    c.Field("GamePlayCamera", &GameManager::GamePlayCamera);
    c.Field("PlaneObj", &GameManager::PlaneObj);
    c.Field("StuntNo", &GameManager::StuntNo);
    c.Field("TempSpeed", &GameManager::TempSpeed);
    c.Field("EnterInPlanebtnObj", &GameManager::EnterInPlanebtnObj);
    c.Field("ExitInPlanebtnObj", &GameManager::ExitInPlanebtnObj);
    c.Field("CompleteWinPa", &GameManager::CompleteWinPa);
    c.Field("PlayerSelectedPlane", &GameManager::PlayerSelectedPlane);
    c.Field("StoppedPlanesObj", &GameManager::StoppedPlanesObj);
    c.Field("Plane1Camera", &GameManager::Plane1Camera);
    c.Field("Plane2Camera", &GameManager::Plane2Camera);
    c.Field("Plane3Camera", &GameManager::Plane3Camera);
    c.Field("planeControlsCanvas", &GameManager::planeControlsCanvas);
    c.Field("PlayerMission2Pos", &GameManager::PlayerMission2Pos);
    c.Field("dummyPlane", &GameManager::dummyPlane);
    c.Field("OpenWorldMission", &GameManager::OpenWorldMission);
    c.Field("LosePanel", &GameManager::LosePanel);
    c.Field("textDisplay", &GameManager::textDisplay);
    c.Field("CountDownTimeStartValue", &GameManager::CountDownTimeStartValue);
    c.Field("runningMission", &GameManager::runningMission);
    c.Action("StopMissionCountdown", &GameManager::StopMissionCountdown);
    c.Field("serveMealButton", &GameManager::serveMealButton);
    c.Field("serveMealDialogue", &GameManager::serveMealDialogue);
    c.Field("miniMapTarget", &GameManager::miniMapTarget);
    c.Field("miniMap", &GameManager::miniMap);
    c.Field("Mission1Ring", &GameManager::Mission1Ring);
    c.Field("Mission2Ring", &GameManager::Mission2Ring);
    c.Field("Mission3Ring", &GameManager::Mission3Ring);
    c.Field("Mission2PlayerPos", &GameManager::Mission2PlayerPos);
}

// Has to follow each change of miniMapTarget, as in PlaneEnter and PlaneExit; setting that field
// alone does not touch the map.
void GameManager::FollowOnMiniMap() {
    if (miniMap) miniMap->target = miniMapTarget;
}

float GameManager::NeedleAngle(float minimumNeedle, float maximumNeedle, float t) {
    return minimumNeedle + t * (maximumNeedle - minimumNeedle);
}

void GameManager::TurnNeedle(const Ref<GameObject>& needle, float z) {
    if (!needle) return;
    Transform& t = needle->transform();
    const Quat q = t.localRotation();
    t.SetLocalEulerAngles({q.x, q.y, z});
}

// The needle and the numbers have different sources: the needle follows the throttle slider, while
// the texts follow the aircraft's actual speed.
void GameManager::SPNeedleRotation() {
    const float v = slider ? slider->value() : 0.0f;
    zValue1 = NeedleAngle(minimumNeedleValue, maximumNeedleValue, v);
    TurnNeedle(speedNeedle, zValue1);
    // The global flight model stands in only when there is no active player. An active aircraft
    // without a model leaves this null, so the rigidbody's speed is used below, and without a body
    // the speed reads 0.
    FlightModel* model = activePlayer ? activePlayer->GetComponent<FlightModel>() : FlightModel::instance.Get();
    // The arcade aircraft have no aerodynamic model: their read-out is the body's speed.
    const Rigidbody* body = activePlayer ? activePlayer->GetComponent<Rigidbody>() : nullptr;
    const float s = model ? model->speedPlane : (body ? glm::length(body->velocity()) : 0.0f);
    if (speed) speed->text = Decimal(std::fabs(s));
    // Derived from speed, with a cut after each step: 100.5 gives 904.5, cut to 904, then 904 / 4
    // = 226. At 101 it is 909 / 4 = 227.25, shown as "227".
    if (pressure) pressure->text = WholeMagnitude(std::trunc(static_cast<double>(std::trunc(s * 9.0f))) / 4.0);
}

void GameManager::AltitudeNeedleRotation() {
    const float y = activePlayer ? activePlayer->transform().position().y : 0.0f;
    // std::clamp requires minPlaneValue to be no greater than maxPlaneValue, so keep that order
    // when changing either field.
    const float h = std::clamp(y, minPlaneValue, maxPlaneValue);
    const float range = maxPlaneValue - minPlaneValue;
    // With the default scale of -2 to 1500, a height of 749 gives 751 / 1502 = 0.5 and the needle
    // stands at 0 degrees. A scale of zero length puts the needle at its minimum instead of
    // dividing by zero.
    zValue2 = NeedleAngle(minimumNeedleValue, maximumNeedleValue, range != 0.0f ? (h - minPlaneValue) / range : 0.0f);
    TurnNeedle(altitudeNeedle, zValue2);
    // The text uses the unclamped height: at 2000 the needle rests at its end mark while the text
    // still reads "2000".
    if (heightText) heightText->text = WholeMagnitude(y);
}

void GameManager::DirectionNeedleRotation() {
    // Without an active player the needle keeps its last heading, unlike the other two dials,
    // which fall back to zero or to the global model.
    if (!activePlayer) return;
    TurnNeedle(directionNeedle, activePlayer->transform().eulerAngles().y);
}

void GameManager::UpdateGauges() {
    // The pilot on foot flies nothing: the cockpit keeps what it showed.
    if (activePlayer && activePlayer == PlayerPilotObject) return;
    // Refreshed along with the dials so that the EXIT button follows the plane's height during the
    // flight.
    OfferExit();
    SPNeedleRotation();
    AltitudeNeedleRotation();
    DirectionNeedleRotation();
}

// Presses cycle through steps 0, 1, 2, 3 and back to 0. The text is a label, not the factor: "2x"
// means 1.34 and "3x" means 1.67, and only "4x" really doubles.
GameManager::SpeedStep GameManager::NextSpeedStep(int current) {
    switch (current) {
        case 0:
            return {1, "2x", 1.34f};
        case 1:
            return {2, "3x", 1.67f};
        case 2:
            return {3, "4x", 2.0f};
        case 3:
            return {0, "1x", 1.0f};
        default:
            break;
    }
    // A step the button never reaches: the factor is the step plus one, with the
    // usual factors for 2, 3 and 4, and the text written before that mapping.
    const int raw = current + 1;
    // The step stays where it was, so a current of 7 gives "8x" with factor 8 on every press and
    // never rejoins the cycle.
    SpeedStep step{current, std::to_string(raw) + "x", static_cast<float>(raw)};
    if (raw == 2) step.factor = 1.34f;
    if (raw == 3) step.factor = 1.67f;
    if (raw == 4) step.factor = 2.0f;
    return step;
}

// The step and factor are stored on the controller first, because UseFlightControls reads the
// factor from there to pass it to the aircraft.
void GameManager::ChangeSpeedMultiplier() {
    const SpeedStep step = NextSpeedStep(speedMultiplier);
    speedMultiplier = step.next;
    if (powerText) powerText->text = step.text;
    airplaneSpeedMultiplier = step.factor;
    UseFlightControls();
}

// Brings the active aircraft in line with the cockpit's current settings. It runs after a speed
// step and after boarding, so a newly boarded plane takes over the chosen multiplier and throttle.
// It reads activePlayer, which therefore has to be set beforehand.
void GameManager::UseFlightControls() {
    FlightModel* model = activePlayer ? activePlayer->GetComponent<FlightModel>() : nullptr;
    if (model) model->speedMultiplier = airplaneSpeedMultiplier;
    // Boost stunts play on whichever aircraft is flown.
    if (activePlayer && activePlayer != PlayerPilotObject) PlaneObj = activePlayer;
    // The slider reports only changes: a level's preset that happens to equal the
    // slider's value would otherwise leave the arcade aircraft with no throttle.
    if (slider) PlaneForward(slider->value());
}

void GameManager::ApplyBoost() { StartCoroutine(BoostRoutine()); }

Routine GameManager::BoostRoutine() {
    if (boostAudio) boostAudio->Play();
    // Held as a Ref for the whole coroutine, so the power is restored on the model that was
    // boosted even if activePlayer changes during the wait.
    Ref<FlightModel> model = activePlayer ? activePlayer->GetComponent<FlightModel>() : FlightModel::instance.Get();
    // Copied so that a change of StuntNo during the wait cannot make the end of the boost undo a
    // different branch from the one that began.
    const int kind = StuntNo;
    if (model) TempSpeed = model->maxEnginePower;
    // The local copy is what gets restored, since TempSpeed is a shared field that may be
    // rewritten before the wait ends.
    const float saved = TempSpeed;
    const Ref<GameObject> firstCamera = cameraNo.empty() ? Ref<GameObject>() : cameraNo.front();
    const Ref<GameObject> cameras[] = {MainCameraa, firstCamera};
    for (const Ref<GameObject>& camera : cameras) {
        SetEffect(camera, "Bloom", true);
        SetEffect(camera, "MotionBlur", true);
    }
    // Kinds 0 and 1 play only the camera animation. Any other kind raises the engine power
    // instead: 500 becomes 800 for three seconds, then returns to 500.
    const bool camerasOnly = kind == 0 || kind == 1;
    Animator* animator = GamePlayCamera ? GamePlayCamera->GetComponent<Animator>() : nullptr;
    if (!camerasOnly) {
        if (model) model->maxEnginePower = saved + kBoostPower;
    } else if (animator) {
        animator->SetBool("On", true);
    }
    if (PlaneObj) CallAction(*PlaneObj, "DoStunt");
    co_await wait::Seconds(kBoostSeconds);
    if (camerasOnly && GamePlayCamera) {
        // Looked up again because the raw pointer fetched before the wait may no longer point to a
        // live component.
        if (auto* a = GamePlayCamera->GetComponent<Animator>()) a->SetBool("On", false);
    }
    for (const Ref<GameObject>& camera : cameras) SetEffect(camera, "MotionBlur", false);  // bloom stays on
    if (PlaneObj) CallAction(*PlaneObj, "ResetStunt");
    if (model) model->maxEnginePower = saved;
}

// Swaps the parked model for the flown one, hides the pilot and then hands control over.
// dummyPlane selects the slot and must be set before the call. The order matters towards the end:
// activePlayer changes first, then the controls are applied to it, and the EXIT button is judged
// last.
void GameManager::PlaneEnter() {
    const int d = dummyPlane;
    Show(EnterInPlanebtnObj, false);
    Show(ExitInPlanebtnObj, true);
    Show(Slot(PlayerSelectedPlane, d), true);
    Show(Slot(StoppedPlanesObj, d), false);
    if ((d == 1 || d == 2 || d == 4) && throttel) throttel->SetValue(1.0f);
    if (d == 0) engine().log().Info("Hide Stopped Plane 0");
    if (d == 4 && uiManRef) {
        Show(uiManRef->OPMissionObjectivePanel, true);
        if (!uiManRef->OPMissionObjectives.empty()) Show(uiManRef->OPMissionObjectives.front(), true);
    }
    Show(PlayerPilotObject, false);
    Show(PlayerPilotCanves, false);
    Show(PlayerPilotCameraFollow, false);
    Show(planeControlsCanvas, true);
    if (d == 0) Show(Plane1Camera, true);
    if (d == 1) Show(Plane2Camera, true);
    if (d == 2) Show(Plane3Camera, true);
    if (d == 3 || d == 4) {
        // The text shows the count before it is lowered: with objNumber at 5 it asks for 5 and
        // leaves 4 in the field.
        if (MissionObjectives) MissionObjectives->text = "Collect " + std::to_string(objNumber) + " Air Baloons ";
        --objNumber;
    }
    // For slot 3 activePlayer and the map target stay as they were; the other slots take over only
    // if their plane is assigned.
    if (d == 3) {
        engine().log().Info("There is Empty Space in Active PLane");
    } else if (Slot(PlayerSelectedPlane, d)) {
        activePlayer = Slot(PlayerSelectedPlane, d);
        miniMapTarget = activePlayer;
        FollowOnMiniMap();
    }
    UseFlightControls();
    const Ref<GameObject>& plane = Slot(PlayerSelectedPlane, d);
    // Slot 1 does not take off from where it was parked: it is moved to the second mission's
    // starting point.
    if (d == 1 && plane && PlayerMission2Pos) {
        plane->transform().SetPositionAndRotation(PlayerMission2Pos->transform().position(),
                                                  PlayerMission2Pos->transform().rotation());
    }
    if ((d == 1 || d == 3) && plane && activePlayer) {
        activePlayer->transform().SetPositionAndRotation(plane->transform().position(), plane->transform().rotation());
    }
    Show(speedNeedle, true);
    // Comes after the switch and the move, since PlaneOnGround compares activePlayer's height.
    // While activePlayer was still the pilot, it would report false and the button would read
    // "LAND TO EXIT".
    OfferExit();
}

// The pilot walks on the airfield's level and keeps it while flying: a boarded plane
// within a few metres of it stands on its wheels or just above the ground.
bool GameManager::PlaneOnGround() {
    if (!activePlayer || !PlayerPilotObject || activePlayer == PlayerPilotObject) return false;
    // With the pilot at height 10, a plane at 12.5 counts as landed and one at 16.5 does not.
    // There is no lower limit, so a plane below the pilot's level counts as landed too.
    return activePlayer->transform().position().y - PlayerPilotObject->transform().position().y <= kExitHeight;
}

// EXIT takes the pilot out on the ground only (a pilot let out in the air would hang
// there by the parked plane); in the air the button says what it waits for.
void GameManager::OfferExit() {
    // A hidden button means there is no exit to offer, so its state and text are left alone.
    if (!ExitInPlanebtnObj || !ExitInPlanebtnObj->activeSelf()) return;
    const bool landed = PlaneOnGround();
    if (auto* button = ExitInPlanebtnObj->GetComponent<Button>()) button->interactable = landed;
    if (auto* text = ExitInPlanebtnObj->GetComponentInChildren<Text>()) text->text = landed ? "EXIT" : "LAND TO EXIT";
}

void GameManager::PlaneExit() {
    // Height is tested again here because the button's state dates from the last OfferExit and the
    // plane may have climbed since.
    if (!PlaneOnGround()) {
        OfferExit();
        return;
    }
    const int d = dummyPlane;
    Show(ExitInPlanebtnObj, false);
    Show(Slot(StoppedPlanesObj, d), true);
    Show(Slot(PlayerSelectedPlane, d), false);
    if (d == 0) Show(Plane1Camera, false);
    if (d == 1) Show(Plane2Camera, false);
    if (d == 2) Show(Plane3Camera, false);
    Show(PlayerPilotObject, true);
    Show(PlayerPilotCanves, true);
    Show(PlayerPilotCameraFollow, true);
    Show(planeControlsCanvas, false);
    if (!activePlayer) return;
    // activePlayer must remain the plane until both the parked model and the pilot have been
    // placed, as both positions and the heading are read from it.
    const Transform& plane = activePlayer->transform();
    // Parked and pilot stand on the ground where the plane stopped, upright, facing
    // its heading (a plane left a little above the runway, or banked, would stand so).
    const Quat heading = EulerToQuat({0.0f, plane.eulerAngles().y, 0.0f});
    if (const Ref<GameObject>& parked = Slot(StoppedPlanesObj, d)) {
        // Only x and z come from the plane. The parked model keeps its own height, so it does not
        // inherit the few metres a plane may still be above the runway.
        const Vec3 at = plane.position();
        parked->transform().SetPositionAndRotation({at.x, parked->transform().position().y, at.z}, heading);
    }
    if (PlayerPilotObject) {
        // The step aside is along the world's x axis, whatever the plane's heading: a plane at x =
        // 100 puts the pilot at x = 160. The pilot's height is kept, which also preserves the
        // ground level that PlaneOnGround measures against.
        const Vec3 at = plane.position() + Vec3(kPilotStepAside, 0.0f, 0.0f);
        PlayerPilotObject->transform().SetPositionAndRotation({at.x, PlayerPilotObject->transform().position().y, at.z},
                                                              heading);
        activePlayer = PlayerPilotObject;
        miniMapTarget = activePlayer;
        FollowOnMiniMap();
    }
}

std::string GameManager::CountDownText(int seconds) {
    // 359 gives "05:59" and 360 gives "06:0". The leading zero is fixed, so the minutes look right
    // only below ten.
    return "0" + std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

// One countdown at a time, the running mission's: a start replaces any chain still
// ticking, so a mission never counts twice a second after another one ended.
void GameManager::TimeDownCounter() {
    CancelInvoke("CountDownTimer");
    // Each start overwrites the field, so the value it held before, including its default of 180,
    // does not affect a mission's length.
    CountDownTimeStartValue = kMissionSeconds;
    // Called directly so that the first value appears at once; the later ticks schedule
    // themselves.
    CountDownTimer();
}

// The pending call itself is the running state: each tick above zero schedules the next, and the
// last one schedules none.
bool GameManager::MissionCountdownRunning() const { return IsInvoking("CountDownTimer"); }

void GameManager::StopMissionCountdown() {
    // Cancelling the pending tick breaks the chain, so the lose branch cannot fire for a mission
    // that has already ended. The last time shown stays in the text.
    CancelInvoke("CountDownTimer");
    runningMission = 0;
}

// Shows the value, lowers it and calls itself again a second later. From 360, "00:1" appears after
// 359 seconds, and the call at 360 seconds finds zero and fails the mission, so zero is never
// displayed.
void GameManager::CountDownTimer() {
    if (CountDownTimeStartValue > 0) {
        if (textDisplay) textDisplay->text = CountDownText(CountDownTimeStartValue);
        --CountDownTimeStartValue;
        Invoke("CountDownTimer", 1.0f);
        return;
    }
    // Reached with no further tick scheduled, so clearing the mission number is enough and nothing
    // needs cancelling.
    runningMission = 0;
    Show(LosePanel, true);
    for (int i = 0; i < kCountedMissions; ++i) Show(Slot(OpenWorldMission, i), false);
    if (!uiManRef) return;
    Show(uiManRef->OPMissionObjectivePanel, false);
    for (int i = 0; i < kCountedMissions; ++i) {
        const Ref<GameObject>& objective = Slot(uiManRef->OPMissionObjectives, i);
        if (objective && objective->activeSelf()) objective->SetActive(false);
    }
}

void GameManager::OfferMeal() {
    if (modeNumber != kFreeFlight || (currentLevel != 4 && currentLevel != 6)) return;
    // The cast cuts the fraction, so this holds from 120.0 up to but not including 121.0. Repeated
    // calls within that second merely show the button again.
    if (static_cast<int>(engine().time().realtimeSinceStartup()) == kMealSecond) Show(serveMealButton, true);
}

void GameManager::ServeMealDialogue() {
    Show(serveMealButton, false);
    // Toggles, so a call while the dialogue is open closes it early. The delayed hide still comes,
    // and hiding a dialogue that is already hidden changes nothing.
    if (serveMealDialogue) serveMealDialogue->SetActive(!serveMealDialogue->activeSelf());
    Invoke("HideMealDialogue", kMealDialogueSeconds);
}

void GameManager::HideMealDialogue() { Show(serveMealDialogue, false); }

}  // namespace sky
