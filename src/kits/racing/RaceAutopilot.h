#pragma once

#include "engine/core/Engine.h"

namespace sky {

class RacePlayer;
class RaceCar;
class TrafficSystem;

// A simple driver for demos and tests: keeps to a lane that is clear ahead, moves
// to the nearest clear one when a car comes up in its own, and brakes when none is
// clear. It steers only through the dashboard's own steering operations and the
// car's brake, as a player's buttons do.
class RaceAutopilot : public Component {
    SKY_COMPONENT(RaceAutopilot)
public:
    static void Reflect(ClassBuilder<RaceAutopilot>& c);

    Ref<RacePlayer> player;
    Ref<RaceCar> car;
    Ref<TrafficSystem> traffic;
    bool engaged = false;
    int targetLane = 1;
    float lookAhead = 3.2f;    // seconds of closing speed looked ahead
    float slideDecel = 12.0f;  // m/s² the tyres take out of a sideways slide

    void SetEngaged(bool on);

    void FixedUpdate() override;

private:
    // Seconds until the player reaches the nearest car in the lane (a large value when clear).
    float TimeToCar(int lane, float z, float speed) const;
    int ChooseLane(float z, float speed, int lane) const;
    // A lane the driver keeps to: not one of the oncoming ones.
    bool Allowed(int lane) const;
    // No car in the lane from just behind to just ahead of the player.
    bool BesideClear(int lane, float z) const;
    void Steer(float x, float vx);

    int steering_ = 0;  // -1 left, 0 none, 1 right: what the dashboard was told last
};

}  // namespace sky
