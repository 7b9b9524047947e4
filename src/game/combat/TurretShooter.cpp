/*
 * Splits the work between a slow range check and a firing loop that share inRadius.
 * MeasureDistance renews a lost player and sets the flag; Update reads it each frame and either
 * drives the carrier on or stops it and fires.
 */
#include "game/combat/TurretShooter.h"

#include "game/level/GameManager.h"

namespace sky {

namespace {

Ref<GameObject> ActiveAircraft() {
    const GameManager* gm = GameManager::instance.Get();
    return gm ? gm->activePlayer : Ref<GameObject>();
}

}  // namespace

void TurretShooter::Reflect(ClassBuilder<TurretShooter>& c) {
    c.Field("launchers", &TurretShooter::launchers);
    c.Field("spline", &TurretShooter::spline);
    c.Field("player", &TurretShooter::player);
    c.Field("dist", &TurretShooter::dist);
    c.Field("inRadius", &TurretShooter::inRadius);
    c.Field("aimLaunchers", &TurretShooter::aimLaunchers);
    c.Action("MeasureDistance", &TurretShooter::MeasureDistance);
}

void TurretShooter::Start() {
    // With no active aircraft, a player set by hand is kept.
    if (Ref<GameObject> aircraft = ActiveAircraft()) player = aircraft;
    InvokeRepeating("MeasureDistance", 0.1f, 1.0f);
}

void TurretShooter::MeasureDistance() {
    // The aircraft taken at start may be gone (a crash, a change of plane).
    if (!player) player = ActiveAircraft();
    if (!player) {
        inRadius = false;
        return;
    }
    dist = glm::length(player->transform().position() - transform().position());
    inRadius = dist <= kRadius;
}

void TurretShooter::Update() {
    if (!inRadius) {
        if (spline) spline->SetSpeed(kPatrolSpeed);
        return;
    }
    for (const Ref<Launcher>& launcher : launchers) {
        if (!launcher) continue;
        // Stops the carrier only beside an existing launcher; without one its speed is left alone.
        if (spline) spline->SetSpeed(0.0f);
        // The player can vanish between two range checks while inRadius is still true.
        if (aimLaunchers && player) launcher->transform().LookAt(player->transform().position());
        launcher->Fire();
    }
}

}  // namespace sky
