#pragma once

#include "scenes/menus/HangarContent.h"
#include "scenes/menus/WeaponsScreen.h"

namespace sky::menus_ui {

// The talents screen over the main panel, opened by the main menu's TALENTS button
// (`talentButton`), with its BACK, grid of talents, upgrade and information panels.
void BuildTalentsScreen(HangarWiring& w, Button& talentButton, const content::TalentsContent& talents);

// The combat rank on the main panel: the badge of the player's rank and the number.
void BuildRankWidget(Engine& engine, GameObject& mainPanel);

}  // namespace sky::menus_ui
