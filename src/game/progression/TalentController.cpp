/*
 * Runs the talent draw, in which a press of the upgrade button ends with a randomly picked talent
 * gaining a level. OnUpgradeButton starts the flashing and the Draw coroutine, then settles the
 * price. Each flash writes its pick to i; Draw stops the flashing, takes the last pick as
 * candidate and repeats the round if that talent is already at the top. FinishDraw reads the same
 * i and stores the level, so i must not change between the two. The drawing flag spans the whole
 * sequence and blocks a second press; OnDisable clears it when the screen closes early.
 */
#include "game/progression/TalentController.h"

#include <cassert>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"
#include "game/progression/PanelValuesUpdate.h"

namespace sky {
namespace {

// In seconds; over the 5 seconds of a round this gives about 25 flashes.
constexpr float kFlashEvery = 0.2f;
constexpr double kFlashSeconds = 5.0;
// Draw waits one beat before its loop and four inside it, so the candidate blinks for 2.5 seconds.
// A full round takes 5.0 + 2.5 + 0.1 = 7.6 seconds.
constexpr double kBeat = 0.5;
constexpr int kBeats = 4;
constexpr double kSettle = 0.1;

void SetButton(const Ref<Button>& button, bool on) {
    if (Button* b = button.Get()) b->interactable = on;
}

}  // namespace

void TalentController::Reflect(ClassBuilder<TalentController>& c) {
    c.Action("TalentsOpen", &TalentController::TalentsOpen);
    c.Action("TalentsOpenBack", &TalentController::TalentsOpenBack);
    c.Action("BackButtonTalent", &TalentController::BackButtonTalent);
    c.Action("OnUpgradeButton", &TalentController::OnUpgradeButton);
    c.Action("HighlighterBlink", &TalentController::HighlighterBlink);
    c.Field("GameCoinsText", &TalentController::GameCoinsText);
    c.Field("highlighters", &TalentController::highlighters);
    c.Field("upgradeButton", &TalentController::upgradeButton);
    c.Field("backbutton", &TalentController::backbutton);
    c.Field("i", &TalentController::i);
    c.Field("panels", &TalentController::panels);
    c.Field("Price", &TalentController::Price);
    c.Field("pricelist", &TalentController::pricelist);
    c.Field("talentLevelNo", &TalentController::talentLevelNo);
    c.Field("coins", &TalentController::coins);
    c.Field("pointingArrowTalents", &TalentController::pointingArrowTalents);
    c.Field("talentsonlypanel", &TalentController::talentsonlypanel);
    c.Field("talentsPanel", &TalentController::talentsPanel);
    c.Field("talentUnlockingNotice", &TalentController::talentUnlockingNotice);
    c.Field("drawing", &TalentController::drawing);
}

int TalentController::Level(int talent) const { return engine().prefs().GetInt(keys::TalentLevelNumber(talent), 0); }

// Also true for an empty list, in which case ShowPrice keeps the upgrade button disabled.
bool TalentController::AllAtTop() const {
    for (int t = 0; t < static_cast<int>(highlighters.size()); ++t) {
        if (Level(t) < kMaxLevel) return false;
    }
    return true;
}

void TalentController::Start() {
    engine().log().Info("Ye----------------------------------------");
    // One highlight, panel and level label per talent, in the same order.
    assert(panels.size() == highlighters.size() && talentLevelNo.size() == highlighters.size());
    Instance = this;
    if (Button* back = backbutton.Get()) back->onClick.push_back(Bind(*this, "BackButtonTalent"));
    highlighterSound = gameObject().GetComponent<AudioSource>();
    PreferencesStore& prefs = engine().prefs();
    const int points = prefs.GetInt(keys::kPoints, 0);
    if (Text* t = GameCoinsText.Get()) t->text = " " + std::to_string(points);
    coins = points;
    const int index = prefs.GetInt(keys::kPriceIndex, 0);
    if (index >= 0 && index < static_cast<int>(pricelist.size()))
        engine().log().Info("desuctPrize" + std::to_string(coins - pricelist[static_cast<std::size_t>(index)]));
    ShowPrice();
    // The hint stays on across visits until OnUpgradeButton resets the flag to 0.
    if (prefs.GetInt(keys::kTalentUp, 0) == 1) {
        SetActive(pointingArrowTalents, true);
        SetActive(talentsonlypanel, true);
    }
}

void TalentController::OnDisable() {
    // Flashes are delayed calls and outlive the screen; a draw cut short by leaving
    // the scene must not flash on unseen.
    CancelInvoke();
    if (!drawing) return;
    // Left set, it would make OnUpgradeButton ignore presses once the screen is shown again.
    drawing = false;
    engine().log().Error("TalentController: the screen closed during a draw; the upgrade was not given");
    SetButton(backbutton, true);
}

void TalentController::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

// The price of the next upgrade, and the upgrade button only while the balance covers it.
void TalentController::ShowPrice() {
    PreferencesStore& prefs = engine().prefs();
    const int index = prefs.GetInt(keys::kPriceIndex, 0);
    if (index >= 0 && index < static_cast<int>(pricelist.size())) {
        const int price = pricelist[static_cast<std::size_t>(index)];
        if (Text* t = Price.Get()) t->text = std::to_string(price);
        // A balance equal to the price is enough. The level test keeps the button off when there
        // is nothing left to win, however large the balance.
        SetButton(upgradeButton, prefs.GetInt(keys::kPoints, 0) >= price && !AllAtTop());
    } else {
        // The price index has run off the list, so the button is hidden altogether rather than
        // just disabled.
        if (Text* t = Price.Get()) t->text = "ALL";
        SetActive(upgradeButton, false);
    }
}

void TalentController::TalentsOpen() {
    PreferencesStore& prefs = engine().prefs();
    // The talents button opens once a level has been flown: from then on the panel is
    // the player's, and the first visit points at the upgrade.
    if (prefs.GetInt(keys::kCurrentLevel, 0) > 0 && prefs.GetInt(keys::kPlayerTalentsUnlock, 0) == 0) {
        // Stored before the test below, so the press that unlocks the panel also opens it. The
        // flag is no longer 0 afterwards, so this block does not run again and the hint is not
        // brought back.
        prefs.SetInt(keys::kPlayerTalentsUnlock, 1);
        prefs.SetInt(keys::kTalentUp, 1);
    }
    if (prefs.GetInt(keys::kPlayerTalentsUnlock, 0) != 0) {
        SetActive(talentsPanel, true);
        SetActive(talentUnlockingNotice, false);
    } else {
        SetActive(talentUnlockingNotice, true);
        prefs.SetInt(keys::kPlayerTalentsUnlockReturn, 1);
    }
}

void TalentController::TalentsOpenBack() { engine().prefs().SetInt(keys::kReturnFromTalent, 1); }
void TalentController::BackButtonTalent() { engine().prefs().SetInt(keys::kReturnFromTalent, 1); }

void TalentController::OnUpgradeButton() {
    PreferencesStore& prefs = engine().prefs();
    // An empty list has to stop here, because Draw indexes highlighters without checking its size.
    if (drawing || highlighters.empty()) return;
    if (AllAtTop()) {
        // Nothing left to win: no draw, no payment.
        engine().log().Info("TalentController: every talent is at level 5");
        ShowPrice();
        return;
    }
    // RankHandler::ShowRank reads this flag: at 1 it also stores the rank, and rank 3 counts for
    // challenge 4.
    prefs.SetInt(keys::kShowCombatLevelUpBadges, 1);
    SetActive(pointingArrowTalents, false);
    SetActive(talentsonlypanel, false);
    prefs.SetInt(keys::kTalentUp, 0);
    // Flashes once immediately, so i already holds a fresh pick before Draw begins.
    StartFlashing();
    prefs.SetInt(keys::kUpgradeBar, 1);
    SetButton(upgradeButton, false);
    SetButton(backbutton, false);
    // Set before the coroutine starts, since FinishDraw is what clears it again.
    drawing = true;
    StartCoroutine(Draw());
    coins = prefs.GetInt(keys::kPoints, 0);
    const int index = prefs.GetInt(keys::kPriceIndex, 0);
    // Payment happens at the press, not at the end of the draw. With prices 100 and 200, index 0
    // and a balance of 150, the balance drops to 50, the index becomes 1 and the label below shows
    // 200.
    if (index >= 0 && index < static_cast<int>(pricelist.size()) &&
        coins >= pricelist[static_cast<std::size_t>(index)]) {
        AddCoins(prefs, -pricelist[static_cast<std::size_t>(index)]);
        prefs.SetInt(keys::kPriceIndex, index + 1);
    }
    if (Text* t = GameCoinsText.Get()) t->text = " " + std::to_string(prefs.GetInt(keys::kPoints, 0));
    // Only the label is refreshed here. The button stays disabled during the draw, and ShowPrice
    // decides at the end whether to enable it.
    const int next = prefs.GetInt(keys::kPriceIndex, 0);
    if (next >= 0 && next < static_cast<int>(pricelist.size())) {
        if (Text* t = Price.Get()) t->text = std::to_string(pricelist[static_cast<std::size_t>(next)]);
    } else {
        if (Text* t = Price.Get()) t->text = "ALL";
        SetActive(upgradeButton, false);
    }
}

void TalentController::StartFlashing() {
    HighlighterBlink();
    InvokeRepeating("HighlighterBlink", kFlashEvery, kFlashEvery);
}

void TalentController::HighlighterBlink() {
    if (highlighters.empty()) return;
    // Not a scratch index: the value left when the flashing stops is the result of the draw.
    i = engine().random().Range(0, static_cast<int>(highlighters.size()));
    Replay(i);
}

// Shows the talent's highlight, restarts its fade and plays the flash sound.
void TalentController::Replay(int talent) {
    if (talent < 0 || talent >= static_cast<int>(highlighters.size())) return;
    if (Image* h = highlighters[static_cast<std::size_t>(talent)].Get()) {
        h->gameObject().SetActive(true);
        if (auto* fade = h->gameObject().GetComponent<TweenAnimation>()) fade->DORestart();
    }
    // Plays even when the talent has no highlight image set.
    if (AudioSource* sound = highlighterSound.Get()) sound->Play();
}

Routine TalentController::Draw() {
    for (;;) {
        co_await wait::Seconds(kFlashSeconds);
        // Freezes i. A flash still pending could otherwise change the pick during the beats, and
        // FinishDraw would reward a different talent from the one highlighted.
        CancelInvoke();
        const int candidate = i;
        Replay(candidate);
        co_await wait::Seconds(kBeat);
        for (int beat = 0; beat < kBeats; ++beat) {
            Replay(candidate);
            co_await wait::Seconds(kBeat);
        }
        Replay(candidate);
        if (Image* h = highlighters[static_cast<std::size_t>(candidate)].Get()) {
            // Opens the talent's own button, the parent of its highlight, which
            // HighlighterLockCheck keeps shut until the unlock flag is 1.
            if (Transform* button = h->transform().parent())
                if (auto* b = button->gameObject().GetComponent<Button>()) b->interactable = true;
        }
        co_await wait::Seconds(kSettle);
        // A talent one below the top still wins and reaches it; one already there is passed over.
        // The AllAtTop test ends the loop when no candidate could qualify, as it would otherwise
        // run forever.
        if (Level(candidate) <= kMaxLevel - 1 || AllAtTop()) break;
        // Passed over: this upgrade is paid already, so the draw simply runs again.
        StartFlashing();
        SetButton(upgradeButton, false);
        SetButton(backbutton, false);
    }
    FinishDraw();
}

void TalentController::FinishDraw() {
    PreferencesStore& prefs = engine().prefs();
    drawing = false;
    SetButton(backbutton, true);
    if (AllAtTop()) {
        // Only reachable with stored levels edited past the list: nothing to give.
        ShowPrice();
        return;
    }
    // Still Draw's candidate, because the flashing was cancelled before it was taken.
    const int t = i;
    if (t < static_cast<int>(panels.size())) {
        if (GameObject* panel = panels[static_cast<std::size_t>(t)].Get()) {
            panel->SetActive(true);
            // Must run before the new level is stored. From level 2 the panel shows entries 2 and
            // 3 and can credit entry 3; after the store it would use entries 3 and 4.
            if (auto* values = panel->GetComponent<PanelValuesUpdate>()) values->TextUpdate();
        }
    }
    int level = Level(t);
    if (level <= kMaxLevel) prefs.SetInt(keys::TalentLevelNumber(t), ++level);
    if (t < static_cast<int>(talentLevelNo.size())) {
        if (Text* label = talentLevelNo[static_cast<std::size_t>(t)].Get())
            label->text = "Level: " + std::to_string(level);
    }
    if (Image* h = highlighters[static_cast<std::size_t>(t)].Get()) {
        Transform* button = h->transform().parent();
        // Needs at least two children, as index 1 is the second one; a button with fewer is left
        // as it is.
        if (button && button->childCount() > 1) button->GetChild(1)->gameObject().SetActive(false);
    }
    // HighlighterLockCheck reads this only in its Start, so the flag keeps the talent open from
    // the next load on, while the lines above and Draw handle the current screen.
    prefs.SetInt(keys::HighlighterUnlocked(t), 1);
    // Comes last so that its level test sees the level just stored: if that was the final one, the
    // upgrade button stays disabled.
    ShowPrice();
}

}  // namespace sky
