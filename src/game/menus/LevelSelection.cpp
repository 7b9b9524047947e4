/*
 * Opens level and mode buttons from stored progress, records what the player picks in the
 * preferences, and starts the scene that goes with it. Awake opens a fixed range in each list,
 * OnEnable opens the modes whose counts are reached, and ApplyStoredProgress later adds whatever
 * progress lies beyond that range. A pick runs from OnMode, which stores the mode and shows its
 * list, to SelectLevel, which stores the level and calls Loading. Loading holds the finished scene
 * back until Update releases it, so the two share myAsync and callOnce. Buttons are only ever
 * opened here, never shut again.
 */
#include "game/menus/LevelSelection.h"

#include <cctype>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/menus/LevelLists.h"

namespace sky {

namespace {

// An unassigned reference is skipped, so callers can pass optional panels without a check of their
// own.
void Show(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The two lists are bounds-checked separately, so either may be shorter than kModeUnlocks or hold
// empty entries, and the other half still takes effect.
void OpenMode(const std::vector<Ref<Button>>& modes, const std::vector<Ref<GameObject>>& locks, std::size_t i) {
    if (i < modes.size() && modes[i]) modes[i]->interactable = true;
    if (i < locks.size()) Show(locks[i], false);
}

}  // namespace

// Start passes "ApplyStoredProgress" to Invoke as a string, so that name has to stay the same in
// both places.
void LevelSelection::Reflect(ClassBuilder<LevelSelection>& c) {
    c.Action("OnMode", &LevelSelection::OnMode);
    c.Action("SelectLevel", &LevelSelection::SelectLevel);
    c.Action("BackToMenu", &LevelSelection::BackToMenu);
    c.Action("ifNightMode", &LevelSelection::ifNightMode);
    c.Action("ifDayMode", &LevelSelection::ifDayMode);
    c.Action("ClassicBg", &LevelSelection::ClassicBg);
    c.Action("PartyBg", &LevelSelection::PartyBg);
    c.Action("favouriteBg", &LevelSelection::favouriteBg);
    c.Action("unlockAllMod", &LevelSelection::unlockAllMod);
    c.Action("ShowModeLock", &LevelSelection::ShowModeLock);
    c.Action("onHWRMode", &LevelSelection::onHWRMode);
    c.Action("plan1", &LevelSelection::plan1);
    c.Action("plan2", &LevelSelection::plan2);
    c.Action("plan3", &LevelSelection::plan3);
    c.Action("plan4", &LevelSelection::plan4);
    c.Action("plan5", &LevelSelection::plan5);
    c.Action("plan6", &LevelSelection::plan6);
    c.Action("plan7", &LevelSelection::plan7);
    c.Action("plan8", &LevelSelection::plan8);
    c.Action("plan9", &LevelSelection::plan9);
    c.Action("plan10", &LevelSelection::plan10);
    c.Action("plan11", &LevelSelection::plan11);
    c.Action("plan12", &LevelSelection::plan12);
    c.Action("plan13", &LevelSelection::plan13);
    c.Action("plan14", &LevelSelection::plan14);
    c.Action("Loading", &LevelSelection::Loading);
    c.Action("ApplyStoredProgress", &LevelSelection::ApplyStoredProgress);
    c.Field("ifDayMod", &LevelSelection::ifDayMod);
    c.Field("ifNightMod", &LevelSelection::ifNightMod);
    c.Field("classicBG", &LevelSelection::classicBG);
    c.Field("PartyBG", &LevelSelection::PartyBG);
    c.Field("PilotFavouriteBG", &LevelSelection::PilotFavouriteBG);
    c.Field("modesPanel", &LevelSelection::modesPanel);
    c.Field("LevelsMode1", &LevelSelection::LevelsMode1);
    c.Field("LevelsMode2", &LevelSelection::LevelsMode2);
    c.Field("LevelsMode3", &LevelSelection::LevelsMode3);
    c.Field("LevelsMode4", &LevelSelection::LevelsMode4);
    c.Field("LevelsMode5", &LevelSelection::LevelsMode5);
    c.Field("LevelsMode1Buttons", &LevelSelection::LevelsMode1Buttons);
    c.Field("LevelsMode2Buttons", &LevelSelection::LevelsMode2Buttons);
    c.Field("LevelsMode3Buttons", &LevelSelection::LevelsMode3Buttons);
    c.Field("LevelsMode4Buttons", &LevelSelection::LevelsMode4Buttons);
    c.Field("LevelsMode5Buttons", &LevelSelection::LevelsMode5Buttons);
    c.Field("LevelsMode2unlock", &LevelSelection::LevelsMode2unlock);
    c.Field("lockedModeNotice", &LevelSelection::lockedModeNotice);
    c.Field("Modes", &LevelSelection::Modes);
    c.Field("ModesLock", &LevelSelection::ModesLock);
    c.Field("flightSimulatorLock", &LevelSelection::flightSimulatorLock);
    c.Field("unlockFlightSimulatorAfterLevels", &LevelSelection::unlockFlightSimulatorAfterLevels);
    c.Field("loadingDialogue", &LevelSelection::loadingDialogue);
    c.Field("myAudio", &LevelSelection::myAudio);
    c.Field("callOnce", &LevelSelection::callOnce);
    c.Field("unLockLevels", &LevelSelection::unLockLevels);
    c.Field("unLockLevelsMode2", &LevelSelection::unLockLevelsMode2);
    c.Field("unLockLevelsMode3", &LevelSelection::unLockLevelsMode3);
    c.Field("unLockLevelsMode4", &LevelSelection::unLockLevelsMode4);
    c.Field("unLockLevelsMode5", &LevelSelection::unLockLevelsMode5);
}

void LevelSelection::Awake() {
    PreferencesStore& prefs = engine().prefs();
    // The stored count itself is enough here: with the default of 5, a count of 5 removes the lock
    // and 4 leaves it. The mode unlocks in OnEnable differ, as they need a count above their
    // limit.
    if (flightSimulatorLock && prefs.GetInt(keys::kUnLockLevelsMode2, 0) >= unlockFlightSimulatorAfterLevels) {
        flightSimulatorLock->SetActive(false);
    }
    // Every level is open from the start; stored progress only adds to it.
    levels::OpenFirst(LevelsMode1Buttons.Get(), 10);
    // The number is a count, not an index: 30 opens children 0 to 29.
    levels::OpenFirst(LevelsMode2Buttons.Get(), 30);
    levels::OpenFirst(LevelsMode3Buttons.Get(), 10);
    levels::OpenFirst(LevelsMode4Buttons.Get(), 30);
    levels::OpenFirst(LevelsMode5Buttons.Get(), 10);
    // Has to come after the lists are opened, because it judges by the buttons' interactable
    // flags.
    HideUnlockAllWhenOpen();
    if (lockedModeNotice) lockedModeNotice->gameObject().SetActive(false);
}

// Looks at the direct children of the mode 2 list and gives up at the first button that is still
// shut. Children without a Button don't count, so a list with no buttons at all also hides the
// object. It never shows the object again.
void LevelSelection::HideUnlockAllWhenOpen() {
    GameObject* list = LevelsMode2Buttons.Get();
    if (!list || !LevelsMode2unlock) return;
    const Transform& t = list->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const Button* level = t.GetChild(i)->gameObject().GetComponent<Button>();
        if (level && !level->interactable) return;
    }
    Show(LevelsMode2unlock, false);
}

// For i = 0 and the name "Night" the result is "Night is locked: win 9 free-flight levels to open
// it". An index past the end of kModeUnlocks gives just "Night is locked".
std::string LevelSelection::ModeLockNoticeText(std::string_view modeName, std::size_t i) {
    if (i >= std::size(kModeUnlocks)) return std::string(modeName) + " is locked";
    std::string how = kModeUnlocks[i].how;
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    if (!how.empty()) how[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(how[0])));
    return std::string(modeName) + " is locked: " + how + " to open it";
}

