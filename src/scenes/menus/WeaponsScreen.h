#pragma once

#include "engine/core/Engine.h"
#include "game/menus/MainMenu.h"
#include "game/menus/playButton.h"
#include "game/progression/PowersUpgradeScript.h"
#include "scenes/menus/HangarContent.h"

// The weapons hangar of the main menu: a see-through canvas over the gun models
// with the power rows of the shown gun, the gun arrows, and the way to its skins.
namespace sky::menus_ui {

struct HangarWiring {
    Engine& engine;
    MainMenu& menu;
    playButton& hangarPlay;
    GameObject& mainCanvas;
    GameObject& mainPanel;
};

// What the video buttons run: the panel credits a watched video for power k.
ActionBinding VideoRewardAction(PowersUpgradeScript& panel, int power);

// Builds the canvas (added to the menu's canvases, hidden), its gun models and the
// WEAPONS button of the main panel that opens it. Returns the canvas.
GameObject& BuildWeaponsHangar(HangarWiring& w, const content::WeaponsContent& weapons);

}  // namespace sky::menus_ui
