#pragma once

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/StandardClips.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AircraftHits.h"
#include "game/combat/EnemyFireGrounded.h"
#include "support/TestWorld.h"

namespace sky::test {

// Runs a step inside the next frame's Update, where the game's hits land
// (destruction outside a frame would take effect at once).
class DuringFrame : public Component {
    SKY_COMPONENT(DuringFrame)
public:
    static void Reflect(ClassBuilder<DuringFrame>&) {}
    std::function<void()> step;
    void Update() override {
        if (!step) return;
        auto run = std::move(step);
        step = nullptr;
        run();
    }
};

// An aircraft stand-in (a still box with AircraftHits) and builders that count what
// they spawn, for the enemies and the player's gun.
class CombatWorld : public TestWorld {
public:
    GameObject& aircraft;
    int bullets = 0;
    int blasts = 0;
    int wrecks = 0;

    CombatWorld() : aircraft(Create("Aircraft")) {
        clips::RegisterStandardClips(engine.audio());
        aircraft.SetTag("Player");
        aircraft.SetLayer(8);
        auto& body = aircraft.AddComponent<Rigidbody>();
        body.isKinematic = true;
        aircraft.AddComponent<BoxCollider>().size = Vec3(8.0f, 3.0f, 8.0f);
        aircraft.AddComponent<AircraftHits>();
    }

    ObjectBuilder Counting(int& counter, const std::string& name) {
        int* count = &counter;
        return [count, name](Engine& e) -> GameObject& {
            ++*count;
            return e.CreateObject(name);
        };
    }

    // A truck on a 2-point path at `at`, with `muzzles` guns, aimed at the aircraft.
    EnemyFireGrounded& MakeEnemy(Vec3 at, int muzzles = 1) {
        GameObject& truck = Create("Truck");
        truck.SetTag("Enemy");
        truck.SetLayer(10);
        truck.transform().SetPosition(at);
        truck.AddComponent<BoxCollider>().size = Vec3(3.0f);
        auto& path = truck.AddComponent<PathMover>();
        path.waypoints = {at, at + Vec3(0, 0, 500)};
        auto& enemy = truck.AddComponent<EnemyFireGrounded>();
        enemy.spline = path;
        enemy.target = aircraft;
        enemy.bullet = [this](Engine& e) -> GameObject& {
            ++bullets;
            return BuildTracerRound(e, kWhite, 1.0f);
        };
        enemy.bulletMask = kDefaultRaycastLayers & ~(1u << 10);
        enemy.bulletHit = AircraftHits::OnEnemyRound;
        enemy.blast = Counting(blasts, "Blast");
        enemy.destroyedEnemy = Counting(wrecks, "Wreck");
        auto& sound = truck.AddComponent<AudioSource>();
        sound.playOnAwake = false;
        enemy.fireAudioSource = sound;
        enemy.fireClip = std::string(clips::kGunshot);
        for (int i = 0; i < muzzles; ++i) {
            GameObject& muzzle = Create("Muzzle", &truck.transform());
            muzzle.transform().SetLocalPosition({static_cast<float>(i) - 0.5f, 2.0f, 0.0f});
            enemy.bulletSpawnLocation.push_back(muzzle);
        }
        return enemy;
    }

    // Runs `step` inside the next frame.
    void InFrame(std::function<void()> step) {
        Create("DuringFrame").AddComponent<DuringFrame>().step = std::move(step);
        Frames(1);
    }

    std::size_t ShotSounds() { return engine.audio().nullBackend()->CallsOf(AudioCallKind::OneShot).size(); }
    AircraftHits& hits() { return *aircraft.GetComponent<AircraftHits>(); }
};

}  // namespace sky::test
