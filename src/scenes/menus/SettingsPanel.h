#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "game/core/MusicControll.h"
#include "game/core/SettingsMenu.h"

namespace sky::menus_ui {

// The settings screen, hidden, as "SettingsCanvas/SettingsPanel" over every other
// canvas of the scene and at the same size whatever the interface size: tabs of
// controls (a row per action of the bindings table), graphics, sound and gameplay,
// and a CLOSE button. `volumes` gets its music and sound sliders from the sound tab.
SettingsMenu& BuildSettingsPanel(Engine& engine, MusicControll& volumes, std::string sceneAfterReset = "MainMenu");

}  // namespace sky::menus_ui
