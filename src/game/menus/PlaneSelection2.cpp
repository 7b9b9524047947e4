/*
 * Runs a showroom where a tap sets planeCount, and buying and selecting then act on that index.
 * Ownership uses the same keys::Plane keys as MainMenu, so an index bought in one showroom counts
 * as owned in the other; the plan keys are separate. Selecting stores mode and plane before the
 * level selection loads. Apart from ShowPoints, which runs every frame, the labels and buttons
 * change on a tap, a purchase or its failure notice.
 */
#include "game/menus/PlaneSelection2.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"
#include "game/menus/Showroom.h"

namespace sky {

using namespace showroom;

void PlaneSelection2::Reflect(ClassBuilder<PlaneSelection2>& c) {
    c.Action("ShowPlaneSelectionScreen", &PlaneSelection2::ShowPlaneSelectionScreen);
    c.Action("ActivatePlanes", &PlaneSelection2::ActivatePlanes);
    c.Action("onPlaneClick", &PlaneSelection2::onPlaneClick);
    c.Action("BuyPlaneBillianare", &PlaneSelection2::BuyPlaneBillianare);
    c.Action("SelectPlane", &PlaneSelection2::SelectPlane);
    c.Action("onBacktoMainMenu", &PlaneSelection2::onBacktoMainMenu);
    c.Action("BuyPlan1", &PlaneSelection2::BuyPlan1);
    c.Action("BuyPlan2", &PlaneSelection2::BuyPlan2);
    c.Action("BuyPlan3", &PlaneSelection2::BuyPlan3);
    c.Action("DisableText", &PlaneSelection2::DisableText);
    c.Action("ShowPoints", &PlaneSelection2::ShowPoints);
    c.Action("PlaySound", &PlaneSelection2::PlaySound);
    c.Field("planes", &PlaneSelection2::planes);
    c.Field("planeCount", &PlaneSelection2::planeCount);
    c.Field("planePrice", &PlaneSelection2::planePrice);
    c.Field("selectBtn", &PlaneSelection2::selectBtn);
    c.Field("buyButton", &PlaneSelection2::buyButton);
    c.Field("LockedImg", &PlaneSelection2::LockedImg);
    c.Field("unlockText", &PlaneSelection2::unlockText);
    c.Field("PlanePrice", &PlaneSelection2::PlanePrice);
    c.Field("price", &PlaneSelection2::price);
    c.Field("currentPoints", &PlaneSelection2::currentPoints);
    c.Field("notEnoughMoneyText", &PlaneSelection2::notEnoughMoneyText);
    c.Field("notenoughmoneyPanel", &PlaneSelection2::notenoughmoneyPanel);
    c.Field("planNumLock", &PlaneSelection2::planNumLock);
    c.Field("HoursToBuyPlan", &PlaneSelection2::HoursToBuyPlan);
    c.Field("myAudio", &PlaneSelection2::myAudio);
}

void PlaneSelection2::Start() {
    if (!myAudio) myAudio = gameObject().GetComponent<AudioSource>();
    RestorePlanLocks(engine(), planNumLock, &keys::BillinarePlan);
}

void PlaneSelection2::Update() {
    ShowPoints();
    PreferencesStore& prefs = engine().prefs();
    // Gives the first plane for free. The other isActive flags are not synced here, since
    // onPlaneClick reads ownership from the preferences.
    if (prefs.GetInt(keys::Plane(0), 0) == 0) {
        if (PlaneStats* first = PlaneData(planes, 0)) first->isActive = true;
        prefs.SetInt(keys::Plane(0), 1);
    }
}

void PlaneSelection2::ShowPoints() { showroom::ShowPoints(engine(), currentPoints, price, planeCount, planePrice); }

void PlaneSelection2::PlaySound() {
    if (myAudio) myAudio->Play();
}

void PlaneSelection2::ShowPlaneSelectionScreen() {
    engine().prefs().SetInt(keys::kClickedPlane, 0);
    if (engine().device().online()) {
        // Called by the name registered in Reflect, so a rename must cover both. Online the models
        // follow the sound by half a second; offline they appear first.
        Invoke("ActivatePlanes", 0.5f);
    } else {
        ActivatePlanes();
    }
    PlaySound();
}

void PlaneSelection2::ActivatePlanes() {
    if (GameObject* parent = ModelsParent(planes)) parent->SetActive(true);
}

// A rejected index returns before planeCount changes, so a badly wired button leaves the current
// plane on show.
void PlaneSelection2::onPlaneClick(int count) {
    if (!IsPlaneIndex(engine(), "PlaneSelection2", planes, count)) return;
    PlaySound();
    planeCount = count;
    ShowOnly(planes, count);
    engine().log().Info(std::to_string(count));
    PlaneStats* data = PlaneData(planes, count);
    // A stored value other than 1 counts as locked, except at index 0, which is free. This one
    // result drives the buy and select buttons, the lock image and the instructions, so they agree
    // with each other.
    const bool locked = engine().prefs().GetInt(keys::Plane(count), 0) != 1 && count != 0;
    if (locked) {
        SetActive(buyButton, true);
        planePrice = data ? data->price : 0;
        SetText(PlanePrice, "Price " + std::to_string(planePrice) + " HOURS");
    } else {
        SetActive(buyButton, false);
    }
    // A plane not bought cannot be chosen: without this a tap would fly it for free.
    SetInteractable(selectBtn, !locked);
    SetActive(LockedImg, locked);
    // The condition covers both parts: instructions appear if the plane is locked and has data,
    // otherwise the text is cleared.
    SetText(unlockText, locked && data ? data->planeUnlockInstructions : std::string());
    SetActive(unlockText, locked);
}

void PlaneSelection2::BuyPlaneBillianare() {
    PlaySound();
    PlaneStats* data = PlaneData(planes, planeCount);
    if (!data) return;
    PreferencesStore& prefs = engine().prefs();
    if (prefs.GetInt(keys::Plane(planeCount), 0) != 0) return;  // owned: never charge twice
    // Charges the price in the plane's data, not the planePrice shown. On failure the buttons stay
    // as they are and the notice is hidden after two seconds.
    if (!TryPurchase(prefs, data->price, keys::Plane(planeCount))) {
        SetActive(notEnoughMoneyText, true);
        SetActive(notenoughmoneyPanel, true);
        Invoke("DisableText", 2.0f);
        return;
    }
    // Sets what a tap on an owned plane would set, so the plane can be chosen without tapping it
    // again.
    SetActive(unlockText, false);
    SetActive(buyButton, false);
    SetInteractable(selectBtn, true);
    SetActive(LockedImg, false);
}

void PlaneSelection2::SelectPlane() {
    PreferencesStore& prefs = engine().prefs();
    // Has to be stored before the scene loads: LevelSelectionBillianare::SelectLevel compares it
    // with 6 and returns to the main menu on a mismatch.
    prefs.SetInt(keys::kMode, kPrivateMode);
    PlaySound();
    prefs.SetInt(keys::kSelectedPlane, planeCount);
    prefs.SetInt(keys::kClickedPlane, planeCount);
    StartCoroutine(LoadingRoutine("LevelSelectionBillinare"));
}

Routine PlaneSelection2::LoadingRoutine(std::string sceneName) {
    myAsync = engine().scenes().LoadSceneAsync(sceneName);
    if (!myAsync) co_return;
    co_await wait::Until([this] { return !myAsync || myAsync.isDone(); });
}

void PlaneSelection2::onBacktoMainMenu() {
    PlaySound();
    engine().scenes().LoadScene("MainMenu");
}

// Plan 1 uses entry 0 of both lists and the key BillinarePlan(1). A k of 0 would wrap to a huge
// unsigned value and fail the size check; without a lock object an empty reference is handed over.
void PlaneSelection2::BuyPlan(int k) {
    const auto i = static_cast<std::size_t>(k - 1);
    if (i >= HoursToBuyPlan.size()) return;
    const Ref<GameObject> lock = i < planNumLock.size() ? planNumLock[i] : Ref<GameObject>();
    showroom::BuyPlan(engine(), HoursToBuyPlan[i], lock, keys::BillinarePlan(k));
}

void PlaneSelection2::BuyPlan1() { BuyPlan(1); }
void PlaneSelection2::BuyPlan2() { BuyPlan(2); }
void PlaneSelection2::BuyPlan3() { BuyPlan(3); }

void PlaneSelection2::DisableText() {
    SetActive(notEnoughMoneyText, false);
    SetActive(notenoughmoneyPanel, false);
}

}  // namespace sky
