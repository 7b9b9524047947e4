#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsKeys.h"

namespace sky {

// The level selection: a mode, then a level of it; also the time of day, the
// music of the level, and the doors to the private-aircraft and side modes.
class LevelSelection : public Component {
    SKY_COMPONENT(LevelSelection)
public:
    static constexpr float kHeldLoadRelease = 0.9f;
    static void Reflect(ClassBuilder<LevelSelection>& c);

    // What opens the mode button Modes[i] and hides ModesLock[i], and what its lock
    // tells the player. Each count is one a player reaches by winning levels in order:
    // a mode's key counts the levels won up to its last unlocking level.
    struct ModeUnlock {
        std::string_view key;
        int above;  // opens once the stored value is above this
        const char* how;
    };
    // clang-format off
    static constexpr ModeUnlock kModeUnlocks[] = {
        {keys::kUnLockLevels,      8, "Win 9 free-flight levels"},   // free flight's count stops at 9
        {keys::kUnLockLevels,      8, "Win 9 free-flight levels"},
        {keys::kUnLockLevelsMode3, 8, "Win 9 thunderstorm levels"},  // free flight alone never reaches 19
    };
    // clang-format on
    // The text of the flight-simulator lock for the career count that removes it.
    static std::string FlightSimulatorLockText(int careerLevels);
    // What a tap on locked mode button Modes[i] tells the player: what opens it.
    static std::string ModeLockNoticeText(std::string_view modeName, std::size_t i);
    static constexpr float kNoticeSeconds = 3.0f;

    int ifDayMod = 2;
    int ifNightMod = 1;
    int classicBG = 1;
    int PartyBG = 2;
    int PilotFavouriteBG = 3;
    Ref<GameObject> modesPanel;
    Ref<GameObject> LevelsMode1;
    Ref<GameObject> LevelsMode2;
    Ref<GameObject> LevelsMode3;
    Ref<GameObject> LevelsMode4;
    Ref<GameObject> LevelsMode5;
    Ref<GameObject> LevelsMode1Buttons;
    Ref<GameObject> LevelsMode2Buttons;
    Ref<GameObject> LevelsMode3Buttons;
    Ref<GameObject> LevelsMode4Buttons;
    Ref<GameObject> LevelsMode5Buttons;
    Ref<GameObject> LevelsMode2unlock;
    Ref<Text> lockedModeNotice;  // says what opens a locked mode when it is tapped
    std::vector<Ref<Button>> Modes;
    std::vector<Ref<GameObject>> ModesLock;
    Ref<GameObject> flightSimulatorLock;
    int unlockFlightSimulatorAfterLevels = 5;
    Ref<GameObject> loadingDialogue;
    Ref<AudioSource> myAudio;
    SceneLoad myAsync;
    bool callOnce = true;
    int unLockLevels = 0;
    int unLockLevelsMode2 = 0;
    int unLockLevelsMode3 = 0;
    int unLockLevelsMode4 = 0;
    int unLockLevelsMode5 = 0;

    void OnMode(int modeNumber);
    void SelectLevel(int levelNumb);
    void BackToMenu();
    void ifNightMode();
    void ifDayMode();
    void ClassicBg();
    void PartyBg();
    void favouriteBg();
    void unlockAllMod(int id);
    // The lock over mode button Modes[i] was tapped: say what opens it.
    void ShowModeLock(int i);
    void onHWRMode();
    void plan1();
    void plan2();
    void plan3();
    void plan4();
    void plan5();
    void plan6();
    void plan7();
    void plan8();
    void plan9();
    void plan10();
    void plan11();
    void plan12();
    void plan13();
    void plan14();
    void Loading(const std::string& levelName);
    // Reads each mode's progress and opens its list up to it.
    void ApplyStoredProgress();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Plan(int k);
    // The loading dialogue goes when a scene cannot be loaded, so the screen stays usable.
    void LoadOrStay(std::string_view scene);
    Routine OpenPrivateAircraft();
    // The career list's UNLOCK ALL only while some career level is still shut.
    void HideUnlockAllWhenOpen();
    Routine HideNoticeLater();
    RoutineId noticeHide_;
};

}  // namespace sky