void LevelSelection::ShowModeLock(int i) {
    if (myAudio) myAudio->Play();
    // Checked against Modes, not kModeUnlocks: a button without an unlock entry is still valid and
    // gets the short text.
    if (i < 0 || static_cast<std::size_t>(i) >= Modes.size()) {
        engine().log().Error("LevelSelection.ShowModeLock: no mode button of index " + std::to_string(i));
        return;
    }
    Text* notice = lockedModeNotice.Get();
    if (!notice) return;
    std::string name;
    if (Button* mode = Modes[static_cast<std::size_t>(i)].Get()) {
        if (const Text* label = mode->gameObject().GetComponentInChildren<Text>()) name = label->text;
    }
    notice->text = ModeLockNoticeText(name, static_cast<std::size_t>(i));
    notice->gameObject().SetActive(true);
    // Restarts the countdown. With taps at 0 and 2 seconds the notice goes at 5 seconds; without
    // the stop, the first routine would hide the second notice at 3.
    if (noticeHide_) StopCoroutine(noticeHide_);
    noticeHide_ = StartCoroutine(HideNoticeLater());
}

Routine LevelSelection::HideNoticeLater() {
    co_await wait::Seconds(kNoticeSeconds);
    if (lockedModeNotice) lockedModeNotice->gameObject().SetActive(false);
}

