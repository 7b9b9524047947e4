/*
 * Ends the level when the aircraft hits an object tagged "Destroy". The first such hit clears
 * `once`, switches the controller and the aircraft off, sets off the burst and leaves the game
 * over to a delayed CrashGameOver. Further hits are ignored until `once` is set again.
 */
#include "game/flight/CollisionTrigger.h"

#include "engine/physics/Collision.h"
#include "game/flight/PlaneController.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"

namespace sky {

void CollisionTrigger::Reflect(ClassBuilder<CollisionTrigger>& c) {
    c.Field("once", &CollisionTrigger::once);
    c.Field("destroyParticles", &CollisionTrigger::destroyParticles);
    c.Action("CrashGameOver", &CollisionTrigger::CrashGameOver);
}

void CollisionTrigger::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Destroy") || !once) return;
    once = false;
    // This crash names no reason: an earlier one (a ground crash the aircraft came
    // back from) must not stand in for it on the failure screen.
    if (UIManager* ui = UIManager::instance.Get(); ui && ui->crashText) ui->crashText->text.clear();
    if (auto* controller = gameObject().GetComponent<PlaneController>()) controller->SetEnabled(false);
    gameObject().SetActive(false);
    if (destroyParticles) {
        const GameManager* gm = GameManager::instance.Get();
        // The burst appears at the active player's position, or at this object's own if there is
        // none.
        const Vec3 at = gm && gm->activePlayer ? gm->activePlayer->transform().position() : transform().position();
        GameObject& burst = destroyParticles->gameObject();
        burst.transform().SetPosition(at);
        burst.SetActive(true);
        destroyParticles->Play();
        // The game over is called after 0.5 s, so the burst outlasts that call by 1.5 s.
        engine().Destroy(burst, kEffectSeconds);
    }
    Invoke("CrashGameOver", kGameOverDelay);
}

void CollisionTrigger::CrashGameOver() {
    if (GameManager* gm = GameManager::instance.Get()) gm->GameOver(0);
}

}  // namespace sky
