#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Environment.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace sky {

class AudioSource;
class AudioSwitching;
class LevelStats;
class MiniMap;
class LevelsData;
class Timer;
class UIManager;

// The controller of one level of any flight mode, on the play scene's controller
// object beside UIManager and Timer. It reads the chosen mode, level and plane,
// switches on the matching level, sky, music and plane, hands out the level's
// objectives one at a time, types the instructions and ends the level once.
class GameManager : public Component {
    SKY_COMPONENT(GameManager)
public:
    static void Reflect(ClassBuilder<GameManager>& c);

    // The controller of the running play scene; level objects reach it here.
    static inline Ref<GameManager> instance;

    // Level containers and level data.
    Ref<GameObject> Levels;
    Ref<GameObject> LevelsMode2;
    Ref<GameObject> LevelMode3;
    Ref<GameObject> LevelMode4;
    Ref<GameObject> LevelMode5;
    Ref<GameObject> LevelMode6;
    std::vector<Ref<GameObject>> changePlanesForotherPlane;
    std::vector<SkyMaterial> skyboxs;  // 1 thunder, 2 night, 3 space, 4 day
    float skyboxExposure = 0.61f;
    Ref<GameObject> rainEffect;
    std::string classicBackgroundMusic;
    std::string partyBgMusic;
    std::string favouritebgMusic;
    Ref<GameObject> AudioManagerObject;
    Ref<AudioSwitching> audioManager;
    std::vector<Ref<GameObject>> Planes;
    Ref<GameObject> MainCamera;
    Ref<GameObject> PlayerPilotObject;
    Ref<GameObject> PlayerPilotCameraFollow;
    Ref<GameObject> PlayerPilotCanves;
    Ref<GameObject> touchControlsCanvas;

    // Run-time state.
    int modeNumber = 0;
    int currentLevel = 0;
    int selectedPlane = 0;
    Ref<GameObject> currentLevelObject;
    Ref<LevelStats> levelStats;
    Ref<LevelsData> levelData;
    Ref<GameObject> activePlayer;
    Ref<GameObject> myArrow;
    Ref<GameObject> ActiveObj;
    int objectiveCount = 0;
    int objectiveLength = 0;
    bool CheckObjOnce = true;
    bool callGameOverOnce = true;
    float levelTime = 0.0f;
    bool isPlaying = false;
    Ref<Timer> LevelTimer;
    Ref<UIManager> uiManRef;
    int objNumber = 0;
    int objNumber2 = 0;
    int objNumber3 = 0;
    Ref<Text> MissionObjectives;
    Ref<Text> MissionObjectives2;
    Ref<Text> MissionObjectives3;
    Ref<Text> PlayerScoreText;
    std::vector<Ref<GameObject>> Confettis;
    std::vector<Ref<GameObject>> cutscenes;
    std::vector<Ref<GameObject>> Landingcutscenes;
    Ref<GameObject> okButton;
    float forwardInput = 0.0f;   // the throttle slider, read by the plane's controller
    bool GameWin = false;        // an open-world mission was completed
    bool startInitDone = false;  // the start step ran; the screens ask for it when theirs comes first

    // Cockpit gauges, boost and open-world plane switching (GameManagerCockpit.cpp).
    Ref<Slider> slider;
    Ref<Slider> throttel;
    Ref<GameObject> speedNeedle;
    Ref<GameObject> altitudeNeedle;
    Ref<GameObject> directionNeedle;
    Ref<Text> speed;
    Ref<Text> pressure;
    Ref<Text> heightText;
    float minimumNeedleValue = 135.0f;
    float maximumNeedleValue = -135.0f;
    float minPlaneValue = -2.0f;
    float maxPlaneValue = 1500.0f;
    float zValue1 = 0.0f;
    float zValue2 = 0.0f;
    float airplaneSpeedMultiplier = 1.0f;
    int speedMultiplier = 0;
    Ref<Text> powerText;
    Ref<AudioSource> boostAudio;
    Ref<GameObject> MainCameraa;
    std::vector<Ref<GameObject>> cameraNo;
    Ref<GameObject> GamePlayCamera;
    Ref<GameObject> PlaneObj;
    int StuntNo = 0;
    float TempSpeed = 0.0f;
    Ref<GameObject> EnterInPlanebtnObj;
    Ref<GameObject> ExitInPlanebtnObj;
    // The mission-complete panel an open-world mission finish shows.
    Ref<GameObject> CompleteWinPa;
    std::vector<Ref<GameObject>> PlayerSelectedPlane;
    std::vector<Ref<GameObject>> StoppedPlanesObj;
    Ref<GameObject> Plane1Camera;
    Ref<GameObject> Plane2Camera;
    Ref<GameObject> Plane3Camera;
    Ref<GameObject> planeControlsCanvas;
    Ref<GameObject> PlayerMission2Pos;
    int dummyPlane = 0;
    std::vector<Ref<GameObject>> OpenWorldMission;
    Ref<GameObject> LosePanel;
    Ref<Text> textDisplay;
    int CountDownTimeStartValue = 180;
    int runningMission = 0;  // 1..3 while that mission runs, 0 when none does
    Ref<GameObject> serveMealButton;
    Ref<GameObject> serveMealDialogue;
    Ref<GameObject> miniMapTarget;  // what the mini-map follows
    Ref<MiniMap> miniMap;           // the open world's HUD radar, shown in that mode only
    // The open-world missions' start rings and where mission 2 starts.
    Ref<GameObject> Mission1Ring;
    Ref<GameObject> Mission2Ring;
    Ref<GameObject> Mission3Ring;
    Ref<GameObject> Mission2PlayerPos;

