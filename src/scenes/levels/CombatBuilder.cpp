/*
 * Builds both sides of the air-to-ground fight: the player's gun and hit feedback, and the truck
 * convoys and turrets that shoot back. GroundOf turns the scenery into a height function, which
 * BuildEnemies hands down so that waypoints and turrets rest on the terrain. Weapons are wired by
 * passing builder functions for rounds, impacts, wrecks and blasts, so those objects are made when
 * needed and not with the level. Layer masks decide what a round can strike, and hit callbacks
 * link each side's rounds to the other side's damage code.
 */
#include "scenes/levels/CombatBuilder.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/StandardClips.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "game/combat/AircraftGun.h"
#include "game/combat/AircraftHits.h"
#include "game/combat/EnemyFireGrounded.h"
#include "game/combat/TurretShooter.h"
#include "kits/pathmover/PathMover.h"
#include "kits/weapons/Launcher.h"

namespace sky::levels {

namespace {

constexpr Color kPlayerTracer = Color::Hex(0xFFE066FF);
constexpr Color kEnemyTracer = Color::Hex(0xFF4A3DFF);
constexpr Color kTruck = Color::Hex(0xC2A46EFF);  // desert tan: it stands out on grass and rock
constexpr Color kGunMetal = Color::Hex(0x2C3034FF);
constexpr Color kBurnt = Color::Hex(0x1E1C1AFF);
// Trucks and turrets are drawn (and hit) at twice a real one's size, so a player
// flying past at a few hundred metres can find them on a phone's screen.
constexpr float kEnemyScale = 2.0f;
constexpr float kTruckSpacing = 30.0f;  // metres between trucks of a convoy
constexpr float kPlayerFireInterval = 0.12f;
constexpr float kTurretSpread = 1.0f;
constexpr float kTurretRoundRange = 1200.0f;
constexpr float kEnemyRoundSeconds = 1.2f;  // 1200 m at 1000 m/s

// Rounds of the enemies pass through the enemies and hit everything else.
constexpr std::uint32_t kEnemyRoundMask = kDefaultRaycastLayers & ~(1u << kEnemyLayer);
// The player's rounds pass through the player's own aircraft.
constexpr std::uint32_t kPlayerRoundMask = kDefaultRaycastLayers & ~(1u << kAircraftLayer);

// The position is in the parent's local space, so under a truck or turret both offset and mesh
// grow by kEnemyScale: a body 3 wide shows as 6.
GameObject& Part(Engine& e, GameObject& parent, const char* name, Vec3 at, Mesh mesh, Color color) {
    GameObject& part = e.CreateObject(name, &parent.transform());
    part.transform().SetLocalPosition(at);
    auto& look = part.AddComponent<Renderer>();
    look.mesh = std::move(mesh);
    look.material.color = color;
    return part;
}

GameObject& BuildImpact(Engine& e) {
    GameObject& spark = e.CreateObject("Impact");
    auto& fx = spark.AddComponent<ParticleSystem>();
    fx.kind = "sparks";
    // One burst of 12 sparks and no loop, so an impact does not go on emitting.
    fx.loop = false;
    fx.duration = 0.3f;
    fx.burst = 12;
    return spark;
}

GameObject& BuildPlayerRound(Engine& e) {
    GameObject& round = BuildTracerRound(e, kPlayerTracer, 10.0f);
    // BuildTracerRound must attach a Projectile, since the pointer is used unchecked. The player's
    // mask and hit callback are set on the launcher in ArmAircraft, not here.
    round.GetComponent<Projectile>()->impact = BuildImpact;
    return round;
}

GameObject& BuildEnemyRound(Engine& e) {
    GameObject& round = BuildTracerRound(e, kEnemyTracer, 8.0f);
    auto* projectile = round.GetComponent<Projectile>();
    projectile->impact = BuildImpact;
    projectile->layerMask = kEnemyRoundMask;
    projectile->onHit = AircraftHits::OnEnemyRound;
    // Past every truck's range and no further: fewer rounds in the air to sweep.
    projectile->lifeSeconds = kEnemyRoundSeconds;
    return round;
}

// What is left of a truck: a burnt hull that smokes.
GameObject& BuildTruckWreck(Engine& e) {
    GameObject& wreck = e.CreateObject("TruckWreck");
    wreck.transform().SetLocalScale(Vec3(kEnemyScale));
    // The centre height is half the hull's 1.6, so the wreck's bottom lies at its origin, the same
    // ground-level origin the truck uses.
    Part(e, wreck, "Hull", {0, 0.8f, 0}, Mesh::Box({3.0f, 1.6f, 6.0f}), kBurnt);
    auto& smoke = wreck.AddComponent<ParticleSystem>();
    smoke.kind = "smoke";
    smoke.emissionRate = 12.0f;
    return wreck;
}

AudioSource& GunSound(GameObject& holder) {
    auto& sound = holder.AddComponent<AudioSource>();
    sound.clip = std::string(clips::kGunshot);
    sound.playOnAwake = false;
    sound.spatial = true;
    return sound;
}

std::vector<Ref<GameObject>> Muzzles(Engine& e, GameObject& gun, int count, float forward) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < count; ++i) {
        GameObject& muzzle = e.CreateObject("Muzzle" + std::to_string(i), &gun.transform());
        // Spreads the muzzles evenly over 0.8 units about the gun's centre line: three give -0.4,
        // 0 and 0.4, two give -0.4 and 0.4. A single muzzle takes the centre, which also avoids
        // dividing by count - 1 = 0.
        const float side = count > 1 ? (static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f) * 0.8f : 0.0f;
        muzzle.transform().SetLocalPosition({side, 0.0f, forward});
        out.push_back(muzzle);
    }
    return out;
}

