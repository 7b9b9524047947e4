/*
 * Checks the active aircraft's components every frame and shows the matching group of controls, so
 * a change of aircraft needs no call from elsewhere.
 */
#include "game/flight/AircraftTouchControls.h"

#include "engine/core/GameObject.h"
#include "game/flight/FlightModel.h"
#include "game/flight/PlaneController.h"
#include "game/level/GameManager.h"

namespace sky {

void AircraftTouchControls::Reflect(ClassBuilder<AircraftTouchControls>& c) {
    c.Field("arcadeControls", &AircraftTouchControls::arcadeControls);
    c.Field("aerodynamicControls", &AircraftTouchControls::aerodynamicControls);
}

void AircraftTouchControls::Update() {
    const GameManager* gm = GameManager::instance.Get();
    // Without a manager or an active aircraft both flags are false, and both groups are hidden.
    const GameObject* aircraft = gm ? gm->activePlayer.Get() : nullptr;
    const bool arcade = aircraft && aircraft->GetComponent<PlaneController>();
    const bool aerodynamic = aircraft && aircraft->GetComponent<FlightModel>();
    // SetActive is called only when the state has to change.
    if (arcadeControls && arcadeControls->activeSelf() != arcade) arcadeControls->SetActive(arcade);
    if (aerodynamicControls && aerodynamicControls->activeSelf() != aerodynamic) {
        aerodynamicControls->SetActive(aerodynamic);
    }
}

}  // namespace sky
