/*
 * A counted ring runs one chain: confetti, the checkpoint counter and its display, the lock, the
 * sound, then the objective. The flag once is the gate: OnTriggerEnter closes it and the delayed
 * ResetOnce opens it again. A missing GameManager or UIManager skips only its own steps.
 */
#include "game/flight/RingsCountNew.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"

namespace sky {

void RingsCountNew::Reflect(ClassBuilder<RingsCountNew>& c) {
    c.Field("chekcPointSound", &RingsCountNew::chekcPointSound);
    c.Field("once", &RingsCountNew::once);
    c.Action("ResetOnce", &RingsCountNew::ResetOnce);
    c.Action("kinematicFalse", &RingsCountNew::kinematicFalse);
}

void RingsCountNew::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Rings") || !once) return;
    GameManager* gm = GameManager::instance.Get();
    if (gm) gm->onConfettis();
    if (UIManager* ui = UIManager::instance.Get()) {
        ++ui->checkpointCounter;
        ui->updateCheckPointCounter();
    }
    once = false;
    // The string repeats the action name given in Reflect, so rename both together.
    Invoke("ResetOnce", kLockSeconds);
    if (auto* audio = gameObject().GetComponent<AudioSource>()) audio->PlayOneShot(chekcPointSound);
    if (gm) {
        gm->CheckObjOnce = true;
        // CheckObjOnce is already true when this runs.
        gm->UpdateObjective();
    }
}

void RingsCountNew::ResetOnce() { once = true; }

void RingsCountNew::kinematicFalse() {
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->isKinematic = false;
}

}  // namespace sky
