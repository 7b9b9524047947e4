#pragma once

#include "engine/core/Engine.h"

namespace sky {

class FlightModel;
class PlaneController;

// An input source that flies the level controller's active aircraft towards the
// current objective. It only moves the stick's axes and the throttle slider, as a
// player would, so every rule of the controllers and the level still applies.
class Autopilot : public Component {
    SKY_COMPONENT(Autopilot)
public:
    static void Reflect(ClassBuilder<Autopilot>& c);

    static inline Ref<Autopilot> instance;

    bool engaged = false;
    float cruiseHeight = 40.0f;  // climbs here first when the objective is far and low
    float maxBankDegrees = 55.0f;

    // What it steered at last frame: -1..1 each.
    float horizontal = 0.0f;
    float vertical = 0.0f;
    Ref<GameObject> target;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The point it flies to: the current objective, else the nearest live
    // checkpoint, finish or ring. Empty when there is none.
    static GameObject* FindTarget(Engine& engine, const Vec3& from);
    // Stick for the aerodynamic controller: bank into the heading error (degrees,
    // positive to the right) and pitch the flight path towards the wanted climb.
    static Vec2 SteerFlightModel(const FlightModel& model, float headingError, float wantedClimb, float currentClimb,
                                 float maxBankDegrees);
    // Stick deflections for the arcade controller: the heading error (degrees, positive
    // to the right) and the wanted and current climb angles (degrees, nose up positive).
    static Vec2 SteerArcade(float headingError, float wantedClimb, float currentClimb);
    // Where to fly for a goal: a point on the goal's axis short of it while the
    // aircraft is still far off that axis, so it passes through a ring head on.
    static Vec3 ApproachPoint(const Vec3& position, const Vec3& goal, const Vec3& goalForward, float lead);

private:
    void Release();
    void SetThrottle(GameObject& aircraft);
};

// The automation hook: switches the autopilot on or off for the running level;
// false when there is no aircraft to fly.
bool SwitchAutopilot(Engine& engine, bool on);

}  // namespace sky
