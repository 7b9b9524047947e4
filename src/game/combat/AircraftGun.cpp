/*
 * Turns four stored power levels into a launcher's figures and lays its muzzles on a target before
 * each shot. OnEnable reads the levels through ApplyPowers; Update calls Aim and then Fire once
 * the launcher is ready, so the muzzles turn at the moment of a shot and not every frame. Aim
 * searches within the range that ApplyPowers set, so a range upgrade also lengthens the reach of
 * the aiming help.
 */
#include "game/combat/AircraftGun.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

namespace {

constexpr int kLevels = 5;

// One row per stored level; each power reads its own column. Level 0 is the gun
// as it comes: a round takes 100 off an enemy, three rounds stop a truck.
struct PowerRow {
    float spread;
    float damage;
    float range;
    int magazine;
};
// clang-format off
constexpr PowerRow kPowers[kLevels] = {
    {2.0f, 100.0f,  600.0f,  40},
    {1.6f, 125.0f,  750.0f,  55},
    {1.2f, 150.0f,  900.0f,  70},
    {0.8f, 175.0f, 1050.0f,  85},
    {0.4f, 200.0f, 1200.0f, 100},
};
// clang-format on

// The middle of what can be hit (a truck's origin sits on the ground, where the
// rounds would strike the runway first).
Vec3 AimPoint(const GameObject& enemy) {
    if (const auto* solid = enemy.GetComponent<Collider>()) return solid->worldCenter();
    return enemy.transform().position();
}

// A level outside the table takes the nearest row: -1 reads row 0 and 7 reads row 4.
const PowerRow& Row(int level) { return kPowers[std::clamp(level, 0, kLevels - 1)]; }

}  // namespace

// The levels are independent: 1, 0, 2 and 4 give spread 1.6, damage 100, range 900 and a magazine
// of 100.
GunStats GunStatsFor(int accuracyLevel, int damageLevel, int rangeLevel, int magazineLevel) {
    return GunStats{Row(accuracyLevel).spread, Row(damageLevel).damage, Row(rangeLevel).range,
                    Row(magazineLevel).magazine};
}

void AircraftGun::Reflect(ClassBuilder<AircraftGun>& c) {
    c.Field("launcher", &AircraftGun::launcher);
    c.Field("gunIndex", &AircraftGun::gunIndex);
    c.Field("assistCone", &AircraftGun::assistCone);
    c.Field("aimedAt", &AircraftGun::aimedAt);
    c.Action("ApplyPowers", &AircraftGun::ApplyPowers);
}

void AircraftGun::OnEnable() { ApplyPowers(); }

void AircraftGun::ApplyPowers() {
    if (!launcher) return;
    const PreferencesStore& prefs = engine().prefs();
    const GunStats stats =
        GunStatsFor(prefs.GetInt(keys::GunAcc(gunIndex)), prefs.GetInt(keys::GunDamage(gunIndex)),
                    prefs.GetInt(keys::GunRange(gunIndex)), prefs.GetInt(keys::GunMagzine(gunIndex)));
    launcher->spread = stats.spread;
    launcher->damage = stats.damage;
    launcher->range = stats.range;
    // Reloads only when the size changes, so applying the same levels again does not trigger a
    // reload.
    if (launcher->magazine != stats.magazine) {
        launcher->magazine = stats.magazine;
        launcher->Reload();
    }
}

void AircraftGun::Update() {
    if (!launcher || engine().time().timeScale() <= 0.0f) return;
    if (!engine().input().GetButton(kShootButton) || !launcher->Ready()) return;
    Aim();
    launcher->Fire();
}

void AircraftGun::Aim() {
    const Transform& nose = transform();
    const Vec3 from = nose.position();
    // The dot product of two unit vectors is the cosine of the angle between them, so a larger
    // value means closer to the nose; 12 degrees gives about 0.978.
    const float cosCone = std::cos(glm::radians(assistCone));
    GameObject* best = nullptr;
    Vec3 bestPoint{0.0f};
    // Starts at the gun's range and shrinks with each accepted enemy, so one comparison rejects
    // both those out of range and those farther than the best so far.
    float bestDistance = launcher->range;
    for (GameObject* enemy : engine().FindGameObjectsWithTag("Enemy")) {
        const Vec3 point = AimPoint(*enemy);
        const Vec3 to = point - from;
        const float distance = glm::length(to);
        // The small lower limit keeps the division by distance below away from zero.
        if (distance <= 1e-3f || distance >= bestDistance) continue;
        if (glm::dot(to / distance, nose.forward()) < cosCone) continue;
        best = enemy;
        bestPoint = point;
        bestDistance = distance;
    }
    aimedAt = best;
    for (const Ref<GameObject>& muzzle : launcher->muzzles) {
        if (!muzzle) continue;
        Transform& t = muzzle->transform();
        if (best) {
            // Aimed from each muzzle's own position, so muzzles set apart converge on one point.
            t.SetRotation(LookRotation(bestPoint - t.position(), nose.up()));
        } else {
            // Undoes the turn left by an earlier shot, so the muzzle follows its parent again.
            t.SetLocalRotation(Quat(1, 0, 0, 0));
        }
    }
}

}  // namespace sky
