/*
 * Runs a level's screens from the briefing to the exit. Start schedules StartInit, which mutes the
 * level and opens the briefing a frame later; CloseInstruction then starts the clock and hands
 * over the player. A result goes through ShowGameOverScreen, which on a win stores progress and
 * pays the level's points, while the win and lose routines bring up their panels after a short
 * delay. Restart, NextLevel and MainMenu leave through LeaveFor, and one load handle, myAsync, is
 * shared by all background loads. Mode and level come from the controller and the preferences, and
 * most references may be empty.
 */
#include "game/level/UIManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameModes.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"
#include "game/flight/Parking.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStats.h"
#include "game/level/LevelsData.h"

namespace sky {

namespace {

using modes::kCareer;
using modes::kFreeFlight;
using modes::kOpenWorld;
using modes::kPrivateAircraft;
using modes::kSpace;
using modes::kThunderstorm;

constexpr float kPanelDelay = 0.2f;
constexpr float kNoticeSeconds = 3.0f;
// The two counts on the win screen run one after the other, each followed by half a second of
// hold: about 3 + 0.5 + 2 + 0.5 = 6 seconds in all.
constexpr float kLevelRewardCountSeconds = 3.0f;
constexpr float kBalanceCountSeconds = 2.0f;

// Stored numbers can be anything: sums on them stop at the ends of int, as the
// coin balance itself does.
int SaturatedSum(std::int64_t a, std::int64_t b) {
    // The callers pass int values, whose sum cannot overflow in 64 bits; INT_MAX + 1 is clamped
    // back to INT_MAX.
    return static_cast<int>(std::clamp<std::int64_t>(a + b, INT_MIN, INT_MAX));
}

void Show(const Ref<Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

// Invoke is given some of these names as strings: StartInit, UnLockPanelHide and the open-world
// and TPP pause steps. Rename a method, its entry here and its Invoke string together.
void UIManager::Reflect(ClassBuilder<UIManager>& c) {
    c.Action("StartInit", &UIManager::StartInit);
    c.Action("ShowInstructionDialog", &UIManager::ShowInstructionDialog);
    c.Action("DisabelAllControls", &UIManager::DisabelAllControls);
    c.Action("waitforStartingCutscene", &UIManager::waitforStartingCutscene);
    c.Action("StartAnimations", &UIManager::StartAnimations);
    c.Action("CloseInstruction", &UIManager::CloseInstruction);
    c.Action("ShowControls", &UIManager::ShowControls);
    c.Action("SetThrottle", &UIManager::SetThrottle);
    c.Action("EnableSound", &UIManager::EnableSound);
    c.Action("DisableSound", &UIManager::DisableSound);
    c.Action("PlaySound", &UIManager::PlaySound);
    c.Action("updateCheckPointCounter", &UIManager::updateCheckPointCounter);
    c.Action("CrashInstructions", &UIManager::CrashInstructions);
    c.Action("Pause", &UIManager::Pause);
    c.Action("Resume", &UIManager::Resume);
    c.Action("NewResume", &UIManager::NewResume);
    c.Action("ToggleGameState", &UIManager::ToggleGameState);
    c.Action("openWorldPause", &UIManager::openWorldPause);
    c.Action("TPPPause", &UIManager::TPPPause);
    c.Action("LoadingAdvertismentForPause", &UIManager::LoadingAdvertismentForPause);
    c.Action("openWorldLoadingAdvertismentForPause", &UIManager::openWorldLoadingAdvertismentForPause);
    c.Action("TPPLoadingAdvertismentForPause", &UIManager::TPPLoadingAdvertismentForPause);
    c.Action("ShowGameOverScreen", &UIManager::ShowGameOverScreen);
    c.Action("UnlockNextLevel", &UIManager::UnlockNextLevel);
    c.Action("LoadingAdvertismentForWin", &UIManager::LoadingAdvertismentForWin);
    c.Action("LoadingAdvertismentForLose", &UIManager::LoadingAdvertismentForLose);
    c.Action("h", &UIManager::h);
    c.Action("Restart", &UIManager::Restart);
    c.Action("NextLevel", &UIManager::NextLevel);
    c.Action("MainMenu", &UIManager::MainMenu);
    c.Action("Loading", &UIManager::Loading);
    c.Action("DeActiveAllScreens", &UIManager::DeActiveAllScreens);
    c.Action("UnLockPanel", &UIManager::UnLockPanel);
    c.Action("UnLockPanel1", &UIManager::UnLockPanel1);
    c.Action("UnLockPanelHide", &UIManager::UnLockPanelHide);
    c.Action("HideRateUs", &UIManager::HideRateUs);
    c.Action("OpenLink", &UIManager::OpenLink);

    c.Field("gm", &UIManager::gm);
    c.Field("gameManager", &UIManager::gameManager);
    c.Field("instructionDialogue", &UIManager::instructionDialogue);
    c.Field("gamePlayDialogue", &UIManager::gamePlayDialogue);
    c.Field("initialStory", &UIManager::initialStory);
    c.Field("instructionText", &UIManager::instructionText);
    c.Field("InGameMissionText", &UIManager::InGameMissionText);
    c.Field("levelNo", &UIManager::levelNo);
    c.Field("TotalcheckpointText", &UIManager::TotalcheckpointText);
    c.Field("checkpointCounter", &UIManager::checkpointCounter);
    c.Field("crashText", &UIManager::crashText);
    c.Field("crashReasons", &UIManager::crashReasons);
    c.Field("mode1Controls", &UIManager::mode1Controls);
    c.Field("mode2Controls", &UIManager::mode2Controls);
    c.Field("allControls", &UIManager::allControls);
    c.Field("mainCamera", &UIManager::mainCamera);
    c.Field("throttleScrollbar", &UIManager::throttleScrollbar);
    c.Field("canvas", &UIManager::canvas);
    c.Field("pauseDialogue", &UIManager::pauseDialogue);
    c.Field("openWorldPausepauseDialogue", &UIManager::openWorldPausepauseDialogue);
    c.Field("TPPpauseDialogue", &UIManager::TPPpauseDialogue);
    c.Field("BMAudioSoure", &UIManager::BMAudioSoure);
    c.Field("disableAudio", &UIManager::disableAudio);
    c.Field("myAudio", &UIManager::myAudio);
    c.Field("gameWin", &UIManager::gameWin);
    c.Field("gameLose", &UIManager::gameLose);
    c.Field("coinsSound", &UIManager::coinsSound);
    c.Field("gameWinDialogue", &UIManager::gameWinDialogue);
    c.Field("gameOverDialogue", &UIManager::gameOverDialogue);
    c.Field("loadingDialogue", &UIManager::loadingDialogue);
    c.Field("nextButton", &UIManager::nextButton);
    c.Field("TotalScore", &UIManager::TotalScore);
    c.Field("LevelEarnedScore", &UIManager::LevelEarnedScore);
    c.Field("GainedScore", &UIManager::GainedScore);
    c.Field("isCoinsCounterCompleted", &UIManager::isCoinsCounterCompleted);
    c.Field("IsCounterAnimationCompleted", &UIManager::IsCounterAnimationCompleted);
    c.Field("unLockPanel", &UIManager::unLockPanel);
    c.Field("unLockPanel1", &UIManager::unLockPanel1);
    c.Field("OPMissionObjectives", &UIManager::OPMissionObjectives);
    c.Field("OPMissionObjectivePanel", &UIManager::OPMissionObjectivePanel);
    c.Field("RideIn", &UIManager::RideIn);
    c.Field("RideOut", &UIManager::RideOut);
    c.Field("parking", &UIManager::parking);
}

// The number a linear count shows after `elapsed` seconds: 0 to 100 over 3 seconds reads 50 at
// 1.5. The fraction is dropped, and a duration of 0 or less gives the end value at once.
int UIManager::CountValue(int from, int to, float elapsed, float duration) {
    const float t = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
    // In float as always (the counts shown must not change); the ends of int are
    // held rather than overflowed.
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // 2147483648 is the first float past INT_MAX, and casting it to int would be undefined. The
    // negated test also catches NaN, for which every comparison is false. The lower end,
    // -2147483648, fits an int, so only values below it are held.
    if (!(value < 2147483648.0f)) return INT_MAX;
    return value < -2147483648.0f ? INT_MIN : static_cast<int>(value);
}

void UIManager::Awake() {
    // The first manager to wake keeps the slot while it lives. OnDestroy empties it only when the
    // one leaving is the holder, so a second manager's end does not unregister the first.
    if (!instance) instance = this;
}

void UIManager::Start() { Invoke("StartInit", 0.3f); }

void UIManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// The controller's mode comes first; the saved one counts only when no controller is set.
int UIManager::Mode() const { return gm ? gm->modeNumber : engine().prefs().GetInt(keys::kMode); }

void UIManager::MuteAll(bool mute) {
    for (const auto& source : disableAudio) {
        if (source) source->mute = mute;
    }
}

void UIManager::Click() {
    if (myAudio && myAudio->clip.size()) myAudio->Play();
}

// ---- level start -----------------------------------------------------------

void UIManager::StartInit() {
    // The instructions come from the level the controller's start step switched on.
    if (gm && !gm->startInitDone) gm->StartInit();
    PreferencesStore& prefs = engine().prefs();
    // Credited before the balance is read below, so the total shown already includes it.
    AddCoins(prefs, GainedScore);
    Show(TotalScore, prefs.GetInt(keys::kPoints));
    engine().time().SetTimeScale(1.0f);
    // The sources listed in disableAudio stay muted through the briefing; CloseInstruction lets
    // them sound again.
    MuteAll(true);
    // Kept for SetThrottle, which runs when the briefing closes; an empty result leaves the
    // throttle alone.
    parking = FindParking();
    SetActive(initialStory, false);
    SetActive(gamePlayDialogue, false);
    SetActive(mainCamera, false);
    StartCoroutine(OpenInstructionsNextFrame());
    // The stored level is an index from 0, so 4 reads "Level No: 5". It is widened before the
    // addition because a stored INT_MAX would overflow as an int.
    if (levelNo) levelNo->text = "Level No: " + std::to_string(std::int64_t{prefs.GetInt(keys::kCurrentLevel)} + 1);
    updateCheckPointCounter();
    if (Mode() == kOpenWorld && gm) SetActive(gm->PlayerPilotCanves, true);
}

Ref<Parking> UIManager::FindParking() const {
    // Landing levels carry one; the level builder puts it on the level object
    // rather than on the objective.
    if (!gm || !gm->ActiveObj) return {};
    // The objective itself is tried first, then its direct parent; a Parking placed higher up is
    // not found.
    if (auto* own = gm->ActiveObj->GetComponent<Parking>()) return own;
    Transform* level = gm->ActiveObj->transform().parent();
    return level ? level->gameObject().GetComponent<Parking>() : nullptr;
}

// Enables the canvas component one frame after StartInit and only then opens the briefing, so the
// dialogue's objects are switched on under a canvas that already draws.
Routine UIManager::OpenInstructionsNextFrame() {
    co_await wait::NextFrame();
    if (canvas) {
        if (auto* c = canvas->GetComponent<Canvas>()) c->SetEnabled(true);
    }
    ShowInstructionDialog();
}

// Sets up the level's instructions, time and camera before the dialogue is shown. The gameplay
// panel comes up together with the briefing, while everything in allControls is switched off until
// the briefing is closed.
void UIManager::ShowInstructionDialog() {
    if (gm) gm->SetInstructions_Time_Camera();
    SetActive(instructionDialogue, true);
    SetActive(gamePlayDialogue, true);
    DisabelAllControls();
}

void UIManager::DisabelAllControls() {
    for (const auto& control : allControls) SetActive(control, false);
}

// Another way into the briefing: it opens after a fixed wait of 8 seconds, which is not tied to
// the actual end of a cutscene.
void UIManager::waitforStartingCutscene() { StartCoroutine(WaitForStartingCutsceneRoutine()); }

Routine UIManager::WaitForStartingCutsceneRoutine() {
    co_await wait::Seconds(8.0);
    ShowInstructionDialog();
}

void UIManager::StartAnimations() { engine().tweens().RestartAll("StartAnimations"); }

// Reverses what StartInit and the briefing set up: sound, time, camera and controls come back and
// the level's clock starts. The throttle is set before the aircraft's body is released, so its
// physics begins with the landing level's own throttle in place.
void UIManager::CloseInstruction() {
    Click();
    engine().time().SetTimeScale(1.0f);
    MuteAll(false);
    SetThrottle();
    SetActive(instructionDialogue, false);
    if (gm) gm->StartGameTime();
    GameObject* player = gm ? gm->activePlayer.Get() : nullptr;
    if (player) {
        if (auto* engineSound = player->GetComponent<AudioSource>()) engineSound->SetEnabled(true);
        // The pilot on foot walks by its own steps: let go, it fell through the airfield.
        auto* body = player->GetComponent<Rigidbody>();
        if (body && player != gm->PlayerPilotObject.Get()) body->isKinematic = false;
        player->SetActive(true);
    }
    // The ticking sound is found by object name, not through a reference, so renaming TickSfx
    // would leave it running. Only its AudioSource is disabled; the object stays active.
    engine().VisitObjects([](GameObject& object) {
        if (object.name() != "TickSfx") return;
        if (auto* tick = object.GetComponent<AudioSource>()) tick->SetEnabled(false);
    });
    SetActive(mainCamera, true);
    // The main camera is already on when the cutscene's own camera is switched off, so the view
    // passes from one to the other.
    if (Mode() == kCareer && gm && gm->levelData && gm->levelData->isCutsceneLevel) {
        SetActive(gm->levelData->camera, false);
    }
    ShowControls();
    // Has to follow ShowControls, which has just switched mode2Controls on and the pilot's canvas
    // off; here both are turned round for the open world's start.
    if (Mode() == kOpenWorld) {
        SetActive(mode2Controls, false);
        if (gm) {
            SetActive(gm->touchControlsCanvas, true);
            SetActive(gm->PlayerPilotCanves, true);
        }
    }
}

// Called on its own in the open world, this leaves both control sets on and the pilot's canvas
// off, the opposite of what CloseInstruction ends with.
void UIManager::ShowControls() {
    SetActive(mode1Controls, true);
    SetActive(mode2Controls, true);
    if (Mode() == kOpenWorld && gm) SetActive(gm->PlayerPilotCanves, false);
}

// A landing level starts with its own throttle; any other keeps the slider where the level left it.
void UIManager::SetThrottle() {
    if (parking) parking->ThrottleStart();
}

void UIManager::EnableSound() { MuteAll(false); }

void UIManager::DisableSound() { MuteAll(true); }

void UIManager::PlaySound() { Click(); }

void UIManager::updateCheckPointCounter() {
    if (!TotalcheckpointText) return;
    int total = 0;
    if (gm) {
        // Career and every mode number outside the range kFreeFlight to kPrivateAircraft read
        // levelData; the modes within it read levelStats. ShowGameOverScreen picks the points by
        // the same test, so change both together. With no data the total stays 0.
        if (Mode() == kCareer || Mode() < kFreeFlight || Mode() > kPrivateAircraft) {
            if (gm->levelData) total = gm->levelData->totalCheckpoints;
        } else if (gm->levelStats) {
            total = gm->levelStats->totalCheckpoints;
        }
    }
    TotalcheckpointText->text = std::to_string(checkpointCounter) + " / " + std::to_string(total);
}

// A name's position in kCrashNames is also the index of its text in crashReasons, so both lists
// must keep the same order. An unknown name, or one with no text at its index, leaves the old text
// standing.
void UIManager::CrashInstructions(const std::string& name) {
    for (std::size_t i = 0; i < std::size(kCrashNames); ++i) {
        if (name != kCrashNames[i]) continue;
        if (crashText && i < crashReasons.size()) crashText->text = crashReasons[i];
        return;
    }
}

// ---- pause -----------------------------------------------------------------

void UIManager::Pause() {
    SetActive(pauseDialogue, true);
    engine().time().SetTimeScale(0.0f);
    SetActive(BMAudioSoure, false);
}

void UIManager::Resume() {
    SetActive(pauseDialogue, false);
    engine().time().SetTimeScale(1.0f);
    SetActive(BMAudioSoure, true);
    Click();
    MuteAll(false);
}

// Like Resume, but leaves the BMAudioSoure object as it is.
void UIManager::NewResume() {
    SetActive(pauseDialogue, false);
    engine().time().SetTimeScale(1.0f);
    Click();
    MuteAll(false);
}

// `state` true means the game runs. The player's sounds are paused instead of muted, so they go on
// from where they stopped.
void UIManager::ToggleGameState(bool state) {
    SetActive(pauseDialogue, !state);
    engine().time().SetTimeScale(state ? 1.0f : 0.0f);
    if (gm && gm->activePlayer) {
        for (AudioSource* sound : gm->activePlayer->GetComponentsInChildren<AudioSource>(true)) {
            if (state) {
                sound->UnPause();
            } else {
                sound->Pause();
            }
        }
    }
}

// The time scale is not touched here. The step that opens the panel also freezes the game, at once
// when offline and kPanelDelay later when online, so play goes on during that short wait.
void UIManager::openWorldPause() {
    SetActive(BMAudioSoure, false);
    MuteAll(true);
    Click();
    if (engine().device().online()) {
        Invoke("openWorldLoadingAdvertismentForPause", kPanelDelay);
    } else {
        openWorldLoadingAdvertismentForPause();
    }
}

void UIManager::TPPPause() {
    engine().time().SetTimeScale(1.0f);
    SetActive(BMAudioSoure, false);
    MuteAll(true);
    Click();
    if (engine().device().online()) {
        Invoke("TPPLoadingAdvertismentForPause", kPanelDelay);
    } else {
        TPPLoadingAdvertismentForPause();
    }
}

void UIManager::LoadingAdvertismentForPause() { SetActive(pauseDialogue, true); }

// The open world's pause holds the game like every other pause: the visit's clock and
// a mission's countdown wait behind the panel, online or not.
void UIManager::openWorldLoadingAdvertismentForPause() {
    SetActive(openWorldPausepauseDialogue, true);
    engine().time().SetTimeScale(0.0f);
}

void UIManager::TPPLoadingAdvertismentForPause() { SetActive(TPPpauseDialogue, true); }

// ---- results ---------------------------------------------------------------

void UIManager::ShowGameOverScreen(int status) {
    // The result sounds below come from myAudio, so it can be heard only if it is not itself
    // listed in disableAudio.
    MuteAll(true);
    // Only the lowest bit decides: 1 and 3 are wins, 0 and 2 are losses. A loss ends here, with no
    // unlock and no points.
    if ((status & 1) == 0) {
        if (myAudio && !gameLose.empty()) myAudio->PlayOneShot(gameLose);
        return;
    }
    if (myAudio && !gameWin.empty()) myAudio->PlayOneShot(gameWin);
    // The early returns inside end only that call, so the points below are paid even when there is
    // no next level to unlock.
    UnlockNextLevel();
    int points = 0;
    if (gm) {
        if (Mode() == kCareer || Mode() < kFreeFlight || Mode() > kPrivateAircraft) {
            if (gm->levelData) points = gm->levelData->points;
        } else if (gm->levelStats) {
            points = gm->levelStats->points;
        }
        SetActive(gm->activePlayer, false);
    }
    // These are the level's own points. The win bonus is separate: WinRoutine credits it when the
    // win panel opens.
    AddCoins(engine().prefs(), points);
}

void UIManager::Achieve(int mission) { engine().prefs().SetInt(keys::MissionDone(mission), 1); }

// Stores the progress for the level just won. `level` is the saved index from 0, so 9 means the
// tenth level. Each mode has its own last index and its own flags, and the unlock counts are read
// after the unlock has been written, so the achievement tests see the new value.
void UIManager::UnlockNextLevel() {
    PreferencesStore& prefs = engine().prefs();
    const int level = prefs.GetInt(keys::kCurrentLevel);
    const int mode = Mode();
    auto menu = [this] { engine().scenes().LoadScene("MainMenu"); };
    // Beyond the index of a mode's last unlockable level there is no next level.
    auto beyond = [&](int lastIndex) {
        // With a last index of 8, level 8 passes and level 9 stops: the next button is hidden and
        // the caller returns without unlocking.
        if (level <= lastIndex) return false;
        SetActive(nextButton, false);
        return true;
    };
    switch (mode) {
        case kFreeFlight:
            // Asked for before the range check, because beyond(8) returns for index 9 and nothing
            // after it would run.
            if (level == 9) menu();
            if (beyond(8)) return;
            // The sky:: is needed: inside this class the plain name finds the member function,
            // which takes no arguments.
            sky::UnlockNextLevel(prefs, mode, level);
            if (prefs.GetInt(keys::kUnLockLevels) == 2) Achieve(1);
            engine().log().Info("Mode Number 1-----------------");
            if (level > 4) prefs.SetInt(keys::kUnlockAfterCompletionOfCityFlightMode, 1);
            break;
        case kThunderstorm:
            if (beyond(28)) return;
            if (level > 4) {
                engine().log().Info("Thounder 5 Levels");
                // Two separate keys are written together, so a reader of either one finds the
                // mode's flag set.
                prefs.SetInt(keys::kUnlockAfterCompletionOfThounderStormMode, 1);
                prefs.SetInt(keys::kUnlockAfterCompletionOfThunderstormMode, 1);
                // menu() does not end the function; from index 9 on, the unlock and the
                // achievements below still follow the request for the menu.
                if (level > 8) menu();
            }
            sky::UnlockNextLevel(prefs, mode, level);
            if (prefs.GetInt(keys::kUnLockLevelsMode2) == 3) Achieve(10);
            if (prefs.GetInt(keys::kUnLockLevelsMode2) == 8) {
                Achieve(15);
                Achieve(16);
            }
            break;
        case kOpenWorld:
            if (beyond(28)) return;
            sky::UnlockNextLevel(prefs, mode, level);
            break;
        case kSpace:
            if (beyond(28)) return;
            sky::UnlockNextLevel(prefs, mode, level);
            // Written on each win that gets this far; repeating it stores the same 1.
            Achieve(13);
            if (level >= 5) prefs.SetInt(keys::kUnlockAfterCompletionOfSpaceMode, 1);
            if (level > 8) menu();
            break;
        case kPrivateAircraft:
            // Indexes 0 to 8 unlock the next level and anything above goes to the menu. This mode
            // does not use beyond(), so the next button is left as it is.
            if (level < 9) {
                sky::UnlockNextLevel(prefs, mode, level);
            } else {
                menu();
            }
            break;
        default:
            // Career, as the controller sets up any other mode value.
            if (beyond(28)) return;
            if (level > 8) {
                engine().log().Info("Career 10 Levels");
                prefs.SetInt(keys::kAfter15LevelsOfCareerMode, 2);
                prefs.SetInt(keys::kUnlockAfterCompletionOfCareerMode, 1);
                // Only index 28 gets here, since beyond(28) has already turned away 29 and up.
                if (level > 27) menu();
            }
            // Passes kCareer in place of `mode`, because an unlisted mode number also ends up in
            // this branch and its progress must count as career progress.
            sky::UnlockNextLevel(prefs, kCareer, level);
            if (prefs.GetInt(keys::kUnLockLevelsMode2) == 3) Achieve(3);
            break;
    }
}

void UIManager::LoadingAdvertismentForWin() { StartCoroutine(WinRoutine()); }

Routine UIManager::WinRoutine() {
    Show(TotalScore, engine().prefs().GetInt(keys::kPoints));
    // CountUp takes its amount from this field, so it has to be set before h() is called.
    GainedScore = kWinBonus;
    Show(LevelEarnedScore, GainedScore);
    SetActive(BMAudioSoure, false);
    co_await wait::Seconds(kPanelDelay);
    SetActive(gameWinDialogue, true);
    // Started before the bonus is credited, because CountUp reads its starting balance from the
    // preferences. With 500 stored and a gain of 100 it counts from 500 to 600, the sum then
    // stored; crediting first would make it end at 700.
    h();
    AddCoins(engine().prefs(), GainedScore);
}

void UIManager::LoadingAdvertismentForLose() { StartCoroutine(LoseRoutine()); }

Routine UIManager::LoseRoutine() {
    co_await wait::Seconds(kPanelDelay);
    SetActive(gameOverDialogue, true);
}

void UIManager::h() { StartCoroutine(CountUp()); }

// Counts the reward up from 0, then the balance up by the same amount. The gain is copied at the
// start, so a later change to GainedScore does not alter the second count. Both completion flags
// must be false beforehand, or the waits on them pass at once.
Routine UIManager::CountUp() {
    const int gained = GainedScore;
    const int balance = engine().prefs().GetInt(keys::kPoints);
    Show(TotalScore, balance);
    StartCoinsCounter(LevelEarnedScore, 0, gained, kLevelRewardCountSeconds);
    co_await wait::Until([this] { return isCoinsCounterCompleted; });
    // The balance is read back from the text on screen, so the second count goes on from the
    // number the player sees. Text that does not start with a number reads as 0; the stored
    // balance serves only when there is no text object.
    const int shown = TotalScore ? std::atoi(TotalScore->text.c_str()) : balance;
    StartCoinsCounter(TotalScore, shown, SaturatedSum(shown, gained), kBalanceCountSeconds);
    co_await wait::Until([this] { return IsCounterAnimationCompleted; });
}

void UIManager::StartCoinsCounter(Ref<Text> text, int from, int to, float duration) {
    StartCoroutine(CoinsCounter(std::move(text), from, to, duration));
}

// The parameters are taken by value because the coroutine goes on over many frames, long after
// StartCoinsCounter has returned.
Routine UIManager::CoinsCounter(Ref<Text> text, int from, int to, float duration) {
    // Each count adds a source of its own. It is not among those in disableAudio, so the muting
    // done at the level's end does not reach the coin sound.
    AudioSource& sound = gameObject().AddComponent<AudioSource>();
    sound.playOnAwake = false;
    if (!coinsSound.empty()) sound.PlayOneShot(coinsSound, 0.5f);
    // Real time: the count runs on while the game is paused behind the win screen.
    float t = 0.0f;
    while (true) {
        Show(text, CountValue(from, to, t, duration));
        if (t >= duration) break;
        co_await wait::NextFrame();
        t += engine().time().unscaledDeltaTime();
    }
    // Writes the exact end, which the float count can miss: 16777217 has no float of its own and
    // would stay at 16777216.
    Show(text, to);
    co_await wait::RealSeconds(0.5);
    // The same routine serves both counts and tells them apart by this flag: the first to finish
    // sets it, the second finds it set and raises the other one. CountUp waits on them in that
    // order.
    if (!isCoinsCounterCompleted) {
        isCoinsCounterCompleted = true;
    } else {
        IsCounterAnimationCompleted = true;
    }
}

// ---- leaving ---------------------------------------------------------------

void UIManager::Restart() {
    Click();
    engine().audio().SetMasterVolume(1.0f);
    // The saved level index is left alone, unlike in NextLevel.
    LeaveFor("GamePlay");
}

void UIManager::NextLevel() {
    Click();
    if (!LeaveFor("GamePlay")) return;
    engine().time().SetTimeScale(1.0f);
    // Written only once the load is under way: a load that fails leaves the player
    // on the win screen with the level they just won.
    PreferencesStore& prefs = engine().prefs();
    const std::string filler = keys::FillerKey(Mode());
    // Both this count and the level index stop at INT_MAX instead of wrapping to a negative
    // number.
    if (!filler.empty()) prefs.SetInt(filler, SaturatedSum(prefs.GetInt(filler), 1));
    prefs.SetInt(keys::kCurrentLevel, SaturatedSum(prefs.GetInt(keys::kCurrentLevel), 1));
}

void UIManager::MainMenu() {
    Click();
    engine().audio().SetMasterVolume(1.0f);
    LeaveFor("MainMenu");
}

// Loads without touching the panels, where LeaveFor hides them first.
void UIManager::Loading(const std::string& scene) { LoadInBackground(scene); }

// True means that a load is under way, which may be an earlier one for a different scene; false
// means that none could be started.
bool UIManager::LoadInBackground(const std::string& scene) {
    // One load per visit: a second press must not start a rival load.
    if (myAsync) return true;
    SetActive(loadingDialogue, true);
    myAsync = engine().scenes().LoadSceneAsync(scene);
    if (myAsync) return true;
    // The engine has logged why; the player stays where they were.
    SetActive(loadingDialogue, false);
    return false;
}

// Hides the five panels and starts the load. If that fails, it switches back on just those that
// were showing, so the player returns to the same screen and can choose again.
bool UIManager::LeaveFor(const std::string& scene) {
    const Ref<GameObject> panels[] = {pauseDialogue, openWorldPausepauseDialogue, TPPpauseDialogue, gameOverDialogue,
                                      gameWinDialogue};
    std::vector<Ref<GameObject>> shown;
    for (const Ref<GameObject>& panel : panels) {
        // The state has to be read before the next line hides the panel.
        if (panel && panel->activeSelf()) shown.push_back(panel);
        SetActive(panel, false);
    }
    if (!LoadInBackground(scene)) {
        for (const Ref<GameObject>& panel : shown) SetActive(panel, true);
        return false;
    }
    // A paused level stays frozen behind the loading screen (no crash or payout while
    // it loads); the scene switch starts the next one's clock.
    return true;
}

// Hides the same five panels as LeaveFor but keeps no record of them, and leaves the time scale as
// it was.
void UIManager::DeActiveAllScreens() {
    SetActive(pauseDialogue, false);
    SetActive(openWorldPausepauseDialogue, false);
    SetActive(TPPpauseDialogue, false);
    SetActive(gameWinDialogue, false);
    SetActive(gameOverDialogue, false);
}

void UIManager::UnLockPanel() {
    SetActive(unLockPanel, true);
    Invoke("UnLockPanelHide", kNoticeSeconds);
}

void UIManager::UnLockPanel1() {
    SetActive(unLockPanel1, true);
    Invoke("UnLockPanelHide", kNoticeSeconds);
}

// Both notices are closed by this one step, so the timer started by either hides whichever is
// showing.
void UIManager::UnLockPanelHide() {
    SetActive(unLockPanel, false);
    SetActive(unLockPanel1, false);
}

// Does nothing when called, but Reflect registers it by name, so removing it means removing that
// entry too.
void UIManager::HideRateUs() {}

void UIManager::OpenLink(const std::string& url) {
    // A link that cannot be opened is only logged; nothing on screen changes.
    if (!engine().device().OpenURL(url)) engine().log().Error("UIManager: cannot open " + url);
}

}  // namespace sky