std::string LevelSelection::FlightSimulatorLockText(int careerLevels) {
    return "Win " + std::to_string(careerLevels) + " career levels";
}

void LevelSelection::OnEnable() {
    PreferencesStore& prefs = engine().prefs();
    // The comparison is strict: with a limit of 8, a stored 8 keeps the mode shut and 9 opens it.
    // Entries 0 and 1 share a key and a limit, so they open together.
    for (std::size_t i = 0; i < std::size(kModeUnlocks); ++i) {
        if (prefs.GetInt(kModeUnlocks[i].key, 0) > kModeUnlocks[i].above) OpenMode(Modes, ModesLock, i);
    }
}

// Offline the progress is applied at once, online 0.1 seconds later. The ranges opened in Awake
// are usable in the meantime.
void LevelSelection::Start() {
    if (!myAudio) myAudio = gameObject().GetComponent<AudioSource>();
    if (!engine().device().online()) {
        ApplyStoredProgress();
    } else {
        Invoke("ApplyStoredProgress", 0.1f);
    }
}

// Each stored value serves as the last index to open, not as a count: 9 opens children 0 to 9,
// which Awake has already done, while 12 adds children 10 to 12 where they exist. A missing key
// reads as 0.
void LevelSelection::ApplyStoredProgress() {
    PreferencesStore& prefs = engine().prefs();
    unLockLevels = prefs.GetInt(keys::kUnLockLevels, 0);
    levels::OpenUpTo(LevelsMode1Buttons.Get(), unLockLevels);
    unLockLevelsMode3 = prefs.GetInt(keys::kUnLockLevelsMode3, 0);
    levels::OpenUpTo(LevelsMode3Buttons.Get(), unLockLevelsMode3);
    unLockLevelsMode4 = prefs.GetInt(keys::kUnLockLevelsMode4, 0);
    levels::OpenUpTo(LevelsMode4Buttons.Get(), unLockLevelsMode4);
    unLockLevelsMode5 = prefs.GetInt(keys::kUnLockLevelsMode5, 0);
    levels::OpenUpTo(LevelsMode5Buttons.Get(), unLockLevelsMode5);
    unLockLevelsMode2 = prefs.GetInt(keys::kUnLockLevelsMode2, 0);
    levels::OpenUpTo(LevelsMode2Buttons.Get(), unLockLevelsMode2);
    HideUnlockAllWhenOpen();
}

// A held load is polled until its progress reaches kHeldLoadRelease, then allowed to switch
// scenes. callOnce limits this to a single release, and if it is false from the start the scene
// stays held.
void LevelSelection::Update() {
    if (myAsync && callOnce && myAsync.progress() >= kHeldLoadRelease) {
        callOnce = false;
        myAsync.SetAllowSceneActivation(true);
    }
}

