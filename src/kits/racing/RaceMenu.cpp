#include "kits/racing/RaceMenu.h"

#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "kits/racing/RaceController.h"
#include "kits/racing/RaceHooks.h"
#include "kits/racing/RaceRules.h"

namespace sky {

void RaceMenu::Reflect(ClassBuilder<RaceMenu>& c) {
    c.Field("selectedMode", &RaceMenu::selectedMode);
    c.Field("selectedEnvironment", &RaceMenu::selectedEnvironment);
    c.Field("balance", &RaceMenu::balance);
    c.Field("choice", &RaceMenu::choice);
    c.Action("SelectMode", &RaceMenu::SelectMode);
    c.Action("SelectEnvironment", &RaceMenu::SelectEnvironment);
    c.Action("StartRace", &RaceMenu::StartRace);
    c.Action("BackToMainMenu", &RaceMenu::BackToMainMenu);
}

void RaceMenu::OnEnable() {
    PreferencesStore& store = engine().prefs();
    selectedMode = std::clamp(store.GetInt(racing::kSelectedModeKey), 0, racing::kModeCount - 1);
    selectedEnvironment = std::clamp(store.GetInt(racing::kSelectedEnvironmentKey), 0, racing::kEnvironmentCount - 1);
    shownBalance_ = -1;
    Update();
    Refresh();
}

void RaceMenu::SelectMode(int mode) {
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

void RaceMenu::Update() {
    const int points = engine().prefs().GetInt(racing::kPointsKey);
    if (points == shownBalance_ || !balance) return;
    shownBalance_ = points;
    balance->text = "Hours: " + std::to_string(points);
}

}  // namespace sky
