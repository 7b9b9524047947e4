/*
 * Runs the talent screen, where a paid upgrade raises one randomly drawn talent by a level.
 * OnUpgradeButton takes the payment and starts Draw, which flashes random highlights, settles on
 * the last one and repeats if that talent is already full. FinishDraw then opens the winner's
 * panel and GiveLevel stores the result. The field i carries the candidate between these steps,
 * and the drawing flag keeps the regular refresh and a second payment out meanwhile. If the screen
 * is disabled during a draw, OnDisable awards the level at once.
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

constexpr float kFlashEvery = 0.2f;
// One round of the draw takes 5.0 s of flashing, 0.5 s, four beats of 0.5 s and 0.1 s to settle,
// 7.6 s in total. Each repeat adds the same again.
constexpr double kFlashSeconds = 5.0;
constexpr double kBeat = 0.5;
constexpr int kBeats = 4;
constexpr double kSettle = 0.1;
constexpr const char* kGuideReady =
    "Every upgrade wins a level for a talent drawn at random.\nTap UPGRADE to win your first!";
constexpr const char* kGuideWaiting =
    "Every upgrade wins a level for a talent drawn at random.\nFly levels to earn the hours for your first!";

void SetButton(const Ref<Button>& button, bool on) {
    if (Button* b = button.Get()) b->interactable = on;
}

void AddCombat(PreferencesStore& prefs, int gain) {
    prefs.SetInt(keys::kCombatVal, prefs.GetInt(keys::kCombatVal, 0) + gain);
}

}  // namespace

// BackButtonTalent and HighlighterBlink are also reached by name, through Bind and InvokeRepeating
// below, so a rename has to cover both places.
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
    c.Field("upgradeHint", &TalentController::upgradeHint);
    c.Field("guideHint", &TalentController::guideHint);
}

int TalentController::Level(int talent) const { return engine().prefs().GetInt(keys::TalentLevelNumber(talent), 0); }

// The number of highlights is the number of talents. With none the answer is true, which is why
// OnUpgradeButton tests for an empty list separately.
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
    // Copies each panel's combat gains so that GiveLevel can credit them without showing the
    // panel, as it must when the screen closes during a draw.
    combatGains_.clear();
    for (const Ref<GameObject>& panel : panels) {
        std::vector<int> gains;
        if (auto* values = panel ? panel->GetComponent<PanelValuesUpdate>() : nullptr) {
            for (const Data& d : values->MyData) gains.push_back(d.Combat);
        }
        // A panel without values still gets an empty list; skipping it would shift the gains of
        // the talents after it.
        combatGains_.push_back(std::move(gains));
    }
    PreferencesStore& prefs = engine().prefs();
    coins = prefs.GetInt(keys::kPoints, 0);
    if (const int price = NextPrice(); price >= 0) engine().log().Info("desuctPrize" + std::to_string(coins - price));
    ShowCoins();
    ShowPrice();
    // TalentsOpen sets this mark on the first visit and the first paid upgrade clears it, so the
    // pointer returns until the player has used the button.
    if (prefs.GetInt(keys::kTalentUp, 0) == 1) {
        SetActive(pointingArrowTalents, true);
        SetActive(talentsonlypanel, true);
    }
}

// The balance may have changed since the screen was last shown (a level flown, a
// wheel spin, two powers bought).
void TalentController::OnEnable() {
    // ShowPrice could switch the upgrade button on again in the middle of a draw. FinishDraw calls
    // it once the draw is over.
    if (drawing) return;
    ShowCoins();
    ShowPrice();
}

// Kept in step with the balance and with an open talent panel while shown.
void TalentController::Update() {
    if (drawing) return;
    ShowCoins();
    ShowPrice();
}

void TalentController::OnDisable() {
    // Flashes are delayed calls and outlive the screen; a draw cut short by leaving
    // the scene or quitting gives its level now: it has been paid for.
    CancelInvoke();
    if (!drawing) return;
    drawing = false;
    int t = i;
    // The talent flashed last wins if it can still rise. Otherwise one is drawn from the talents
    // below the top, so the payment is not spent on a full one.
    if (t < 0 || t >= static_cast<int>(highlighters.size()) || Level(t) >= kMaxLevel) {
        std::vector<int> open;
        for (int n = 0; n < static_cast<int>(highlighters.size()); ++n) {
            if (Level(n) < kMaxLevel) open.push_back(n);
        }
        // Stays -1 when every talent is full; then no level is given.
        t = open.empty() ? -1
                         : open[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(open.size())))];
    }
    if (t >= 0) {
        // The panel is not opened on this path, so GiveLevel has to add the combat value itself.
        GiveLevel(t, /*credited=*/false);
        engine().log().Info("TalentController: the screen closed during a draw; talent " + std::to_string(t) +
                            " won its level at once");
    }
    SetButton(backbutton, true);
}

void TalentController::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

