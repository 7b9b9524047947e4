#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // Flown to before the level's objective while it is live (an open-world mission's
    // start ring, say); a running open-world mission comes first of all.
    Ref<GameObject> destination;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Lets go of the stick and the brakes and stops flying.
    void Disengage();
    // Sets destination to the live object at path ("Root/Child").
    void FlyTo(const std::string& path);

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
    // Where to fly for a goal: a point on the goal's axis, lead metres closer to the
    // goal than the aircraft is along it, so it closes on the axis and passes
    // through a ring head on; the goal itself once within lead of it.
    static Vec3 ApproachPoint(const Vec3& position, const Vec3& goal, const Vec3& goalForward, float lead);
    // The climb angle (degrees) that brings the aircraft down the glide path to a
    // spot on the ground goalHeight high and distance metres off.
    static float GlidePathClimb(float height, float goalHeight, float distance);
    // True when the aircraft at position, flying along yaw (degrees), is lined up
    // on the strip of the parking spot at spot (the strip runs along spotForward)
    // and within the final approach of it.
    static bool OnFinal(const Vec3& position, float yaw, const Vec3& spot, const Vec3& spotForward);
    // True when a point at distance and bearing (degrees, either side) lies inside
    // the circle the aircraft flies turning at full rate with that radius: it
    // cannot be reached by turning, only by flying on first.
    static bool InsideTurn(float distance, float bearingDegrees, float turnRadius);
    // The change of heading and climb (degrees) nearest the wanted way whose way
    // ahead is free of crash objects, as clear(change) tells; climbing a little
    // comes before turning far. preferSide (+1 or -1) breaks ties so the aircraft
    // keeps to one side of an obstacle. Empty when every way is blocked.
    template <class Clear>
    static std::optional<Vec2> FreeWay(Clear&& clear, float preferSide);
    // A crash object near the aircraft, as its collider stands.
    struct Obstacle {
        bool sphere = false;
        Vec3 center{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 halfExtents{0.0f};
        float radius = 0.0f;
    };
    // Whether the box of halfSize swept from `from` along direction for reach
    // metres meets the obstacle.
    static bool SegmentMeets(const Obstacle& o, const Vec3& from, const Vec3& direction, float reach, Vec2 halfSize);

private:
    // The aircraft as the autopilot reads it each frame.
    struct Situation {
        Vec3 position{0.0f};
        Vec3 path{0.0f, 0.0f, 1.0f};  // the way it is going
        float yaw = 0.0f;             // of the path, degrees
        float climb = 0.0f;           // degrees, nose up positive
        Vec3 velocity{0.0f};
        float speed = 0.0f;
        float turnRadius = 0.0f;       // of a full-rate turn at this speed
        float yawRate = 0.0f;          // degrees a second the path is turning
        FlightModel* model = nullptr;  // the aerodynamic controller, if it flies on one
    };
    Situation Observe(GameObject& aircraft);
    // The point to fly to this frame; aimHolds is set when it stays put while the
    // aircraft moves (not the approach point, which moves with it).
    Vec3 ChooseAim(const Situation& s, GameObject& goal, bool& aimHolds);
    // The change of heading and climb that keeps the way ahead clear; empty when
    // none does.
    std::optional<Vec2> AvoidObstacles(const GameObject& aircraft, const Situation& s, float heading, float climb,
                                       float reach);
    void Release();
    void SetThrottle(GameObject& aircraft, bool slow);
    // Whether the way from position along direction (unit length) is free of the
    // gathered crash objects for reach metres, for an aircraft of halfSize (to
    // each side, up and down).
    bool WayIsClear(const Vec3& position, const Vec3& direction, float reach, Vec2 halfSize) const;
    void GatherObstacles(const GameObject& aircraft, const Vec3& position, float radius);
    // Whether the next seconds of the way it is really moving (the turn under way,
    // or straight on along the velocity) stay clear of crash objects.
    bool TurnIsClear(const Situation& s, Vec2 halfSize) const;
    float TurnRate(GameObject& aircraft, float yaw, float speed);
    void TakeOver(GameObject& aircraft);

    bool braking_ = false;
    float avoidSide_ = 1.0f;
    float lastYaw_ = 0.0f;
    float yawRate_ = 0.0f;
    float fastestTurn_ = 0.0f;  // degrees a second, the most seen on this aircraft
    Ref<GameObject> flown_;     // the aircraft all of the above belongs to
    bool firstLook_ = true;
    Vec2 halfSize_{0.0f};  // how far it keeps from crash objects, to each side and up and down
    std::vector<Obstacle> obstacles_;
    float obstaclesAge_ = INFINITY;
    Vec3 obstaclesAt_{0.0f};
    Ref<GameObject> repositionFor_;  // the goal it is lining up on again
    Vec3 repositionPoint_{0.0f};
};

template <class Clear>
std::optional<Vec2> Autopilot::FreeWay(Clear&& clear, float preferSide) {
    // {heading either side, climb}, cheapest first.
    static constexpr Vec2 kWays[] = {{0, 0},   {15, 0}, {0, 15}, {30, 0},  {15, 15}, {0, 30}, {45, 0},
                                     {30, 15}, {60, 0}, {80, 0}, {100, 0}, {130, 0}, {160, 0}};
    for (const Vec2& way : kWays) {
        if (clear(Vec2(way.x * preferSide, way.y))) return Vec2(way.x * preferSide, way.y);
        if (way.x != 0.0f && clear(Vec2(-way.x * preferSide, way.y))) return Vec2(-way.x * preferSide, way.y);
    }
    return std::nullopt;
}

// The automation hook: switches the autopilot on or off for the running level;
// false when there is no aircraft to fly.
bool SwitchAutopilot(Engine& engine, bool on);

}  // namespace sky
