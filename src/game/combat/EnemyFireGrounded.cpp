/*
 * Switches a ground enemy between patrol and attack. Update refreshes the target each frame, tests
 * the range, sets the path mover's speed to match and calls Engage while the enemy lives. Engage
 * turns the body and, when the next shot is due, aims each muzzle and fires it through FireFrom.
 * Damage comes in separately, from OnPlayerRound to ReduceEnemyHealth, which sets the dead flag
 * that stops Engage.
 */
#include "game/combat/EnemyFireGrounded.h"

#include "game/level/GameManager.h"

namespace sky {

void EnemyFireGrounded::Reflect(ClassBuilder<EnemyFireGrounded>& c) {
    c.Field("fireAudioSource", &EnemyFireGrounded::fireAudioSource);
    c.Field("fireClip", &EnemyFireGrounded::fireClip);
    c.Field("spline", &EnemyFireGrounded::spline);
    c.Field("bulletSpawnLocation", &EnemyFireGrounded::bulletSpawnLocation);
    c.Field("fireRate", &EnemyFireGrounded::fireRate);
    c.Field("maxRange", &EnemyFireGrounded::maxRange);
    c.Field("enemyHealth", &EnemyFireGrounded::enemyHealth);
    c.Field("lockToY", &EnemyFireGrounded::lockToY);
    c.Field("dead", &EnemyFireGrounded::dead);
    c.Field("target", &EnemyFireGrounded::target);
    c.Field("isInRange", &EnemyFireGrounded::isInRange);
    c.Field("nextFireTime", &EnemyFireGrounded::nextFireTime);
    c.Action("ReduceEnemyHealth", &EnemyFireGrounded::ReduceEnemyHealth);
}

void EnemyFireGrounded::Start() {
    // A source set by hand wins over the object's own; with neither, FireFrom fires without sound.
    if (!fireAudioSource) {
        if (auto* own = gameObject().GetComponent<AudioSource>()) fireAudioSource = own;
    }
}

void EnemyFireGrounded::Update() {
    // The level controller's aircraft; with none (a test, a menu) the one set by hand.
    if (const GameManager* gm = GameManager::instance.Get()) target = gm->activePlayer;
    engine().log().Info(std::string(" <<<< isInRange   >>>>  ") + (isInRange ? "True" : "False"));
    // A game manager with no active aircraft empties the target as well, and the enemy then
    // patrols on.
    const bool found = static_cast<bool>(target);
    if (found) {
        const Vec3 offset = target->transform().position() - transform().position();
        // Compares squared lengths, which saves a square root: an offset of (300, 0, 400) gives
        // 250000, which is not below the default limit, so exactly 500 m is out of range.
        isInRange = glm::dot(offset, offset) < maxRange;
    } else {
        isInRange = false;
    }
    if (spline) spline->SetSpeed(isInRange ? 0.0f : kPatrolSpeed);
    if (isInRange && !dead) Engage();
}

// Needs a target and does not check for one: Update calls it only with isInRange set, and that
// takes a target.
void EnemyFireGrounded::Engage() {
    Transform& self = transform();
    const Vec3 aim = target->transform().position();
    self.LookAt(aim);
    // Keeps the heading and drops pitch and roll, so the body stays level under a high aircraft;
    // the muzzles below still aim at it directly.
    if (lockToY) self.SetEulerAngles({0.0f, self.eulerAngles().y, 0.0f});
    const double now = engine().time().time();
    if (now <= static_cast<double>(nextFireTime)) return;
    // Counts from the present and not from the missed due time, so a long pause brings no burst: a
    // shot at 12.3 with a fireRate of 1 sets the next to 13.3.
    nextFireTime = static_cast<float>(now);
    for (const Ref<GameObject>& muzzle : bulletSpawnLocation) {
        if (!muzzle) continue;
        muzzle->transform().LookAt(aim);
        FireFrom(*muzzle);
    }
    nextFireTime += fireRate;
}

void EnemyFireGrounded::FireFrom(GameObject& muzzle) {
    const Transform& at = muzzle.transform();
    if (bullet) {
        Projectile& round =
            SpawnProjectile(engine(), bullet, at.position(), at.rotation(), at.forward() * kBulletSpeed);
        round.shooter = gameObject();
        round.layerMask = bulletMask;
        if (bulletHit) round.onHit = bulletHit;
    }
    if (fireAudioSource && !fireClip.empty()) fireAudioSource->PlayOneShot(fireClip);
}

void EnemyFireGrounded::ReduceEnemyHealth(float damage) {
    enemyHealth -= damage;
    // Zero counts as spent, so 300 health lasts for three rounds of 100.
    if (enemyHealth > 0.0f) return;
    Transform& self = transform();
    if (blast) {
        SpawnTimed(engine(), blast, self.position() + Vec3(0.0f, kBlastHeight, 0.0f), Quat(1, 0, 0, 0), kEffectSeconds);
    }
    if (dead) return;
    // Set before the wreck is spawned, so another round that arrives before the object is gone
    // leaves no second wreck.
    dead = true;
    self.SetParent(nullptr);
    engine().Destroy(gameObject(), kEffectSeconds);
    if (destroyedEnemy) SpawnTimed(engine(), destroyedEnemy, self.position(), self.rotation(), 0.0f);
    engine().Destroy(gameObject());
}

void EnemyFireGrounded::OnPlayerRound(const ProjectileHit& hit) {
    if (!hit.target) return;
    // Climbs from the struck part and stops at the first object tagged "Enemy", whether or not
    // that object carries this component.
    for (Transform* t = &hit.target->transform(); t; t = t->parent()) {
        if (!t->gameObject().CompareTag("Enemy")) continue;
        if (auto* enemy = t->gameObject().GetComponent<EnemyFireGrounded>()) enemy->ReduceEnemyHealth(hit.damage);
        return;
    }
}

}  // namespace sky