// The stored index counts the upgrades paid so far and so points at the next price. -1 means there
// is none, either because the list is used up or because the index is negative.
int TalentController::NextPrice() const {
    const int index = engine().prefs().GetInt(keys::kPriceIndex, 0);
    if (index < 0 || index >= static_cast<int>(pricelist.size())) return -1;
    return pricelist[static_cast<std::size_t>(index)];
}

bool TalentController::PanelOpen() const {
    for (const Ref<GameObject>& panel : panels) {
        if (panel && panel->activeSelf()) return true;
    }
    return false;
}

void TalentController::ShowCoins() {
    if (Text* t = GameCoinsText.Get()) t->text = " " + std::to_string(engine().prefs().GetInt(keys::kPoints, 0));
}

// The price of the next upgrade, and the upgrade button only while the balance
// covers it and no talent's panel lies open over the screen; the hint says what is
// missing.
void TalentController::ShowPrice() {
    const int price = NextPrice();
    const int points = engine().prefs().GetInt(keys::kPoints, 0);
    std::string hint;
    if (price >= 0) {
        if (Text* t = Price.Get()) t->text = std::to_string(price);
        // With a price of 50 and 30 points the button is off and the hint asks for 20 more hours.
        // An open panel or full talents also switch it off, but leave the hint empty.
        SetButton(upgradeButton, points >= price && !AllAtTop() && !PanelOpen());
        if (points < price)
            hint = "Fly levels to earn " + std::to_string(price - points) + " more hours for an upgrade";
    } else {
        if (Text* t = Price.Get()) t->text = "ALL";
        SetActive(upgradeButton, false);
    }
    if (Text* t = upgradeHint.Get()) {
        t->text = hint;
        t->gameObject().SetActive(!hint.empty());
    }
    // Depends on the hint alone, so it has to follow the branches above.
    if (Text* t = guideHint.Get()) t->text = hint.empty() ? kGuideReady : kGuideWaiting;
}

void TalentController::TalentsOpen() {
    PreferencesStore& prefs = engine().prefs();
    // The talents button opens once a level has been flown: from then on the panel is
    // the player's, and the first visit points at the upgrade.
    if (prefs.GetInt(keys::kCurrentLevel, 0) > 0 && prefs.GetInt(keys::kPlayerTalentsUnlock, 0) == 0) {
        prefs.SetInt(keys::kPlayerTalentsUnlock, 1);
        prefs.SetInt(keys::kTalentUp, 1);
    }
    if (prefs.GetInt(keys::kPlayerTalentsUnlock, 0) != 0) {
        SetActive(talentsPanel, true);
        SetActive(talentUnlockingNotice, false);
    } else {
        // Before the first flown level the button leads to the notice and the talents panel is not
        // opened.
        SetActive(talentUnlockingNotice, true);
        prefs.SetInt(keys::kPlayerTalentsUnlockReturn, 1);
    }
}

void TalentController::TalentsOpenBack() { engine().prefs().SetInt(keys::kReturnFromTalent, 1); }
void TalentController::BackButtonTalent() { engine().prefs().SetInt(keys::kReturnFromTalent, 1); }

void TalentController::OnUpgradeButton() {
    PreferencesStore& prefs = engine().prefs();
    // A second tap during a draw must not pay again, and a draw needs at least one talent to
    // choose from.
    if (drawing || highlighters.empty() || PanelOpen()) return;
    if (AllAtTop()) {
        // Nothing left to win: no draw, no payment.
        engine().log().Info("TalentController: every talent is at level 5");
        ShowPrice();
        return;
    }
    // The payment first: without it no draw starts.
    coins = prefs.GetInt(keys::kPoints, 0);
    const int index = prefs.GetInt(keys::kPriceIndex, 0);
    const int price = NextPrice();
    if (price < 0 || coins < price) {
        ShowPrice();
        return;
    }
    // RankHandler::ShowRank reads this flag: with it set, the rank shown is stored and rank 3 also
    // marks challenge 4.
    prefs.SetInt(keys::kShowCombatLevelUpBadges, 1);
    SetActive(pointingArrowTalents, false);
    SetActive(talentsonlypanel, false);
    prefs.SetInt(keys::kTalentUp, 0);
    // Makes the first flash at once, which gives i a valid talent before anything can interrupt
    // the draw.
    StartFlashing();
    prefs.SetInt(keys::kUpgradeBar, 1);
    SetButton(upgradeButton, false);
    SetButton(backbutton, false);
    drawing = true;
    StartCoroutine(Draw());
    AddCoins(prefs, -price);
    // From here on NextPrice returns the price after this one, which is why price was read earlier
    // and the label below is set from a new call.
    prefs.SetInt(keys::kPriceIndex, index + 1);
    prefs.SetInt(keys::kTalentDrawPaid, price);
    // Writes the payment, the advanced price index and the note of the paid draw together. The
    // note remains until the draw is settled by GiveLevel or FinishDraw.
    prefs.Flush();
    // Update skips its refresh while drawing is set, so the new balance and the next price are
    // shown from here.
    ShowCoins();
    if (const int next = NextPrice(); next >= 0) {
        if (Text* t = Price.Get()) t->text = std::to_string(next);
    } else {
        if (Text* t = Price.Get()) t->text = "ALL";
        SetActive(upgradeButton, false);
    }
    if (Text* t = upgradeHint.Get()) t->gameObject().SetActive(false);
}