// The loop driven clockwise seen from above, a waypoint every few metres so the
// trucks follow the ground's rises and dips.
std::vector<Vec3> Loop(const EnemyDef& def, const GroundHeight& ground) {
    constexpr float kStep = 10.0f;
    const float x = 0.5f * def.loop.x;
    const float z = 0.5f * def.loop.z;
    const Vec3 c = def.position;
    // Replaces the height outright: def.position.y is ignored, and without a ground function the
    // point lies at 0.
    auto on = [&](Vec3 p) { return Vec3(p.x, ground ? ground(p.x, p.z) : 0.0f, p.z); };
    // No extent means a standing enemy. The result always holds at least one point, which the
    // callers' use of front() relies on.
    if (x <= 0.0f && z <= 0.0f) return {on(c)};
    const Vec3 corners[] = {c + Vec3(-x, 0, -z), c + Vec3(-x, 0, z), c + Vec3(x, 0, z), c + Vec3(x, 0, -z)};
    std::vector<Vec3> out;
    for (int k = 0; k < 4; ++k) {
        const Vec3 a = corners[k];
        const Vec3 b = corners[(k + 1) % 4];
        // Rounding down stretches the spacing instead of leaving a short last step: a 25 m side
        // gets 2 steps of 12.5 m. The minimum of 1 keeps the corner of a side shorter than kStep
        // and prevents a division by zero below.
        const int steps = std::max(1, static_cast<int>(glm::length(b - a) / kStep));
        // Stops short of b because the next side starts there. A 100 by 60 loop gives 10 + 6 + 10
        // + 6 = 32 points, and the last side leads back to the first point.
        for (int s = 0; s < steps; ++s) out.push_back(on(a + (b - a) * (static_cast<float>(s) / steps)));
    }
    return out;
}