    static constexpr float kBoostSeconds = 3.0f;
    static constexpr float kBoostPower = 300.0f;
    static constexpr float kPilotStepAside = 60.0f;
    // How far above the pilot's ground a boarded plane's middle may be for EXIT: a
    // plane on its wheels stands about 2.5 m, one just above the runway a little more.
    static constexpr float kExitHeight = 6.0f;
    // Slots 0..2 are flown; 3 and 4 are parked models only, never offered BOARD.
    static constexpr int kBoardableSlots = 3;
    static constexpr float kMealDialogueSeconds = 3.0f;
    static constexpr float kGaugeSeconds = 0.1f;

    void SPNeedleRotation();
    void AltitudeNeedleRotation();
    void DirectionNeedleRotation();
    // All three dials, repeated during flight.
    void UpdateGauges();
    void ChangeSpeedMultiplier();
    void ApplyBoost();
    void PlaneEnter();
    void PlaneExit();
    // Whether the boarded plane stands on (or just above) the ground, and EXIT
    // offered accordingly.
    bool PlaneOnGround();
    void OfferExit();
    void TimeDownCounter();
    void CountDownTimer();
    // Whether a mission's countdown is ticking, and its end with its mission (won,
    // failed on a red donut, or given up for another).
    bool MissionCountdownRunning() const;
    void StopMissionCountdown();
    void ServeMealDialogue();
    void HideMealDialogue();
    // Offers the meal at level start of free flight (levels 4 and 6, second 120 of the app).
    void OfferMeal();

    // The needle angle for a value along a scale from lo to hi.
    static float NeedleAngle(float minimumNeedle, float maximumNeedle, float t);
    // One press of the speed button: the next step, its text and its factor.
    struct SpeedStep {
        int next = 0;
        std::string text;
        float factor = 1.0f;
    };
    static SpeedStep NextSpeedStep(int current);
    // "0" + minutes + ":" + seconds, the seconds unpadded.
    static std::string CountDownText(int seconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AwakeInit();
    void StartInit();
    void SetLevelData();
    void ActivateLevel();
    void ActivatePlayer();
    void UpdateObjective();
    void SetInstructions_Time_Camera();
    void StartGameTime();
    void GameOver(int status);
    void DelayGameOver();
    void func();
    void DelayClearedAd();
    void DelayFailedAd();
    void WaitForCutscene();
    void ShowCutscene();
    void Respawn();
    void onConfettis();
    void UpdateScore();
    void UpdateNumber();
    void UpdateNumberM2();
    void UpdateNumberM3();
    void PlaneForward(float value);
    // The steering buttons: 1 the on-screen stick, 0 the device's tilt, on the
    // active aircraft's arcade controller; any other value does nothing.
    void ChangeControls(int to);
    // The recalibrate button: tilt steering's rest position becomes the angle the
    // player holds the device at now.
    void ResetBalance();

    // The plane a career level forces, or -1 when it flies the chosen one.
    static int CareerPlaneFor(int level);
    // The finish cutscene of a career level: which list and which entry, or none.
    struct CutsceneChoice {
        bool landing = false;
        int index = -1;  // -1: no cutscene object
    };
    static CutsceneChoice CareerCutsceneFor(int level, bool landingLevel);

private:
    void ShowPoints();
    void UseSky(int index);
    void TakeLevel(GameObject* level);
    void PlaceAt(GameObject& object, const Ref<GameObject>& point);
    void PlaceCameraBehindPlane();
    Routine TypeInstructions(std::string instructions);
    Routine WaitForCutsceneRoutine();
    Routine RespawnRoutine();
    static void ReflectCockpit(ClassBuilder<GameManager>& c);
    void TurnNeedle(const Ref<GameObject>& needle, float z);
    void UseFlightControls();
    // Points the mini-map at miniMapTarget.
    void FollowOnMiniMap();
    Routine BoostRoutine();
};

}  // namespace sky
