#pragma once

#include <functional>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "kits/racing/RaceRules.h"

namespace sky {

struct Collision;

// The racing kit's player: the car's race values (read by the dashboard), the tilt
// the dashboard writes (the car body leans by it), the traffic kills, and the
// announcement of a spawned player. The kit keeps the one current player.
class RacePlayer : public Component {
    SKY_COMPONENT(RacePlayer)
public:
    static void Reflect(ClassBuilder<RacePlayer>& c);

    // The player the kit steers; set when a player starts, cleared when it goes.
    static inline Ref<RacePlayer> Current;

    // Told to every subscriber when a player starts; a subscriber is dropped once
    // its component is gone, and by Unsubscribe.
    using Listener = std::function<void(RacePlayer&)>;
    static void Subscribe(Component& owner, Listener listener);
    static void Unsubscribe(const Component& owner);

    racing::RaceMode mode = racing::RaceMode::OneWay;
    Ref<Rigidbody> body;  // the car's rigid body

    // The race values, as the dashboard shows them.
    float currentScore = 0.0f;
    float currentSpeed = 0.0f;              // km/h
    float currentDistance = 0.0f;           // km
    float currentHighSpeed = 0.0f;          // points of the high-speed run going on
    float currentOppositeDirection = 0.0f;  // points of the oncoming-lane run going on
    float timeLeft = 0.0f;                  // time attack: seconds
    int combo = 0;                          // near misses in a row
    float bombHealth = 100.0f;              // 0..100
    bool bombTriggered = false;             // the bomb arms once the car first reaches its speed
    float tiltAngle = 0.0f;                 // degrees; the car body's roll
    int trafficKills = 0;
    bool crashed = false;
    bool running = false;  // values count only while the race runs

    // A traffic car passed close by: the combo grows and pays.
    void NearMiss();
    // Time attack: a checkpoint passed.
    void AddTime(float seconds);
    void AddScore(float points) { currentScore += points; }
    // The race is lost for the current mode's reason: crashed, out of time, the bomb.
    bool Finished() const;

    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    // A road barrier ("Barriers") asks the current dashboard to push the car back,
    // with 0 for the left barrier and 1 for the right.
    void OnTriggerEnter(Collider& other) override;
    int barrierContacts = 0;

private:
    void CountBonuses(float dt, const racing::ModeRules& rules);
    void CountBomb(float dt, const racing::ModeRules& rules);

    float comboTimer_ = 0.0f;
    float lastZ_ = 0.0f;
};

}  // namespace sky