void BuildTruck(Engine& e, GameObject& level, const EnemyDef& def, const std::string& name, float along,
                const GroundHeight& ground) {
    GameObject& truck = e.CreateObject(name, &level.transform());
    truck.SetTag("Enemy");
    truck.SetLayer(kEnemyLayer);
    const std::vector<Vec3> loop = Loop(def, ground);
    truck.transform().SetPosition(loop.front());
    truck.transform().SetLocalScale(Vec3(kEnemyScale));
    Part(e, truck, "Body", {0, 1.3f, -0.6f}, Mesh::Box({3.0f, 2.2f, 4.6f}), kTruck);
    Part(e, truck, "Cab", {0, 1.1f, 2.4f}, Mesh::Box({2.8f, 1.8f, 1.6f}), Color::Hex(0x8A3B2EFF));
    auto& solid = truck.AddComponent<BoxCollider>();
    // Covers body and cab from the ground to 2.6, before the truck's scale. The gun's box starts
    // at 2.9 - 0.3 = 2.6, so the muzzles sit above the collider.
    solid.size = {3.2f, 2.6f, 6.6f};
    solid.center = {0, 1.3f, 0};
    GameObject& gun = Part(e, truck, "Gun", {0, 2.9f, -0.8f}, Mesh::Box({0.9f, 0.6f, 2.4f}), kGunMetal);
    auto& path = truck.AddComponent<PathMover>();
    path.waypoints = loop;
    path.speed = EnemyFireGrounded::kPatrolSpeed;
    // Trucks of a convoy share the same loop and differ only in this starting distance, which
    // keeps them in file.
    path.startDistance = along;
    auto& enemy = truck.AddComponent<EnemyFireGrounded>();
    enemy.spline = path;
    enemy.bullet = BuildEnemyRound;
    enemy.bulletSpawnLocation = Muzzles(e, gun, def.muzzles, 1.4f);
    enemy.destroyedEnemy = BuildTruckWreck;
    enemy.blast = BuildExplosion;
    enemy.fireRate = def.fireRate;
    // Stored squared: a range of 900 becomes 810000. Code that reads maxRange must not treat it as
    // metres.
    enemy.maxRange = def.range * def.range;
    enemy.enemyHealth = def.health;
    enemy.bulletMask = kEnemyRoundMask;
    enemy.bulletHit = AircraftHits::OnEnemyRound;
    enemy.fireAudioSource = GunSound(truck);
    enemy.fireClip = std::string(clips::kGunshot);
    // A convoy is heard before it is seen: a low motor from where each truck drives.
    GameObject& motor = e.CreateObject("Motor", &truck.transform());
    auto& rumble = motor.AddComponent<AudioSource>();
    rumble.clip = std::string(clips::kEngineHum);
    rumble.loop = true;
    rumble.spatial = true;
    rumble.volume = 0.6f;
    rumble.pitch = 0.7f;
}

// A turret stands at the first point of its loop and gets no PathMover. The Launcher sits on the
// gun, where the muzzles are, while the TurretShooter on the base holds a reference to it.
void BuildTurret(Engine& e, GameObject& level, const EnemyDef& def, const std::string& name,
                 const GroundHeight& ground) {
    GameObject& turret = e.CreateObject(name, &level.transform());
    turret.SetLayer(kEnemyLayer);
    turret.transform().SetPosition(Loop(def, ground).front());
    turret.transform().SetLocalScale(Vec3(kEnemyScale));
    Part(e, turret, "Base", {0, 1.5f, 0}, Mesh::Cylinder(2.2f, 3.0f), kGunMetal);
    auto& solid = turret.AddComponent<BoxCollider>();
    solid.size = {4.4f, 3.0f, 4.4f};
    solid.center = {0, 1.5f, 0};
    GameObject& gun = Part(e, turret, "Gun", {0, 3.6f, 0}, Mesh::Box({1.2f, 0.9f, 3.0f}), kTruck);
    auto& launcher = gun.AddComponent<Launcher>();
    // At least one muzzle, even if the definition gives none. They lie 1.8 forward, just beyond
    // the barrel's half length of 1.5.
    launcher.muzzles = Muzzles(e, gun, std::max(1, def.muzzles), 1.8f);
    launcher.projectile = BuildEnemyRound;
    launcher.onHit = AircraftHits::OnEnemyRound;
    launcher.layerMask = kEnemyRoundMask;
    launcher.fireInterval = def.fireRate;
    launcher.spread = kTurretSpread;
    launcher.range = kTurretRoundRange;
    launcher.fireSound = GunSound(gun);
    launcher.fireClip = std::string(clips::kGunshot);
    turret.AddComponent<TurretShooter>().launchers = {launcher};
}

}  // namespace

