/*
 * Runs a fixed pool of traffic cars around the player. Start hides them all and fills the road
 * ahead; each fixed step then moves the active ones, switches off those out of range and refills
 * from the freed cars. Driver `i` holds the state of car `i`, so both lists must keep the same
 * length and order.
 */
#include "kits/racing/TrafficSystem.h"

#include <cassert>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "kits/racing/RacePlayer.h"
#include "kits/racing/RaceRules.h"

namespace sky {

void TrafficSystem::Reflect(ClassBuilder<TrafficSystem>& c) {
    c.Field("cars", &TrafficSystem::cars);
    c.Field("nextSpawnZ", &TrafficSystem::nextSpawnZ);
    c.Field("activeCars", &TrafficSystem::activeCars);
    c.Field("nearMisses", &TrafficSystem::nearMisses);
}

void TrafficSystem::Start() {
    drivers_.resize(cars.size());
    for (const Ref<GameObject>& car : cars) SetActive(car, false);
    const float z = player ? player->transform().position().z : 0.0f;
    nextSpawnZ = z + firstSpawn;
    Refill(z);
}

// Takes the first inactive car and returns false when there is none. Speed is signed: an oncoming
// car at 72 km/h gets -20 m/s and is turned to face the player.
bool TrafficSystem::Spawn(int lane, float z) {
    const racing::ModeRules& rules =
        racing::kModeRules[static_cast<std::size_t>(player ? player->mode : racing::RaceMode::OneWay)];
    for (std::size_t i = 0; i < cars.size(); ++i) {
        GameObject* car = cars[i].Get();
        if (!car || car->activeSelf()) continue;
        const int direction = racing::LaneDirection(rules, lane);
        const float kmh = direction > 0 ? engine().random().Range(45.0f, 70.0f) : engine().random().Range(55.0f, 80.0f);
        drivers_[i] = Driver{lane, static_cast<float>(direction) * kmh / racing::kKmh, false};
        car->transform().SetPositionAndRotation({racing::LaneCentre(lane), 0.0f, z},
                                                EulerToQuat({0.0f, direction > 0 ? 0.0f : 180.0f, 0.0f}));
        car->SetActive(true);
        return true;
    }
    return false;
}

// Cars go in one at a time along the road, each a random gap after the last, in a
// random lane, so there is always a way through somewhere.
void TrafficSystem::Refill(float playerZ) {
    const racing::ModeRules& rules =
        racing::kModeRules[static_cast<std::size_t>(player ? player->mode : racing::RaceMode::OneWay)];
    // If the pool ran dry for a while, the next spot may have fallen behind; this brings it back
    // to `firstSpawn` ahead.
    nextSpawnZ = std::max(nextSpawnZ, playerZ + firstSpawn);
    while (nextSpawnZ < playerZ + spawnAhead) {
        // With no free car the spot is kept and tried again on the next step.
        if (!Spawn(engine().random().Range(0, racing::kLanes), nextSpawnZ)) return;
        // A mean gap of 22 m gives 11 to 33 m.
        nextSpawnZ += rules.trafficGap * engine().random().Range(0.5f, 1.5f);
    }
}

void TrafficSystem::Drive(std::size_t i, float dt, float playerZ, float playerX) {
    assert(i < drivers_.size() && "one driver per pooled car");
    GameObject& car = *cars[i];
    Driver& d = drivers_[i];
    const Vec3 at = car.transform().position() + Vec3(0.0f, 0.0f, d.speed * dt);
    // The far limit lies 200 m beyond the spawn range, so new cars are not removed at once, while
    // those that outrun the player are.
    if (at.z < playerZ - despawnBehind || at.z > playerZ + spawnAhead + 200.0f) {
        car.SetActive(false);
        return;
    }
    if (Rigidbody* body = car.GetComponent<Rigidbody>()) {
        body->MovePosition(at);
    } else {
        car.transform().SetPosition(at);
    }
    // Each car is judged once per spawn, on the step it falls behind the player.
    if (!d.passed && at.z < playerZ) {
        d.passed = true;
        // Clear air between the sides: with a half width of 0.9, centres 3.5 m apart leave 1.7 m,
        // within the 1.8 limit. Zero or less means the cars overlap sideways, which earns nothing.
        const float gap = std::abs(at.x - playerX) - 2.0f * carHalfWidth;
        if (gap > 0.0f && gap <= racing::kNearMissGap && player->running) {
            ++nearMisses;
            player->NearMiss();
        }
    }
}

void TrafficSystem::FixedUpdate() {
    if (!player) return;
    if (drivers_.size() != cars.size()) drivers_.resize(cars.size());
    const float dt = engine().time().fixedDeltaTime();
    const Vec3 p = player->transform().position();
    activeCars = 0;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (!cars[i] || !cars[i]->activeSelf()) continue;
        Drive(i, dt, p.z, p.x);
        // Drive may have just switched the car off. Cars added by the refill below are counted
        // from the next step.
        if (cars[i]->activeSelf()) ++activeCars;
    }
    Refill(p.z);
}

}  // namespace sky
