/*
 * A StuntPlane entering the trigger passes BoostType to the GameManager and starts the boost; the
 * pickup then hides itself, even when there is no GameManager.
 */
#include "game/flight/StuntsHandler.h"

#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"

namespace sky {

void StuntsHandler::Reflect(ClassBuilder<StuntsHandler>& c) { c.Field("BoostType", &StuntsHandler::BoostType); }

void StuntsHandler::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("StuntPlane")) return;
    if (GameManager* gm = GameManager::instance.Get()) {
        // Set first, so ApplyBoost runs with this pickup's stunt.
        gm->StuntNo = BoostType;
        gm->ApplyBoost();
    }
    gameObject().SetActive(false);
}

}  // namespace sky
