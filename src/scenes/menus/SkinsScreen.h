#pragma once

#include <vector>

#include "game/menus/PanelSwitch.h"
#include "scenes/menus/WeaponsScreen.h"

namespace sky::menus_ui {

// The skins of the shown gun, on the weapons canvas: a SKINS button beside the
// power rows swaps `powersPanel` for it, DONE swaps back (keeping a free previewed
// skin, else skin 0). `models` are the hangar's gun models by gun index. Returns the
// switch that shows and hides the skins panel.
PanelSwitch& BuildSkinsScreen(HangarWiring& w, GameObject& canvas, GameObject& powersPanel,
                              const content::WeaponsContent& weapons, const std::vector<GameObject*>& models);

}  // namespace sky::menus_ui
