/*
 * Handles what the aircraft hits and the effects shown on it. A "Destroy" contact runs the crash:
 * the aircraft is switched off, the reason and the effect appear, and a delayed call ends the
 * level. An "OpDestroy" contact instead fails the open-world missions at once and leaves the
 * aircraft active. The stunt methods work as a pair on the number held by the GameManager, and the
 * alarm methods on a timer. Delayed calls go by method name, matching the actions registered in
 * Reflect.
 */
#include "game/flight/DestroyPlane.h"

#include "engine/physics/Collision.h"
#include "game/flight/PlaneController.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"

namespace sky {

namespace {

// The arcade controller is switched off so it cannot steer the wreck.
void DisableArcadeController(const GameObject& aircraft) {
    if (auto* controller = aircraft.GetComponent<PlaneController>()) controller->SetEnabled(false);
}

void HideIfShown(const Ref<GameObject>& object) {
    if (object && object->activeInHierarchy()) object->SetActive(false);
}

}  // namespace

void DestroyPlane::Reflect(ClassBuilder<DestroyPlane>& c) {
    c.Field("once", &DestroyPlane::once);
    c.Field("UI", &DestroyPlane::UI);
    c.Field("Anim", &DestroyPlane::Anim);
    c.Field("alarm_", &DestroyPlane::alarm_);
    c.Field("exp_", &DestroyPlane::exp_);
    c.Field("Nos2", &DestroyPlane::Nos2);
    c.Field("Nos3", &DestroyPlane::Nos3);
    c.Field("Nos4", &DestroyPlane::Nos4);
    c.Field("Nos5", &DestroyPlane::Nos5);
    c.Action("DoStunt", &DestroyPlane::DoStunt);
    c.Action("ResetStunt", &DestroyPlane::ResetStunt);
    c.Action("AnimOn", &DestroyPlane::AnimOn);
    c.Action("AnimOff", &DestroyPlane::AnimOff);
    c.Action("CrashGameOver", &DestroyPlane::CrashGameOver);
    c.Action("FailMissions", &DestroyPlane::FailMissions);
}

void DestroyPlane::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const GameObject& other = *collision.gameObject;
    if (other.CompareTag("Destroy") && once) Crash(other);
    if (other.CompareTag("OpDestroy")) FailMissions();
}

void DestroyPlane::Crash(const GameObject& other) {
    // Cleared first, so a second contact with a "Destroy" object cannot start another crash and
    // queue a second game over.
    once = false;
    DisableArcadeController(gameObject());
    gameObject().SetActive(false);
    // The crash object's name is the crash reason.
    if (UIManager* ui = UI ? UI.Get() : UIManager::instance.Get()) ui->CrashInstructions(other.name());
    // Calling an empty function would throw, so an aircraft without a crash effect goes straight
    // to the delayed game over.
    if (explosion) {
        GameObject& effect = explosion(engine());
        const GameManager* gm = GameManager::instance.Get();
        const Transform& at = gm && gm->activePlayer ? gm->activePlayer->transform() : transform();
        effect.transform().SetPositionAndRotation(at.position(), at.rotation());
        exp_ = effect;
        engine().Destroy(effect, kEffectSeconds);
    }
    // The game over comes 1 s after the crash and the effect is cleared after 2 s, so the effect
    // outlasts this call by about a second.
    Invoke("CrashGameOver", kGameOverDelay);
}

void DestroyPlane::CrashGameOver() {
    if (GameManager* gm = GameManager::instance.Get()) gm->GameOver(0);
}

void DestroyPlane::FailMissions() {
    GameManager* gm = GameManager::instance.Get();
    if (gm) {
        // The failed mission's countdown ends with it: left ticking, it would run on
        // beside the next mission's and end that one early.
        gm->StopMissionCountdown();
        SetActive(gm->LosePanel, true);
        // Covers at most the first three missions: with four in the list, indices 0 to 2 are
        // switched off and index 3 is left alone.
        for (std::size_t i = 0; i < 3 && i < gm->OpenWorldMission.size(); ++i) {
            SetActive(gm->OpenWorldMission[i], false);
        }
    }
    if (UIManager* ui = UIManager::instance.Get()) {
        HideIfShown(ui->OPMissionObjectivePanel);
        for (std::size_t i = 0; i < 3 && i < ui->OPMissionObjectives.size(); ++i)
            HideIfShown(ui->OPMissionObjectives[i]);
    }
}

void DestroyPlane::OnDisable() {
    // CrashGameOver is not cancelled here, since the crash itself switches the aircraft off and
    // the level must still end.
    CancelInvoke("AnimOn");
    CancelInvoke("AnimOff");
    if (Anim) Anim->SetEnabled(false);
}

int DestroyPlane::StuntNo() const {
    const GameManager* gm = GameManager::instance.Get();
    // No case in either switch matches -1, so without a GameManager no stunt is shown or hidden.
    return gm ? gm->StuntNo : -1;
}

void DestroyPlane::DoStunt() {
    switch (StuntNo()) {
        case 0:
            if (Anim) Anim->SetTrigger("360Z");
            SetActive(Nos5, true);
            break;
        case 1:
            if (Anim) Anim->SetTrigger("360X");
            break;
        case 2:
            SetActive(Nos2, true);
            break;
        case 3:
            SetActive(Nos3, true);
            break;
        case 4:
            SetActive(Nos4, true);
            break;
        default:
            break;
    }
}

// Reads the stunt number afresh, so it has to run before that number changes: if stunt 2 was shown
// and the number is now 3, Nos3 is hidden and Nos2 stays on. Both triggers are cleared whatever
// the number.
void DestroyPlane::ResetStunt() {
    if (Anim) {
        Anim->ResetTrigger("360Z");
        Anim->ResetTrigger("360X");
    }
    switch (StuntNo()) {
        case 0:
            SetActive(Nos5, false);
            break;
        case 2:
            SetActive(Nos2, false);
            break;
        case 3:
            SetActive(Nos3, false);
            break;
        case 4:
            SetActive(Nos4, false);
            break;
        default:
            break;
    }
}

void DestroyPlane::AnimOn() {
    if (Anim) Anim->SetEnabled(true);
    if (alarm_) {
        alarm_->volume = 0.5f;
        alarm_->Play();
    }
    Invoke("AnimOff", kAlarmSeconds);
}

void DestroyPlane::AnimOff() {
    if (Anim) Anim->SetEnabled(false);
    if (alarm_) alarm_->Stop();
}

}  // namespace sky
