/*
 * Counts the enemy rounds that strike an aircraft and ends the level when the count reaches
 * maxHits. OnEnemyRound finds the component from the struck object and calls TakeHit, which
 * restarts the shake timer that LateUpdate runs down and passes the deciding hit to ShootDown.
 * From there a delayed ShotDownGameOver tells the game manager. OnEnable resets the count, the
 * shotDown flag and the shake together.
 */
#include "game/combat/AircraftHits.h"

#include <algorithm>

#include "game/level/GameManager.h"
#include "game/level/UIManager.h"

namespace sky {

void AircraftHits::Reflect(ClassBuilder<AircraftHits>& c) {
    c.Field("maxHits", &AircraftHits::maxHits);
    c.Field("hits", &AircraftHits::hits);
    c.Field("shotDown", &AircraftHits::shotDown);
    c.Field("shakeAmplitude", &AircraftHits::shakeAmplitude);
    c.Field("hitSound", &AircraftHits::hitSound);
    c.Field("hitClip", &AircraftHits::hitClip);
    c.Field("shakeCamera", &AircraftHits::shakeCamera);
    c.Field("hitText", &AircraftHits::hitText);
    c.Field("shotDownText", &AircraftHits::shotDownText);
    c.Action("TakeHit", &AircraftHits::TakeHit);
    c.Action("ShotDownGameOver", &AircraftHits::ShotDownGameOver);
}

void AircraftHits::OnEnable() {
    hits = 0;
    shotDown = false;
    shakeLeft_ = 0.0f;
    shakeOffset_ = Vec3(0.0f);
    SetActive(hitText, false);
}

void AircraftHits::TakeHit() {
    // Rounds that land after the deciding one are ignored, so the blast and the game-over call are
    // not started twice.
    if (shotDown || !IsLive()) return;
    ++hits;
    shakeLeft_ = kShakeSeconds;
    if (hitSound && !hitClip.empty()) hitSound->PlayOneShot(hitClip);
    ShowCount();
    engine().log().Info("Aircraft hit by enemy fire: " + std::to_string(hits) + " of " + std::to_string(maxHits));
    if (hits >= maxHits) ShootDown();
}

void AircraftHits::ShowCount() {
    if (!hitText) return;
    hitText->text = "HITS " + std::to_string(hits) + "/" + std::to_string(maxHits);
    hitText->gameObject().SetActive(true);
}

void AircraftHits::LateUpdate() {
    if (shakeLeft_ <= 0.0f) return;
    Ref<GameObject> camera = shakeCamera;
    if (!camera) {
        if (const UIManager* ui = UIManager::instance.Get()) camera = ui->mainCamera;
    }
    shakeLeft_ = std::max(0.0f, shakeLeft_ - engine().time().deltaTime());
    // Fades out as the jolt runs down; the follow camera's damping eats what is left.
    const float strength = shakeAmplitude * shakeLeft_ / kShakeSeconds;
    // With the default amplitude of 0.8 and 0.175 of the 0.35 seconds left, strength is 0.4, so
    // each of the two axes moves by at most 0.4 m.
    Random& random = engine().random();
    const Vec3 offset = strength * Vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0.0f);
    if (camera) {
        Transform& t = camera->transform();
        // Applies only the change since the previous frame, turned into the camera's own axes, so
        // successive offsets do not pile up on its position.
        t.SetPosition(t.position() + t.rotation() * (offset - shakeOffset_));
    }
    // At zero time left the strength is zero too, so the move above has taken back the previous
    // offset and the next shake starts from none.
    shakeOffset_ = shakeLeft_ > 0.0f ? offset : Vec3(0.0f);
}

void AircraftHits::ShootDown() {
    shotDown = true;
    if (const UIManager* ui = UIManager::instance.Get()) {
        // Set ahead of the delayed GameOver call, so the text is in place when the level ends.
        if (ui->crashText) ui->crashText->text = shotDownText;
    }
    if (explosion) {
        const Transform& at = transform();
        SpawnTimed(engine(), explosion, at.position(), at.rotation(), kEffectSeconds);
    }
    // Delayed calls run on while the aircraft is switched off.
    Invoke("ShotDownGameOver", kGameOverDelay);
    gameObject().SetActive(false);
}

void AircraftHits::ShotDownGameOver() {
    if (GameManager* gm = GameManager::instance.Get()) gm->GameOver(0);
}

void AircraftHits::OnEnemyRound(const ProjectileHit& hit) {
    if (!hit.target) return;
    if (auto* hits = hit.target->GetComponentInParent<AircraftHits>()) hits->TakeHit();
}

}  // namespace sky
