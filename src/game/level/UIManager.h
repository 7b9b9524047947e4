#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace sky {

class GameManager;
class Parking;

// The panels of the play scene around the level controller: the instructions, the
// in-play controls and counters, the pause panels, the win and lose screens with
// their coin count-up, unlocking the next level, and leaving the level.
class UIManager : public Component {
    SKY_COMPONENT(UIManager)
public:
    static void Reflect(ClassBuilder<UIManager>& c);

    static inline Ref<UIManager> instance;

    static constexpr int kWinBonus = 200;

    Ref<GameManager> gm;
    Ref<GameManager> gameManager;
    Ref<GameObject> instructionDialogue;
    Ref<GameObject> gamePlayDialogue;
    Ref<GameObject> initialStory;
    Ref<Text> instructionText;
    Ref<Text> InGameMissionText;
    Ref<Text> levelNo;
    Ref<Text> TotalcheckpointText;
    int checkpointCounter = 0;
    Ref<Text> crashText;
    std::vector<std::string> crashReasons;  // by the order of kCrashNames
    Ref<GameObject> mode1Controls;
    Ref<GameObject> mode2Controls;
    std::vector<Ref<GameObject>> allControls;
    Ref<GameObject> mainCamera;
    // The throttle slider a landing level presets (Parking.ThrottleStart).
    Ref<GameObject> throttleScrollbar;
    Ref<GameObject> canvas;
    Ref<GameObject> pauseDialogue;
    Ref<GameObject> openWorldPausepauseDialogue;
    Ref<GameObject> TPPpauseDialogue;
    Ref<GameObject> BMAudioSoure;
    std::vector<Ref<AudioSource>> disableAudio;
    Ref<AudioSource> myAudio;
    std::string gameWin;
    std::string gameLose;
    std::string coinsSound;
    Ref<GameObject> gameWinDialogue;
    Ref<GameObject> gameOverDialogue;
    Ref<GameObject> loadingDialogue;
    Ref<GameObject> nextButton;
    Ref<Text> TotalScore;
    Ref<Text> LevelEarnedScore;
    int GainedScore = 0;
    bool isCoinsCounterCompleted = false;
    bool IsCounterAnimationCompleted = false;
    Ref<GameObject> unLockPanel;
    Ref<GameObject> unLockPanel1;
    std::vector<Ref<GameObject>> OPMissionObjectives;
    Ref<GameObject> OPMissionObjectivePanel;
    Ref<GameObject> RideIn;
    Ref<GameObject> RideOut;
    // The landing level's throttle preset, taken at level start.
    Ref<Parking> parking;
    SceneLoad myAsync;

    // The crash objects' names, in the order of crashReasons; the ground's crash
    // surface has no object name of its own to give, so its reason comes last.
    static constexpr const char* kCrashNames[9] = {
        "ImPerfectTakeOff", "Sea", "Ring", "TimeUp", "CargoPlane", "City", "Mountain", "Hurdles", "Ground"};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartInit();
    void ShowInstructionDialog();
    void DisabelAllControls();
    void waitforStartingCutscene();
    void StartAnimations();
    void CloseInstruction();
    void ShowControls();
    void SetThrottle();
    void EnableSound();
    void DisableSound();
    void PlaySound();
    void updateCheckPointCounter();
    void CrashInstructions(const std::string& name);
    void Pause();
    void Resume();
    void NewResume();
    void ToggleGameState(bool state);
    void openWorldPause();
    void TPPPause();
    void LoadingAdvertismentForPause();
    void openWorldLoadingAdvertismentForPause();
    void TPPLoadingAdvertismentForPause();
    void ShowGameOverScreen(int status);
    void UnlockNextLevel();
    void LoadingAdvertismentForWin();
    void LoadingAdvertismentForLose();
    void h();
    void StartCoinsCounter(Ref<Text> text, int from, int to, float duration);
    void Restart();
    void NextLevel();
    void MainMenu();
    void Loading(const std::string& scene);
    void DeActiveAllScreens();
    void UnLockPanel();
    void UnLockPanel1();
    void UnLockPanelHide();
    void HideRateUs();
    void OpenLink(const std::string& url);

    // The value a count-up shows `elapsed` seconds in: from + (to - from) x min(t / d, 1), cut toward zero.
    static int CountValue(int from, int to, float elapsed, float duration);

private:
    int Mode() const;
    // The Parking of the current objective, or of the level object that holds it.
    Ref<Parking> FindParking() const;
    // Shows loadingDialogue and starts the background load; false (dialogue hidden
    // again) when the scene cannot be loaded.
    bool LoadInBackground(const std::string& scene);
    // Hides the level's panels behind the loading dialogue and loads `scene` (its
    // switch starts the clock); when the load cannot start the panels come back.
    bool LeaveFor(const std::string& scene);
    void MuteAll(bool mute);
    void Click();
    void RaiseIfHighest(std::string_view key, int level);
    void Achieve(int mission);
    Routine OpenInstructionsNextFrame();
    Routine WaitForStartingCutsceneRoutine();
    Routine WinRoutine();
    Routine LoseRoutine();
    Routine CountUp();
    Routine CoinsCounter(Ref<Text> text, int from, int to, float duration);
};

}  // namespace sky
