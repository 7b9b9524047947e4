/*
 * Fires rounds from a set of muzzles and keeps the pace and the ammunition. Fire asks Ready, sets
 * the time of the next shot and calls FireFrom for the live muzzles, which spawns a round and
 * takes it from the load. An emptied magazine sets reloading_, which blocks Ready until Reload
 * clears it.
 */
#include "kits/weapons/Launcher.h"

#include <cassert>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace sky {

void Launcher::Reflect(ClassBuilder<Launcher>& c) {
    c.Field("muzzles", &Launcher::muzzles);
    c.Field("fireInterval", &Launcher::fireInterval);
    c.Field("muzzleSpeed", &Launcher::muzzleSpeed);
    c.Field("spread", &Launcher::spread);
    c.Field("damage", &Launcher::damage);
    c.Field("range", &Launcher::range);
    c.Field("magazine", &Launcher::magazine);
    c.Field("rounds", &Launcher::rounds);
    c.Field("reloadSeconds", &Launcher::reloadSeconds);
    c.Field("carrier", &Launcher::carrier);
    c.Field("fireSound", &Launcher::fireSound);
    c.Field("fireClip", &Launcher::fireClip);
    c.Field("shots", &Launcher::shots);
    c.Action("Fire", &Launcher::FireAction);
    c.Action("Reload", &Launcher::Reload);
}

void Launcher::Awake() {
    // A load already set above 0 is kept, so a gun can start partly filled.
    if (magazine > 0 && rounds <= 0) rounds = magazine;
}

bool Launcher::Ready() const {
    if (!projectile || reloading_) return false;
    if (magazine > 0 && rounds <= 0) return false;
    return engine().time().time() >= nextShot_;
}

int Launcher::Fire() {
    if (!Ready()) return 0;
    // Counted from now and not from when the shot was due, so a late call earns no extra shots.
    nextShot_ = engine().time().time() + static_cast<double>(fireInterval);
    int fired = 0;
    bool anyMuzzle = false;
    for (const Ref<GameObject>& muzzle : muzzles) {
        if (!muzzle || !muzzle->activeInHierarchy()) continue;
        anyMuzzle = true;
        // One volley can empty the load: with two muzzles and one round left, the second stays
        // silent.
        if (magazine > 0 && rounds <= 0) break;
        fired += FireFrom(muzzle->transform());
    }
    // A list whose muzzles are all hidden fires nothing; the launcher's own object stands in only
    // for an empty list.
    if (!anyMuzzle && muzzles.empty()) fired += FireFrom(transform());
    if (magazine > 0 && rounds <= 0 && !reloading_) {
        reloading_ = true;
        Invoke("Reload", reloadSeconds);
    }
    return fired;
}

void Launcher::FireAction() { Fire(); }

void Launcher::Reload() {
    reloading_ = false;
    if (magazine > 0) rounds = magazine;
}

int Launcher::FireFrom(const Transform& muzzle) {
    assert(projectile && "Ready() lets no shot out without a projectile");
    Quat aim = muzzle.rotation();
    if (spread > 0.0f) {
        // A random turn inside the cone: pitch and yaw each up to `spread`.
        Random& random = engine().random();
        // Multiplied on the right, so the turn is about the muzzle's own axes.
        aim = aim * EulerToQuat({random.Range(-spread, spread), random.Range(-spread, spread), 0.0f});
    }
    Vec3 velocity = aim * kForward * muzzleSpeed;
    if (carrier) {
        if (const Rigidbody* body = Physics::NearestRigidbody(*carrier)) velocity += body->velocity();
    }
    Projectile& round = SpawnProjectile(engine(), projectile, muzzle.position(), aim, velocity);
    round.damage = damage;
    round.layerMask = layerMask;
    round.onHit = onHit;
    round.shooter = gameObject();
    // The carrier's speed is not counted: 3000 / 1000 gives 3 s, and a carrier flying forward at
    // 200 carries the round 3600 m. At zero muzzle speed the round keeps its own life, which
    // avoids a division by zero.
    round.lifeSeconds = muzzleSpeed > 0.0f ? range / muzzleSpeed : round.lifeSeconds;
    if (magazine > 0) --rounds;
    ++shots;
    if (fireSound && !fireClip.empty()) fireSound->PlayOneShot(fireClip);
    return 1;
}

}  // namespace sky
