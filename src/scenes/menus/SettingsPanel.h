#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "game/core/MusicControll.h"
#include "game/core/SettingsMenu.h"

namespace sky::menus_ui {

// The settings screen, hidden, as the child "SettingsPanel" of `parent`: tabs of
// controls (a row per action of the bindings table), graphics, sound and gameplay,
// and a CLOSE button. `volumes` gets its music and sound sliders from the sound tab.
SettingsMenu& BuildSettingsPanel(Engine& engine, GameObject& parent, MusicControll& volumes,
                                 std::string sceneAfterReset = "MainMenu");

}  // namespace sky::menus_ui
