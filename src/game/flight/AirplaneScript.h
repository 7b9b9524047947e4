#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace sky {

class FlightModel;
struct Collision;

// The airspace guard on every player aircraft: side walls turn it back with an
// eased turn, the ceiling bounces it down, the ground's crash surface crashes it,
// and its sounds pause with the game.
class AirplaneScript : public Component {
    SKY_COMPONENT(AirplaneScript)
public:
    static void Reflect(ClassBuilder<AirplaneScript>& c);

    static constexpr float kExplosionSeconds = 2.0f;
    static constexpr int kResetPowerFactor = 4;
    // The crash reason of the ground's crash surface, which has no reason in its name.
    static constexpr const char* kGroundCrash = "Ground";

    int colliderMasks = -1;  // layer mask; every layer by default
    std::function<GameObject&(Engine&)> explosion;
    float timeToResetPlane = 1.0f;

    Ref<FlightModel> flightModel;
    std::vector<Ref<AudioSource>> audioSources;
    Ref<Collider> collider;  // the side-wall trigger to re-enable after a turn-back
    bool isPlaneResetting = false;

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    void ToggleGameState(bool state);

    // The yaw a side wall turns the aircraft to, from its current local yaw.
    static float LeftWallTargetYaw(float y);
    static float RightWallTargetYaw(float y);

private:
    bool Guarded(const GameObject& other) const;
    void SetResetting(bool resetting);
    void HoldFlightModel(bool hold);
    Routine ResetPlane(Vec3 angles, float target, float duration);
};

}  // namespace sky
