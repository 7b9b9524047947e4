/*
 * Resets the stored clicked index to 0, or shows the main menu model that this index names. The
 * two actions meet only in the kClickedPlane value, which GunIndexNum changes as well.
 */
#include "game/menus/playButton.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/menus/MainMenu.h"

namespace sky {

void playButton::Reflect(ClassBuilder<playButton>& c) {
    c.Action("MainManuPlaybtn", &playButton::MainManuPlaybtn);
    c.Action("SelectedGunPick", &playButton::SelectedGunPick);
}

void playButton::MainManuPlaybtn() { engine().prefs().SetInt(keys::kClickedPlane, 0); }

void playButton::SelectedGunPick() {
    MainMenu* menu = MainMenu::Of(engine());
    if (!menu) return;
    const int clicked = engine().prefs().GetInt(keys::kClickedPlane, 0);
    for (std::size_t i = 0; i < menu->planes.size(); ++i) {
        if (GameObject* plane = menu->planes[i].Get()) plane->SetActive(false);
    }
    // The models are all hidden by now, so a stored index outside the list leaves none showing.
    if (clicked >= 0 && static_cast<std::size_t>(clicked) < menu->planes.size()) {
        if (GameObject* plane = menu->planes[static_cast<std::size_t>(clicked)].Get()) plane->SetActive(true);
    }
}

}  // namespace sky
