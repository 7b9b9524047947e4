/*
 * Links a parked aircraft's trigger zone to the level's state: entering records the slot in the
 * GameManager and swaps the dialogue for the boarding prompt, and leaving hides that prompt.
 */
#include "game/flight/InteracableObjects.h"

#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"

namespace sky {

namespace {
constexpr int kSlotsWithButton = 4;  // slots 0..3 offer BOARD; slot 4 only sets the slot
}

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
    // Recorded before the range check, so slot 4 is stored too.
    gm->dummyPlane = selectedDummyPlane;
    if (selectedDummyPlane < 0 || selectedDummyPlane >= kSlotsWithButton) return;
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
