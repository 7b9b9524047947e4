#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace sky {

class RacePlayer;

// The traffic: a pool of cars, each driving in its lane at its own speed; a free
// car (one hidden by the pool or by a shot) is sent in again ahead of the player,
// and a car the player has left behind returns to the pool. A car passed with
// little room to spare counts as a near miss.
class TrafficSystem : public Component {
    SKY_COMPONENT(TrafficSystem)
public:
    static void Reflect(ClassBuilder<TrafficSystem>& c);

    std::vector<Ref<GameObject>> cars;  // the pool; each carries a kinematic rigidbody
    Ref<RacePlayer> player;
    float spawnAhead = 420.0f;  // how far ahead cars appear
    float firstSpawn = 90.0f;   // the nearest a car is placed at the start
    float despawnBehind = 40.0f;
    float carHalfWidth = 0.9f;
    float nextSpawnZ = 0.0f;
    int activeCars = 0;
    int nearMisses = 0;

    // The lane a car drives in and its speed (m/s, negative towards the player).
    struct Driver {
        int lane = 0;
        float speed = 0.0f;
        bool passed = false;
    };
    const std::vector<Driver>& drivers() const { return drivers_; }
    // Sends a free car into `lane` at z; false when none is free.
    bool Spawn(int lane, float z);

    void Start() override;
    void FixedUpdate() override;

private:
    void Refill(float playerZ);
    void Drive(std::size_t i, float dt, float playerZ, float playerX);

    std::vector<Driver> drivers_;
};

}  // namespace sky
