#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace sky {

class RacePlayer;

// The player's car on the raycast vehicle: four wheels on springs carry the
// chassis, the engine holds the race's cruise speed by itself (rising as the race
// goes on), the brake slows it while held. The body model leans by the player's
// tilt and the wheel models follow the wheels.
class RaceCar : public Component {
    SKY_COMPONENT(RaceCar)
public:
    static void Reflect(ClassBuilder<RaceCar>& c);

    Ref<Rigidbody> chassis;
    Ref<RacePlayer> player;
    Ref<GameObject> bodyModel;            // leans by the tilt
    std::vector<Ref<GameObject>> wheels;  // front left, front right, rear left, rear right
    float engineForce = 1800.0f;          // N per wheel, at most
    float brakeForce = 900.0f;            // N per wheel
    float speedGain = 400.0f;             // N per wheel for each m/s below the cruise speed
    bool braking = false;                 // held by the brake controls
    bool engineOn = true;                 // off before the start and after the end
    float targetKmh = 0.0f;               // the cruise speed now

    void SetBraking(bool held) { braking = held; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool EnsureVehicle();

    VehicleId vehicle_;
    BodyId builtOn_;
};

}  // namespace sky