void LevelSelection::OnMode(int modeNumber) {
    Show(modesPanel, false);
    engine().prefs().SetInt(keys::kMode, modeNumber);
    switch (engine().prefs().GetInt(keys::kMode, 0)) {
        case 1:
            Show(LevelsMode1, true);
            break;
        case 3:
            Show(LevelsMode3, true);
            break;
        case 4:
            Show(LevelsMode4, true);
            break;
        case 5:
            Show(LevelsMode5, true);
            break;
        case 6:
            // Mode 6 has no list in this scene. The 6 stored above is what
            // LevelSelectionBillianare::SelectLevel compares with kPrivateMode before it accepts a
            // level.
            StartCoroutine(OpenPrivateAircraft());
            break;
        default:
            // Takes 2 and every number without a case of its own.
            Show(LevelsMode2, true);
            break;
    }
}

Routine LevelSelection::OpenPrivateAircraft() {
    Show(loadingDialogue, true);
    co_await wait::Seconds(2.0);
    if (engine().scenes().LoadScene("BillinarePlaneSelection")) co_return;
    Show(loadingDialogue, false);
    // OnMode hid the modes panel before starting this routine, so a failed load has to bring it
    // back or no panel would be left to choose from.
    Show(modesPanel, true);
}

// The level is stored before the load begins, and the number is kept as the button gives it, with
// no range check.
void LevelSelection::SelectLevel(int levelNumb) {
    engine().prefs().SetInt(keys::kCurrentLevel, levelNumb);
    Loading("GamePlay");
}

void LevelSelection::BackToMenu() { Loading("MainMenu"); }

// A load that fails to start leaves myAsync testing false, so a later press gets past the guard
// and can try again.
void LevelSelection::Loading(const std::string& levelName) {
    // One held load per visit: a second press must not start a rival load.
    if (myAsync) return;
    Show(loadingDialogue, true);
    myAsync = engine().scenes().LoadSceneAsync(levelName);
    if (myAsync) {
        myAsync.SetAllowSceneActivation(false);
    } else {
        Show(loadingDialogue, false);  // the engine has logged why; the lists stay usable
    }
}

// These five only store a number; the values are reflected fields, so they can differ from the
// defaults in the header.
void LevelSelection::ifNightMode() { engine().prefs().SetInt(keys::kIfMode, ifNightMod); }
void LevelSelection::ifDayMode() { engine().prefs().SetInt(keys::kIfMode, ifDayMod); }
void LevelSelection::ClassicBg() { engine().prefs().SetInt(keys::kAudioBG, classicBG); }
void LevelSelection::PartyBg() { engine().prefs().SetInt(keys::kAudioBG, PartyBG); }
void LevelSelection::favouriteBg() { engine().prefs().SetInt(keys::kAudioBG, PilotFavouriteBG); }

// The id is ignored. The stored 10 also meets the default flight-simulator threshold of 5 the next
// time Awake runs.
void LevelSelection::unlockAllMod(int /*id*/) {
    engine().prefs().SetInt(keys::kUnLockLevelsMode2, 10);
    Show(LevelsMode2unlock, false);
}

// Loads directly, without the hold and release that Loading and Update share.
void LevelSelection::LoadOrStay(std::string_view scene) {
    Show(loadingDialogue, true);
    if (!engine().scenes().LoadScene(scene)) Show(loadingDialogue, false);
}

void LevelSelection::onHWRMode() { LoadOrStay("MainMenuHR"); }

// Buttons count from 1 and the stored plan from 0: plan1 stores 0 and plan14 stores 13.
void LevelSelection::Plan(int k) {
    engine().prefs().SetInt(keys::kPlan, k - 1);
    // Nothing is hidden for this switch, so a scene that cannot load leaves the screen as it is.
    engine().scenes().LoadScene("DrawingGame");
}

void LevelSelection::plan1() { Plan(1); }
void LevelSelection::plan2() { Plan(2); }
void LevelSelection::plan3() { Plan(3); }
void LevelSelection::plan4() { Plan(4); }
void LevelSelection::plan5() { Plan(5); }
void LevelSelection::plan6() { Plan(6); }
void LevelSelection::plan7() { Plan(7); }
void LevelSelection::plan8() { Plan(8); }
void LevelSelection::plan9() { Plan(9); }
void LevelSelection::plan10() { Plan(10); }
void LevelSelection::plan11() { Plan(11); }
void LevelSelection::plan12() { Plan(12); }
void LevelSelection::plan13() { Plan(13); }
void LevelSelection::plan14() { Plan(14); }

}  // namespace sky
