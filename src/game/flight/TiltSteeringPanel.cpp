/*
 * Compares the panel with the active player each frame; no GameManager or no active player counts
 * as hidden.
 */
#include "game/flight/TiltSteeringPanel.h"

#include "engine/core/GameObject.h"
#include "game/flight/PlaneController.h"
#include "game/level/GameManager.h"

namespace sky {

void TiltSteeringPanel::Reflect(ClassBuilder<TiltSteeringPanel>& c) { c.Field("panel", &TiltSteeringPanel::panel); }

void TiltSteeringPanel::Update() {
    if (!panel) return;
    const GameManager* gm = GameManager::instance.Get();
    const bool arcade = gm && gm->activePlayer && gm->activePlayer->GetComponent<PlaneController>();
    // SetActive is called only on a change, not on every frame.
    if (panel->activeSelf() != arcade) panel->SetActive(arcade);
}

}  // namespace sky
