/*
 * Turns a projectile hit into lost health on the car it struck and, once the health is gone, pays
 * for the kill and swaps the car for a timed wreck. The static hit handler finds the car and hands
 * over to its checkHealth; OnEnable readies the car for its next use.
 */
#include "game/racing/TrafficCarScript.h"

#include <cmath>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/SavedProgress.h"
#include "game/racing/KillAudio.h"
#include "kits/racing/RacePlayer.h"
#include "kits/racing/ScorePopup.h"

namespace sky {

void TrafficCarScript::Reflect(ClassBuilder<TrafficCarScript>& c) {
    c.Field("health", &TrafficCarScript::health);
    c.Field("isDead", &TrafficCarScript::isDead);
    c.Action("checkHealth", &TrafficCarScript::checkHealth);
    c.Action("PlayVoiceOver", &TrafficCarScript::PlayVoiceOver);
}

void TrafficCarScript::OnEnable() {
    isDead = false;
    health = kHealth;
}

void TrafficCarScript::checkHealth() {
    // isDead keeps a further call from paying twice.
    if (health > 0 || isDead) return;
    isDead = true;
    Invoke("PlayVoiceOver", 1.0f);
    if (ScorePopup::Current) ScorePopup::Current->Show(kReward);
    AddCoins(engine().prefs(), kReward);
    const Vec3 at = transform().position();
    const Quat turn = transform().rotation();
    gameObject().SetActive(false);
    if (destroyedModel) SpawnTimed(engine(), destroyedModel, at, turn, kWreckSeconds);
    if (RacePlayer::Current) ++RacePlayer::Current->trafficKills;
}

void TrafficCarScript::PlayVoiceOver() {
    if (KillAudio::instance) KillAudio::instance->PlayVO();
}

void TrafficCarScript::OnProjectileHit(const ProjectileHit& hit) {
    if (!hit.target) return;
    TrafficCarScript* car = hit.target->GetComponentInParent<TrafficCarScript>();
    if (!car || !car->IsLive()) return;
    // Halves round away from zero: damage 12.5 takes 13, so health runs 40, 27, 14, 1 and the
    // fourth hit destroys.
    car->health -= static_cast<int>(std::lround(hit.damage));
    car->checkHealth();
}

}  // namespace sky
