#include "game/flight/InteracableObjects.h"

#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"

namespace sky {

void InteracableObjects::Reflect(ClassBuilder<InteracableObjects>& c) {
    c.Field("selectedDummyPlane", &InteracableObjects::selectedDummyPlane);
}

void InteracableObjects::OnTriggerEnter(Collider& other) {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    if (!other.gameObject().CompareTag("Player")) {
        SetActive(gm->EnterInPlanebtnObj, false);
        return;
    }
    gm->dummyPlane = selectedDummyPlane;
    // Only the flown slots offer BOARD: slot 3 has no aircraft to fly (its BOARD left
    // the pilot steering under a plane that fell from the sky) and slot 4 sets the slot only.
    if (selectedDummyPlane < 0 || selectedDummyPlane >= GameManager::kBoardableSlots) return;
    if (UIManager* ui = UIManager::instance.Get()) {
        SetActive(ui->RideIn, true);
        SetActive(ui->gamePlayDialogue, false);
    }
}

void InteracableObjects::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Only the prompt goes: dummyPlane keeps the slot and gamePlayDialogue stays hidden.
    if (UIManager* ui = UIManager::instance.Get()) SetActive(ui->RideIn, false);
}

}  // namespace sky