// Adds new children and components on each call, so call it once per aircraft.
void ArmAircraft(Engine& e, GameObject& plane, const AircraftDef& def, int gunIndex, const Ref<Text>& hitText) {
    // On top of the nose, so rounds laid on a truck clear the runway the aircraft stands on.
    GameObject& gun = e.CreateObject("GunLauncher", &plane.transform());
    gun.transform().SetLocalPosition({0.0f, 0.5f * def.hull.y, 0.0f});
    auto& launcher = gun.AddComponent<Launcher>();
    // Puts the muzzle 1.5 ahead of the hull's front: with the default hull of 10 by 3 by 10 the
    // gun sits 1.5 up and the muzzle 6.5 forward.
    launcher.muzzles = Muzzles(e, gun, 1, 0.5f * def.hull.z + 1.5f);
    launcher.projectile = BuildPlayerRound;
    launcher.onHit = EnemyFireGrounded::OnPlayerRound;
    launcher.layerMask = kPlayerRoundMask;
    launcher.fireInterval = kPlayerFireInterval;
    launcher.carrier = plane;
    launcher.fireSound = GunSound(gun);
    launcher.fireClip = std::string(clips::kGunshot);
    auto& shooter = plane.AddComponent<AircraftGun>();
    shooter.launcher = launcher;
    shooter.gunIndex = gunIndex;

    GameObject& holder = e.CreateObject("HitSound", &plane.transform());
    auto& sound = holder.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    auto& hits = plane.AddComponent<AircraftHits>();
    hits.hitSound = sound;
    hits.hitClip = std::string(clips::kBulletHit);
    hits.hitText = hitText;
    hits.explosion = BuildExplosion;
}

GroundHeight GroundOf(const std::vector<SceneryDef>& world) {
    std::vector<std::pair<Vec3, Mesh>> terrains;
    for (const SceneryDef& s : world) {
        if (s.mesh == "terrain") terrains.emplace_back(s.position, Mesh::Terrain(s.size, s.seed, 1.0f));
    }
    // Captures the terrain list by value, so the returned function stays valid after the world's
    // scenery list is gone.
    return [terrains](float x, float z) {
        float y = 0.0f;
        // Shifts the query into each terrain's own coordinates, so x = 130 over a terrain at 100
        // is sampled at 30. Where terrains overlap the highest wins, and starting from 0 means the
        // result never drops below 0.
        for (const auto& [at, mesh] : terrains) y = std::max(y, at.y + TerrainSurface(mesh, x - at.x, z - at.z));
        return y;
    };
}

void BuildEnemies(Engine& e, GameObject& level, const std::vector<EnemyDef>& enemies, const GroundHeight& ground) {
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const EnemyDef& def = enemies[i];
        // Off terrain an empty GroundHeight is passed, which Loop reads as height 0.
        const GroundHeight& under = def.onTerrain ? ground : GroundHeight();
        // The index counts through the whole list, whatever the kind, so names stay unique: entry
        // 2 with three trucks gives Convoy2, Convoy2_1 and Convoy2_2. Any kind other than "turret"
        // is built as a convoy.
        const std::string name = (def.kind == "turret" ? "Turret" : "Convoy") + std::to_string(i);
        if (def.kind == "turret") {
            BuildTurret(e, level, def, name, under);
            continue;
        }
        for (int k = 0; k < def.count; ++k) {
            // Three trucks start 0, 30 and 60 m along the loop. A count of zero builds none.
            BuildTruck(e, level, def, k == 0 ? name : name + "_" + std::to_string(k), kTruckSpacing * k, under);
        }
    }
}

}  // namespace sky::levels
