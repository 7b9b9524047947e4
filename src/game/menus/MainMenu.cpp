/*
 * Runs the main menu: scene buttons call its actions by name to open panels, browse and buy
 * planes, buy plans and load scenes. Ownership lives in the preferences under keys::Plane(n);
 * Update copies it into each model's PlaneStats::isActive, and Browse reads that flag instead of
 * the store. planeCount is the index of the plane on show and planePrice feeds the price label,
 * which Update redraws through ShowPoints. A purchase therefore writes the key, corrects the
 * buttons at once and leaves flag and label to the next Update.
 */
#include "game/menus/MainMenu.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"
#include "game/menus/Showroom.h"

namespace sky {

using namespace showroom;

// The strings are the contract with callers by name. Invoke is given "OpenShowroom" and
// "DisableText" further down, so renaming either action means changing both places.
void MainMenu::Reflect(ClassBuilder<MainMenu>& c) {
    c.Action("PlaySound", &MainMenu::PlaySound);
    c.Action("onBacktoMainMenu", &MainMenu::onBacktoMainMenu);
    c.Action("deActiveAllCanvases", &MainMenu::deActiveAllCanvases);
    c.Action("MoreGames", &MainMenu::MoreGames);
    c.Action("RateUs", &MainMenu::RateUs);
    c.Action("ExitGame", &MainMenu::ExitGame);
    c.Action("Loading", &MainMenu::Loading);
    c.Action("ShowPlaneSelectionScreen", &MainMenu::ShowPlaneSelectionScreen);
    c.Action("OpenShowroom", &MainMenu::OpenShowroom);
    c.Action("ActivatePlanes", &MainMenu::ActivatePlanes);
    c.Action("DeActivatePlanes", &MainMenu::DeActivatePlanes);
    c.Action("RightSwipe", &MainMenu::RightSwipe);
    c.Action("LeftSwipe", &MainMenu::LeftSwipe);
    c.Action("onPlaneClick", &MainMenu::onPlaneClick);
    c.Action("BuyPlane", &MainMenu::BuyPlane);
    c.Action("SelectPlane", &MainMenu::SelectPlane);
    c.Action("BuyPlan1", &MainMenu::BuyPlan1);
    c.Action("BuyPlan2", &MainMenu::BuyPlan2);
    c.Action("BuyPlan3", &MainMenu::BuyPlan3);
    c.Action("BuyPlan4", &MainMenu::BuyPlan4);
    c.Action("BuyPlan5", &MainMenu::BuyPlan5);
    c.Action("BuyPlan6", &MainMenu::BuyPlan6);
    c.Action("BuyPlan7", &MainMenu::BuyPlan7);
    c.Action("BuyPlan8", &MainMenu::BuyPlan8);
    c.Action("BuyPlan9", &MainMenu::BuyPlan9);
    c.Action("PlanUnlockCheck", &MainMenu::PlanUnlockCheck);
    c.Action("status", &MainMenu::status);
    c.Action("DisableText", &MainMenu::DisableText);
    c.Action("ShowPoints", &MainMenu::ShowPoints);
    c.Field("mainMenuCanvases", &MainMenu::mainMenuCanvases);
    c.Field("myAudio", &MainMenu::myAudio);
    c.Field("talent", &MainMenu::talent);
    c.Field("talent_promt_Title", &MainMenu::talent_promt_Title);
    c.Field("moreGamesAddress", &MainMenu::moreGamesAddress);
    c.Field("rateUsAddress", &MainMenu::rateUsAddress);
    c.Field("planes", &MainMenu::planes);
    c.Field("planeCount", &MainMenu::planeCount);
    c.Field("planePrice", &MainMenu::planePrice);
    c.Field("Left", &MainMenu::Left);
    c.Field("Right", &MainMenu::Right);
    c.Field("selectBtn", &MainMenu::selectBtn);
    c.Field("buyButton", &MainMenu::buyButton);
    c.Field("LockedImg", &MainMenu::LockedImg);
    c.Field("unlockText", &MainMenu::unlockText);
    c.Field("PlanePrice", &MainMenu::PlanePrice);
    c.Field("price", &MainMenu::price);
    c.Field("currentPoints", &MainMenu::currentPoints);
    c.Field("notEnoughMoneyText", &MainMenu::notEnoughMoneyText);
    c.Field("notenoughmoneyPanel", &MainMenu::notenoughmoneyPanel);
    c.Field("planNumLock", &MainMenu::planNumLock);
    c.Field("HoursToBuyPlan", &MainMenu::HoursToBuyPlan);
}

// Instance is one static shared by every engine in the process, so the menu is returned only if it
// belongs to the engine asked about; a menu of another engine gives null.
MainMenu* MainMenu::Of(const Engine& engine) {
    MainMenu* menu = Instance.Get();
    if (!menu || &menu->engine() != &engine) return nullptr;
    return menu;
}

void MainMenu::Awake() {
    Instance = this;
    engine().device().SetSleepTimeout(Device::kNeverSleep);
    const int currentLevel = engine().prefs().GetInt(keys::kCurrentLevel, 0);
    engine().log().Info("current level " + std::to_string(currentLevel));
    // Talents make sense only once a level has been flown; once opened they stay
    // open (a level list's first level writes "CurrentLevel" 0 again).
    const bool open = currentLevel > 0 || engine().prefs().GetInt(keys::kPlayerTalentsUnlock, 0) != 0;
    // The button and its prompt are opposites. With level 0 stored and the unlock key at 0, open
    // is false: the button is dead and the title shows. Either value being non-zero reverses both.
    SetInteractable(talent, open);
    SetActive(talent_promt_Title, !open);
    engine().log().Info(open ? "tALENT PROMT IS FALSE" : "tALENT PROMT IS ACTIVE");
}

void MainMenu::Start() {
    // Replaces whatever the reflected field held with the source on this object; PlaySound copes
    // when there is none.
    myAudio = gameObject().GetComponent<AudioSource>();
    // Plans are numbered from 1 in their keys, here as in BuyPlan, so lock 0 belongs to
    // HangarPlan(1).
    RestorePlanLocks(engine(), planNumLock, &keys::HangarPlan);
}

void MainMenu::OnDestroy() {
    // A newer menu may already have taken Instance in its Awake; clearing it unconditionally would
    // lose that one.
    if (Instance.Get() == this) Instance = nullptr;
}

void MainMenu::Update() {
    ShowPoints();
    PreferencesStore& prefs = engine().prefs();
    // The first plane is free: a missing or zero key is written as 1 here, before the loop below
    // reads the keys.
    if (prefs.GetInt(keys::Plane(0), 0) == 0) {
        if (PlaneStats* first = PlaneData(planes, 0)) first->isActive = true;
        prefs.SetInt(keys::Plane(0), 1);
    }
    // The flag is only ever raised here, so setting a key back to 0 does not lock a model that is
    // already marked.
    for (int n = 0; n < static_cast<int>(planes.size()); ++n) {
        if (prefs.GetInt(keys::Plane(n), 0) == 1) {
            if (PlaneStats* data = PlaneData(planes, n)) data->isActive = true;
        }
    }
    // Only the two ends are handled; in between, the buttons keep what Browse gave them. With one
    // plane last is 0 and the first branch turns both off; with none last is -1 and Right stays
    // off as well.
    const int last = static_cast<int>(planes.size()) - 1;
    if (planeCount == 0) {
        SetInteractable(Right, last > 0);
        SetInteractable(Left, false);
    } else if (planeCount == last) {
        SetInteractable(Right, false);
        SetInteractable(Left, true);
    }
}

// The qualifier is required: inside the class the plain name finds this member, not the shared
// function.
void MainMenu::ShowPoints() { showroom::ShowPoints(engine(), currentPoints, price, planeCount, planePrice); }

void MainMenu::PlaySound() {
    if (myAudio) myAudio->Play();
}

void MainMenu::onBacktoMainMenu() { PlaySound(); }

void MainMenu::deActiveAllCanvases() {
    for (const Ref<GameObject>& canvas : mainMenuCanvases) SetActive(canvas, false);
}

void MainMenu::MoreGames() {
    PlaySound();
    if (!engine().device().OpenURL(moreGamesAddress)) {
        engine().log().Error("MainMenu: cannot open the more-games address '" + moreGamesAddress + "'");
    }
}

void MainMenu::RateUs() {
    PlaySound();
    if (!engine().device().OpenURL(rateUsAddress)) {
        engine().log().Error("MainMenu: cannot open the rate address '" + rateUsAddress + "'");
    }
}

void MainMenu::ExitGame() { engine().device().Quit(); }

void MainMenu::Loading(const std::string& sceneName) { StartCoroutine(LoadingRoutine(sceneName)); }

// The name is taken by value because the coroutine outlives the call to Loading; a reference could
// dangle once the caller's string is gone.
Routine MainMenu::LoadingRoutine(std::string sceneName) {
    myAsync = engine().scenes().LoadSceneAsync(sceneName);
    if (!myAsync) co_return;
    // Also ends when the handle itself becomes empty, so the wait cannot hang on a load that no
    // longer exists.
    co_await wait::Until([this] { return !myAsync || myAsync.isDone(); });
}

void MainMenu::ShowPlaneSelectionScreen() {
    // The weapon screens read this key to know which gun to show, so each visit begins at gun 0.
    engine().prefs().SetInt(keys::kClickedPlane, 0);
    // Online, the menu lingers a moment so a banner can settle before the models show.
    if (engine().device().online()) {
        Invoke("OpenShowroom", 0.5f);
    } else {
        OpenShowroom();
    }
    PlaySound();
    // Closing comes before opening: the other way round, the selection canvas at index 1 would be
    // hidden again at once.
    deActiveAllCanvases();
    if (mainMenuCanvases.size() > 1) SetActive(mainMenuCanvases[1], true);
}

void MainMenu::OpenShowroom() {
    if (!mainMenuCanvases.empty()) SetActive(mainMenuCanvases[0], false);
    ActivatePlanes();
}

void MainMenu::ActivatePlanes() {
    // Switches the shared parent, leaving alone the per-model state that Browse and ShowOnly
    // maintain.
    if (GameObject* parent = ModelsParent(planes)) parent->SetActive(true);
}

void MainMenu::DeActivatePlanes() {
    if (GameObject* parent = ModelsParent(planes)) parent->SetActive(false);
}

void MainMenu::RightSwipe() { Browse(+1); }
void MainMenu::LeftSwipe() { Browse(-1); }

// Moves one plane along without wrapping. With 10 planes and planeCount 9, a step of +1 gives next
// 10 and returns before any sound or change. The first check also covers an empty list and a
// planeCount set out of range from the scene.
void MainMenu::Browse(int step) {
    const int count = static_cast<int>(planes.size());
    if (planeCount < 0 || planeCount >= count) return;
    const int next = planeCount + step;
    if (next < 0 || next >= static_cast<int>(planes.size())) return;
    PlaySound();
    const int left = planeCount;
    planeCount = next;
    // Having moved, the way back must be open. Going right from 8 to 9 of 10 planes enables Left;
    // the next Update sees planeCount equal to last and disables Right.
    SetInteractable(step > 0 ? Left : Right, true);
    SetActive(planes[static_cast<std::size_t>(left)], false);
    SetActive(planes[static_cast<std::size_t>(planeCount)], true);
    PlaneStats* data = PlaneData(planes, planeCount);
    // A model without a PlaneStats record counts as locked, with no instructions and price 0.
    if (data && data->isActive) {
        ShowOwned();
    } else {
        SetInteractable(selectBtn, false);
        SetActive(LockedImg, true);
        SetText(unlockText, data ? data->planeUnlockInstructions : std::string());
        SetActive(unlockText, true);
        SetActive(buyButton, true);
        planePrice = data ? data->price : 0;
    }
}

void MainMenu::ShowOwned() {
    SetInteractable(selectBtn, true);
    SetActive(LockedImg, false);
    SetActive(unlockText, false);
    SetActive(buyButton, false);
}

// Jumps straight to a plane, reading ownership from the store and not from the isActive flag.
void MainMenu::onPlaneClick(int count) {
    if (!IsPlaneIndex(engine(), "MainMenu", planes, count)) return;
    PreferencesStore& prefs = engine().prefs();
    // The stored flag lets this through on one valid click only, later sessions included. It runs
    // before ownership is read below, so that same click already sees the keys PlanUnlockCheck
    // wrote.
    if (prefs.GetInt(keys::kOneTime, 0) == 0) {
        PlanUnlockCheck();
        prefs.SetInt(keys::kOneTime, 1);
    }
    PlaySound();
    planeCount = count;
    ShowOnly(planes, count);
    engine().log().Info(std::to_string(count));
    PlaneStats* data = PlaneData(planes, count);
    // Plane 0 is never offered for sale, even if its key has not been written yet.
    if (prefs.GetInt(keys::Plane(count), 0) != 1 && count != 0) {
        SetActive(buyButton, true);
        planePrice = data ? data->price : 0;
        SetText(PlanePrice, "Price " + std::to_string(planePrice) + " HOURS");
    } else {
        SetActive(buyButton, false);
    }
    // Only the first ten planes carry a gun of the weapon hangar.
    if (count >= 0 && count <= 9) prefs.SetInt(keys::kClickedPlane, count);
}

void MainMenu::BuyPlane() {
    PlaySound();
    PlaneStats* data = PlaneData(planes, planeCount);
    if (!data) return;
    PreferencesStore& prefs = engine().prefs();
    if (prefs.GetInt(keys::Plane(planeCount), 0) != 0) return;  // owned: never charge twice
    if (!TryPurchase(prefs, data->price, keys::Plane(planeCount))) {
        SetActive(notEnoughMoneyText, true);
        SetActive(notenoughmoneyPanel, true);
        // Takes down both the text and the panel shown just above.
        Invoke("DisableText", 2.0f);
        return;
    }
    if (prefs.GetInt(keys::Plane(2), 0) != 0) prefs.SetInt(keys::MissionDone(2), 1);
    if (prefs.GetInt(keys::Plane(3), 0) != 0) prefs.SetInt(keys::MissionDone(6), 1);
    if (prefs.GetInt(keys::Plane(7), 0) != 0) prefs.SetInt(keys::MissionDone(12), 1);
    // The buttons change now; isActive follows at the next Update, which finds the new key.
    ShowOwned();
}

void MainMenu::SelectPlane() {
    PlaySound();
    // Stored before the load starts, so the choice is already in place when the next scene runs.
    engine().prefs().SetInt(keys::kSelectedPlane, planeCount);
    Loading("LevelSelection");
}

// k counts from 1: plan 1 uses price 0, lock 0 and HangarPlan(1). For k of 0 the subtraction gives
// -1, which becomes a huge unsigned value, so the single size check rejects it too.
void MainMenu::BuyPlan(int k) {
    const auto i = static_cast<std::size_t>(k - 1);
    if (i >= HoursToBuyPlan.size()) return;
    // A plan with a price but no lock object can still be bought; it is passed on with an empty
    // lock.
    const Ref<GameObject> lock = i < planNumLock.size() ? planNumLock[i] : Ref<GameObject>();
    showroom::BuyPlan(engine(), HoursToBuyPlan[i], lock, keys::HangarPlan(k));
}

void MainMenu::BuyPlan1() { BuyPlan(1); }
void MainMenu::BuyPlan2() { BuyPlan(2); }
void MainMenu::BuyPlan3() { BuyPlan(3); }
void MainMenu::BuyPlan4() { BuyPlan(4); }
void MainMenu::BuyPlan5() { BuyPlan(5); }
void MainMenu::BuyPlan6() { BuyPlan(6); }
void MainMenu::BuyPlan7() { BuyPlan(7); }
void MainMenu::BuyPlan8() { BuyPlan(8); }
void MainMenu::BuyPlan9() { BuyPlan(9); }

// Marks every listed plane as owned in the store, free of charge; the isActive flags follow in
// Update. With no planes listed the loop never runs and the buttons stay as they are.
void MainMenu::PlanUnlockCheck() {
    engine().log().Info("Unlock All Plane methodd-------------");
    for (int i = 0; i < static_cast<int>(planes.size()); ++i) {
        engine().prefs().SetInt(keys::Plane(i), 1);
        ShowOwned();
    }
    engine().log().Info("Unlock All Plane Ho Gye-------------");
}

void MainMenu::status() { ShowOwned(); }

void MainMenu::DisableText() {
    SetActive(notEnoughMoneyText, false);
    SetActive(notenoughmoneyPanel, false);
}

}  // namespace sky