void TalentController::StartFlashing() {
    HighlighterBlink();
    InvokeRepeating("HighlighterBlink", kFlashEvery, kFlashEvery);
}

void TalentController::HighlighterBlink() {
    if (highlighters.empty()) return;
    // Full talents are flashed too; Draw sorts them out later. The last value written here becomes
    // the candidate.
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
    if (AudioSource* sound = highlighterSound.Get()) sound->Play();
}

Routine TalentController::Draw() {
    for (;;) {
        co_await wait::Seconds(kFlashSeconds);
        // Freezes i. If the flashes went on, the highlight replayed below and the talent that
        // FinishDraw reads from i could differ.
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
            // The highlight sits directly under its talent's button, so the button is found
            // through the parent.
            if (Transform* button = h->transform().parent())
                if (auto* b = button->gameObject().GetComponent<Button>()) b->interactable = true;
        }
        co_await wait::Seconds(kSettle);
        // A full talent sends the draw into another round. The AllAtTop test ends the loop when no
        // candidate could ever pass.
        if (Level(candidate) <= kMaxLevel - 1 || AllAtTop()) break;
        // Passed over: this upgrade is paid already, so the draw simply runs again.
        StartFlashing();
        SetButton(upgradeButton, false);
        SetButton(backbutton, false);
    }
    FinishDraw();
}

void TalentController::FinishDraw() {
    // Cleared before anything else, so an OnDisable from here on does not award a second level for
    // the same payment.
    drawing = false;
    SetButton(backbutton, true);
    if (AllAtTop()) {
        // Only reachable with stored levels edited past the list: nothing to give.
        engine().prefs().DeleteKey(keys::kTalentDrawPaid);
        engine().prefs().Flush();
        ShowPrice();
        return;
    }
    // The flashes were cancelled in Draw, so i still names the highlighted candidate.
    const int t = i;
    bool credited = false;
    // A panel the player had opened to look at is closed; the winner's opens as the
    // draw's own, so it credits its combat value.
    for (std::size_t n = 0; n < panels.size(); ++n) {
        if (GameObject* panel = panels[n].Get(); panel && static_cast<int>(n) != t) panel->SetActive(false);
    }
    if (t < static_cast<int>(panels.size())) {
        if (GameObject* panel = panels[static_cast<std::size_t>(t)].Get()) {
            panel->SetActive(true);
            if (auto* values = panel->GetComponent<PanelValuesUpdate>()) {
                // View leaves the panel marked as opened by the player, and in that state
                // TextUpdate would not credit the gain.
                values->SetBool(false);
                // Must run before GiveLevel: it takes the stored level as "before" and credits the
                // row after it. With the level already raised it would credit one row too far.
                values->TextUpdate();
                credited = true;
            }
        }
    }
    GiveLevel(t, credited);
    // The winner's panel now lies open, so the upgrade button stays off until Update finds it
    // closed.
    ShowPrice();
}

// Talent t wins its level, in one flush with the end of the draw's payment note.
void TalentController::GiveLevel(int t, bool credited) {
    PreferencesStore& prefs = engine().prefs();
    int level = Level(t);
    // Exactly one side adds the gain: TextUpdate when the panel was shown, this branch otherwise.
    // Going from level 2 to 3 adds the gain listed for level 3, so it is looked up before the
    // level is raised.
    if (!credited) {
        const int gain = CombatGain(t, level + 1);
        if (gain != 0) AddCombat(prefs, gain);
    }
    if (level <= kMaxLevel) prefs.SetInt(keys::TalentLevelNumber(t), ++level);
    if (t < static_cast<int>(talentLevelNo.size())) {
        if (Text* label = talentLevelNo[static_cast<std::size_t>(t)].Get())
            label->text = "Level: " + std::to_string(level);
    }
    if (t < static_cast<int>(highlighters.size())) {
        if (Image* h = highlighters[static_cast<std::size_t>(t)].Get()) {
            Transform* button = h->transform().parent();
            // Hides the button's second child. The count test is needed because index 1 exists
            // only with two or more children.
            if (button && button->childCount() > 1) button->GetChild(1)->gameObject().SetActive(false);
        }
    }
    prefs.SetInt(keys::HighlighterUnlocked(t), 1);
    prefs.DeleteKey(keys::kTalentDrawPaid);
    prefs.Flush();
}

int TalentController::CombatGain(int talent, int level) const {
    if (talent < 0 || talent >= static_cast<int>(combatGains_.size())) return 0;
    const std::vector<int>& gains = combatGains_[static_cast<std::size_t>(talent)];
    // A level without an entry gains nothing, which also covers the empty list of a panel without
    // values.
    if (level < 0 || level >= static_cast<int>(gains.size())) return 0;
    return gains[static_cast<std::size_t>(level)];
}

}  // namespace sky
