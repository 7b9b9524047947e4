/*
 * Drives two rows of cards, modes and environments, by moving a focus and acting on the card under
 * it. OnEnable loads the stored choices. LateUpdate turns axis edges into MoveFocus and Submit
 * into TakeFocused, which clicks a buy button, selects the card, or starts the race if the card
 * was chosen already. A selection is written to the preferences before Refresh redraws the cards,
 * and Update keeps the balance text in step with the store.
 */
#include "kits/racing/RaceMenu.h"

#include <string>
#include <utility>

#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "kits/racing/RaceController.h"
#include "kits/racing/RaceHooks.h"
#include "kits/racing/RaceRules.h"

namespace sky {

void RaceMenu::Reflect(ClassBuilder<RaceMenu>& c) {
    c.Field("selectedMode", &RaceMenu::selectedMode);
    c.Field("selectedEnvironment", &RaceMenu::selectedEnvironment);
    c.Field("balance", &RaceMenu::balance);
    c.Field("choice", &RaceMenu::choice);
    c.Field("focusRow", &RaceMenu::focusRow);
    c.Field("focusCard", &RaceMenu::focusCard);
    c.Action("SelectMode", &RaceMenu::SelectMode);
    c.Action("SelectEnvironment", &RaceMenu::SelectEnvironment);
    c.Action("StartRace", &RaceMenu::StartRace);
    c.Action("BackToMainMenu", &RaceMenu::BackToMainMenu);
}

void RaceMenu::OnEnable() {
    PreferencesStore& store = engine().prefs();
    // The stored numbers are clamped because Refresh uses them as indices into kModeRules and
    // kLooks.
    selectedMode = std::clamp(store.GetInt(racing::kSelectedModeKey), 0, racing::kModeCount - 1);
    selectedEnvironment = std::clamp(store.GetInt(racing::kSelectedEnvironmentKey), 0, racing::kEnvironmentCount - 1);
    focusRow = 0;
    focusCard = selectedMode;
    // Differs from any balance of zero or more, so the Update call below writes the text afresh.
    shownBalance_ = -1;
    Update();
    Refresh();
}

void RaceMenu::SelectMode(int mode) {
    // A number out of range is refused, not clamped: the selection and the stored value stay as
    // they were.
    if (mode < 0 || mode >= racing::kModeCount) {
        engine().log().Error("RaceMenu.SelectMode: no mode " + std::to_string(mode));
        return;
    }
    selectedMode = mode;
    engine().prefs().SetInt(racing::kSelectedModeKey, mode);
    Refresh();
}

void RaceMenu::SelectEnvironment(int environment) {
    if (environment < 0 || environment >= racing::kEnvironmentCount) {
        engine().log().Error("RaceMenu.SelectEnvironment: no environment " + std::to_string(environment));
        return;
    }
    selectedEnvironment = environment;
    engine().prefs().SetInt(racing::kSelectedEnvironmentKey, environment);
    Refresh();
}

void RaceMenu::StartRace() { engine().scenes().LoadScene(RaceController::kRaceScene); }

void RaceMenu::BackToMainMenu() { engine().scenes().LoadScene("MainMenu"); }

void RaceMenu::Refresh() {
    const auto focused = static_cast<std::size_t>(focusCard);
    // With no card under the focus the mark stays where it was.
    if (focusMark && focused < Row().size() && Row()[focused]) {
        auto* mark = focusMark->gameObject().GetComponent<RectTransform>();
        auto* card = Row()[focused]->gameObject().GetComponent<RectTransform>();
        if (mark && card) {
            mark->anchoredPosition = card->anchoredPosition;
            // The mark is 24 units larger than the card each way, so a 200 by 100 card gets a 224
            // by 124 mark.
            mark->sizeDelta = card->sizeDelta + Vec2(24.0f);
        }
    }
    for (std::size_t i = 0; i < modeCards.size(); ++i) {
        if (modeCards[i]) modeCards[i]->color = static_cast<int>(i) == selectedMode ? chosen : idle;
    }
    for (std::size_t i = 0; i < environmentCards.size(); ++i) {
        if (environmentCards[i])
            environmentCards[i]->color = static_cast<int>(i) == selectedEnvironment ? chosen : idle;
    }
    if (choice) {
        choice->text = std::string(racing::kModeRules[static_cast<std::size_t>(selectedMode)].name) + "  -  " +
                       std::string(racing::kLooks[static_cast<std::size_t>(selectedEnvironment)].name);
    }
}

void RaceMenu::MoveFocus(int dx, int dy) {
    // A new row starts on what is chosen in it.
    if (dy != 0 && std::clamp(focusRow + dy, 0, 1) != focusRow) {
        // From row 0 a dy of 1 leads here, while -1 clamps back to 0 and leaves the focus alone.
        focusRow += dy;
        focusCard = focusRow == 0 ? selectedMode : selectedEnvironment;
    }
    // Counted after the row change, as the two rows may differ in length.
    const int count = static_cast<int>(Row().size());
    if (count == 0) return;
    // The focus stops at the ends of the row and does not wrap round.
    focusCard = std::clamp(focusCard + dx, 0, count - 1);
    Refresh();
}

// A locked card is covered by its buy button: the focus takes that, as a tap would.
void RaceMenu::TakeFocused() {
    const auto i = static_cast<std::size_t>(focusCard);
    if (i >= Row().size() || !Row()[i]) return;
    GameObject& card = Row()[i]->gameObject();
    for (Transform* child : card.transform().children()) {
        if (child->gameObject().activeSelf() && child->gameObject().name() == "Buy") {
            if (auto* buy = child->gameObject().GetComponent<Button>()) buy->Click();
            // Returns even if "Buy" has no Button, so a locked card is not selected from here.
            return;
        }
    }
    // Choosing and starting take two presses: the first selects the card, the next one on it
    // starts the race.
    const bool chosen = focusRow == 0 ? focusCard == selectedMode : focusCard == selectedEnvironment;
    if (chosen) {
        StartRace();
    } else if (focusRow == 0) {
        SelectMode(focusCard);
    } else {
        SelectEnvironment(focusCard);
    }
}

void RaceMenu::LateUpdate() {
    bool open = false;
    for (const Ref<GameObject>& modal : modals) open = open || (modal && modal->activeInHierarchy());
    // Keeps last frame's state as well, so the press that closes a modal does not also act on the
    // card behind it.
    const bool wasOpen = std::exchange(modalOpen_, open);
    const Input& input = engine().input();
    const float x = input.GetAxis("Horizontal");
    const float y = input.GetAxis("Vertical");
    // An edge of the axis moves the focus once, as a key press would.
    const int dx = (x > 0.5f && lastX_ <= 0.5f) - (x < -0.5f && lastX_ >= -0.5f);
    // Up is positive on the axis but rows count downwards, so y rising from 0.2 to 0.8 gives -1,
    // and holding it at 0.8 gives 0 from then on.
    const int dy = (y < -0.5f && lastY_ >= -0.5f) - (y > 0.5f && lastY_ <= 0.5f);
    // Stored before the modal test, so a stick held while a modal closes does not count as a new
    // edge.
    lastX_ = x;
    lastY_ = y;
    if (open || wasOpen) return;
    if (dx != 0 || dy != 0) MoveFocus(dx, dy);
    if (input.GetButtonDown("Submit")) TakeFocused();
}

void RaceMenu::Update() {
    const int points = engine().prefs().GetInt(racing::kPointsKey);
    // Runs each frame, so the text is rebuilt only on a change; without a label shownBalance_
    // stays unset, and a label assigned later is still filled.
    if (points == shownBalance_ || !balance) return;
    shownBalance_ = points;
    balance->text = "Hours: " + std::to_string(points);
}

}  // namespace sky
