#include "game/flight/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "game/flight/FlightModel.h"
#include "game/flight/FlightModelInput.h"
#include "game/flight/PlaneController.h"
#include "game/level/GameManager.h"

namespace sky {

namespace {

// Throttle and take-off.
constexpr float kCruiseThrottle = 0.7f;      // the aerodynamic throttle held in cruise
constexpr float kApproachThrottle = 0.4f;    // the arcade slider on the final approach
constexpr float kApproachSpeed = 45.0f;      // m/s, the aerodynamic planes' final approach
constexpr float kRotateSpeed = 40.0f;        // m/s before an aerodynamic plane leaves the runway
constexpr float kOnTheGround = 6.0f;         // metres
constexpr float kClimbOutDistance = 150.0f;  // metres: a goal further off waits until the climb-out is done

// Lining up on a goal and turning.
constexpr float kApproachLead = 70.0f;       // metres, the arcade planes' shortest lead
constexpr float kApproachLeadAero = 200.0f;  // metres, the aerodynamic planes' shortest lead
constexpr float kTurnMargin = 1.15f;         // the turning circle is taken this much wider
constexpr float kSlowestTurn = 25.0f;        // degrees a second, before any turn is seen
constexpr float kLowFlight = 60.0f;          // metres: lower, banks stay shallow
constexpr float kSinking = 6.0f;             // degrees under the wanted climb: banks stay shallow
constexpr float kShallowBank = 30.0f;        // degrees
constexpr float kSteepestClimb = 35.0f;      // degrees

// Landing on a parking spot.
constexpr float kLandingGoalHeight = 15.0f;  // goals lower than this are landed on
constexpr float kFinalApproach = 900.0f;     // metres out, the final approach begins
constexpr float kPatternHeight = 60.0f;      // metres over the spot until lined up with its strip
constexpr float kFinalWidth = 25.0f;         // metres either side of the strip's line at the spot
constexpr float kFinalCone = 12.0f;          // degrees the lined-up corridor widens outwards
constexpr float kFinalHeading = 30.0f;       // degrees off the strip's heading, inbound
constexpr float kGlideSlope = 6.0f;          // degrees
constexpr float kGlideLook = 120.0f;         // metres ahead on the glide path
constexpr float kOverTheSpot = 4.0f;         // metres over the spot at its edge

// Keeping clear of crash objects.
constexpr float kLookAhead = 4.0f;          // seconds of flight checked along the wanted way
constexpr float kTurnLook = 2.5f;           // seconds checked of the turn under way
constexpr float kShortestLook = 40.0f;      // metres
constexpr float kLongestLook = 500.0f;      // metres
constexpr float kClearance = 20.0f;         // metres beyond the wing tips
constexpr float kVerticalClearance = 5.0f;  // metres above and below the hull
constexpr float kObstacleRefresh = 0.25f;   // seconds between gatherings of the crash objects around
constexpr float kObstacleMargin = 150.0f;   // metres it may fly before they are gathered again

constexpr const char* kTargetTags[] = {"Checkpoint", "FinishPoint", "Rings"};

bool IsTargetTag(const GameObject& object) {
    for (const char* tag : kTargetTags) {
        if (object.CompareTag(tag)) return true;
    }
    return false;
}

// A live tagged target under root (root included), nearest to from.
GameObject* NearestTagged(GameObject& root, const Vec3& from, float& best) {
    if (!root.activeInHierarchy()) return nullptr;
    GameObject* found = nullptr;
    if (IsTargetTag(root)) {
        const float d = glm::length(root.transform().position() - from);
        if (d < best) {
            best = d;
            found = &root;
        }
    }
    for (Transform* child : root.transform().children()) {
        if (GameObject* g = NearestTagged(child->gameObject(), from, best)) found = g;
    }
    return found;
}

bool Collectable(const GameObject& object) {
    if (!object.activeInHierarchy() || object.tag().rfind("OpenWorldobjects", 0) != 0) return false;
    const Collider* collider = object.GetComponent<Collider>();
    return collider && collider->enabled();
}

// A running open-world mission leads: the first of its balloons or donuts still to
// collect (they stand in the order they are met), then its finish.
GameObject* MissionTarget(const GameManager& gm) {
    static constexpr const char* kFinish[] = {"Mission1", "Mission2", "Mission3"};
    for (std::size_t i = 0; i < std::size(kFinish) && i < gm.OpenWorldMission.size(); ++i) {
        GameObject* mission = gm.OpenWorldMission[i].Get();
        if (!mission || !mission->activeInHierarchy()) continue;
        GameObject* finish = nullptr;
        for (Transform* child : mission->transform().children()) {
            GameObject& object = child->gameObject();
            if (Collectable(object)) return &object;
            if (object.activeInHierarchy() && object.CompareTag(kFinish[i])) finish = &object;
        }
        if (finish) return finish;
    }
    return nullptr;
}

}  // namespace

void Autopilot::Reflect(ClassBuilder<Autopilot>& c) {
    c.Field("engaged", &Autopilot::engaged);
    c.Field("cruiseHeight", &Autopilot::cruiseHeight);
    c.Field("horizontal", &Autopilot::horizontal);
    c.Field("vertical", &Autopilot::vertical);
    c.Field("target", &Autopilot::target);
    c.Field("destination", &Autopilot::destination);
    c.Action("FlyTo", &Autopilot::FlyTo);
}

void Autopilot::FlyTo(const std::string& path) {
    destination = engine().Find(path);
    if (!destination) engine().log().Error("Autopilot.FlyTo: '" + path + "' is no live object");
}

void Autopilot::Awake() { instance = this; }

void Autopilot::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

GameObject* Autopilot::FindTarget(Engine& engine, const Vec3& from) {
    GameManager* gm = GameManager::instance.Get();
    float best = INFINITY;
    if (gm) {
        if (GameObject* mission = MissionTarget(*gm)) return mission;
    }
    const Autopilot* self = instance.Get();
    if (self && self->destination && self->destination->activeInHierarchy()) return self->destination.Get();
    if (gm && gm->ActiveObj && gm->ActiveObj->activeInHierarchy()) {
        if (GameObject* inside = NearestTagged(*gm->ActiveObj, from, best)) return inside;
        return gm->ActiveObj.Get();
    }
    GameObject* found = nullptr;
    for (GameObject* root : engine.Roots()) {
        if (GameObject* g = NearestTagged(*root, from, best)) found = g;
    }
    return found;
}

Vec2 Autopilot::SteerFlightModel(const FlightModel& model, float headingError, float wantedClimb, float currentClimb,
                                 float maxBankDegrees) {
    // The model's own levelling shows which way each input moves its angles: a
    // positive roll input raises RollAngle (right wing down), a positive pitch input
    // raises PitchAngle (nose down). Steer each angle towards the wanted one.
    const float maxBank = glm::radians(maxBankDegrees);
    const float wantedRoll = std::clamp(glm::radians(headingError) * 1.2f, -maxBank, maxBank);
    const float roll = std::clamp((wantedRoll - model.RollAngle) * 3.0f, -1.0f, 1.0f);
    // Hold a nose attitude near the wanted climb rather than chase the path, which
    // lags the nose and would pull it into a stall.
    const float attitude = std::clamp(wantedClimb + 0.5f * (wantedClimb - currentClimb), -15.0f, 15.0f);
    const float wantedPitch = -glm::radians(attitude);
    const float pitch = std::clamp((wantedPitch - model.PitchAngle) * 3.0f, -1.0f, 1.0f);
    if (model.ForwardSpeed < kRotateSpeed && model.Altitude < kOnTheGround) {
        return {0.0f, 0.0f};  // still rolling for take-off: straight down the runway
    }
    return {roll, pitch};
}

Vec2 Autopilot::SteerArcade(float headingError, float wantedClimb, float currentClimb) {
    // The arcade stick acts only past 0.8, turns a fixed angle per step, and a
    // centred stick levels the nose: so push fully or let go.
    constexpr float kDeadband = 2.0f;
    const float h = headingError > kDeadband ? 1.0f : headingError < -kDeadband ? -1.0f : 0.0f;
    const float error = wantedClimb - currentClimb;
    float v = 0.0f;
    if (error > kDeadband) {
        v = -1.0f;  // stick back, nose up
    } else if (error < -kDeadband && currentClimb <= kDeadband) {
        v = 1.0f;  // below level only the stick brings the nose down; above it levelling does
    }
    return {h, v};
}

Vec3 Autopilot::ApproachPoint(const Vec3& position, const Vec3& goal, const Vec3& goalAxis, float lead) {
    Vec3 axis = goalAxis;
    axis.y = 0.0f;
    if (glm::dot(axis, axis) <= 1e-6f) return goal;
    axis = glm::normalize(axis);
    Vec3 offset = position - goal;
    offset.y = 0.0f;
    // Come in from the side the aircraft is on: a ring can be flown either way.
    float along = glm::dot(offset, axis);
    if (along < 0.0f) {
        axis = -axis;
        along = -along;
    }
    Vec3 point = goal + axis * std::max(along - lead, 0.0f);
    point.y = goal.y;
    return point;
}

float Autopilot::GlidePathClimb(float height, float goalHeight, float distance) {
    // Chase a point a little ahead on the slope down to just above the spot;
    // never climb to meet the slope from below.
    const float slope = std::tan(glm::radians(kGlideSlope));
    const float ahead = std::max(distance - kGlideLook, 0.0f);
    const float wanted = std::min(goalHeight + kOverTheSpot + ahead * slope, height);
    return glm::degrees(std::atan2(wanted - height, std::min(distance, kGlideLook)));
}

bool Autopilot::OnFinal(const Vec3& position, float yaw, const Vec3& spot, const Vec3& spotForward) {
    Vec3 axis{spotForward.x, 0.0f, spotForward.z};
    if (glm::dot(axis, axis) <= 1e-6f) return false;
    axis = glm::normalize(axis);
    Vec3 offset = position - spot;
    offset.y = 0.0f;
    // The strip lies on either side of the spot as far as the approach goes.
    float along = glm::dot(offset, axis);
    if (along < 0.0f) {
        axis = -axis;
        along = -along;
    }
    const float sideways = glm::length(offset - along * axis);
    if (along > kFinalApproach || sideways > kFinalWidth + along * std::tan(glm::radians(kFinalCone))) return false;
    // Heading in towards the spot, not away from it.
    const float inbound = glm::degrees(std::atan2(-axis.x, -axis.z));
    return std::fabs(WrapAngle180(yaw - inbound)) < kFinalHeading;
}

bool Autopilot::InsideTurn(float distance, float bearingDegrees, float turnRadius) {
    // The turn's centre stands turnRadius to the side of the goal's bearing.
    const float bearing = glm::radians(std::fabs(bearingDegrees));
    const float ahead = distance * std::cos(bearing);
    const float aside = distance * std::sin(bearing) - turnRadius;
    return ahead * ahead + aside * aside < turnRadius * turnRadius;
}

bool Autopilot::WayIsClear(const Vec3& position, const Vec3& direction, float reach, Vec2 halfSize) const {
    // Each crash object grown by the aircraft's half size, against the line the
    // aircraft's centre sweeps: the box it sweeps meets the object exactly then.
    for (const Obstacle& o : obstacles_) {
        if (SegmentMeets(o, position, direction, reach, halfSize)) return false;
    }
    return true;
}

bool Autopilot::SegmentMeets(const Obstacle& o, const Vec3& from, const Vec3& direction, float reach, Vec2 halfSize) {
    if (o.sphere) {
        const Vec3 f = o.center - from;
        const float t = std::clamp(glm::dot(f, direction), 0.0f, reach);
        const float r = o.radius + halfSize.x;
        const Vec3 nearest = from + direction * t - o.center;
        return glm::dot(nearest, nearest) < r * r;
    }
    const Quat toLocal = glm::inverse(o.rotation);
    const Vec3 origin = toLocal * (from - o.center);
    const Vec3 d = toLocal * direction;
    const Vec3 half = o.halfExtents + Vec3(halfSize.x, halfSize.y, halfSize.x);
    float enter = 0.0f;
    float leave = reach;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-6f) {
            if (std::fabs(origin[i]) > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - origin[i]) / d[i];
        float t1 = (half[i] - origin[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

void Autopilot::GatherObstacles(const GameObject& aircraft, const Vec3& position, float radius) {
    obstacles_.clear();
    // The aircraft's own layer is left out so its hull is never an obstacle.
    const std::uint32_t layerMask = kDefaultRaycastLayers & ~(1u << aircraft.layer());
    for (Collider* collider : engine().physics().OverlapSphere(position, radius, layerMask)) {
        const GameObject& object = collider->gameObject();
        if (!object.CompareTag("Destroy") && !object.CompareTag("OpDestroy")) continue;
        const Transform& t = object.transform();
        Obstacle o;
        o.center = t.TransformPoint(collider->center);
        o.rotation = t.rotation();
        const Vec3 scale = glm::abs(t.lossyScale());
        if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            o.halfExtents = 0.5f * box->size * scale;
        } else if (auto* ball = dynamic_cast<SphereCollider*>(collider)) {
            o.sphere = true;
            o.radius = ball->radius * std::max({scale.x, scale.y, scale.z});
        } else {
            continue;
        }
        obstacles_.push_back(o);
    }
}

float Autopilot::TurnRate(GameObject& aircraft, float yaw, float speed) {
    if (auto* arcade = aircraft.GetComponent<PlaneController>()) {
        // A fixed turn a step while the stick is over, none the moment it is let go.
        const float rate = arcade->rotationSpeedH / engine().time().fixedDeltaTime();
        yawRate_ = std::fabs(horizontal) > 0.8f ? std::copysign(rate, horizontal) : 0.0f;
        return rate;
    }
    // The aerodynamic turn depends on speed and bank: learn it from the flying
    // (not on the runway, where the path's direction means little).
    const float dt = engine().time().deltaTime();
    if (firstLook_) {
        firstLook_ = false;
    } else if (dt > 0.0f && speed > kRotateSpeed) {
        yawRate_ = WrapAngle180(yaw - lastYaw_) / dt;
        fastestTurn_ = std::max(fastestTurn_, std::fabs(yawRate_));
    }
    lastYaw_ = yaw;
    return fastestTurn_;
}

void Autopilot::TakeOver(GameObject& aircraft) {
    // What was learned or gathered flying another aircraft (or another level) goes.
    flown_ = aircraft;
    firstLook_ = true;
    // The hull turns with the aircraft: keep its half diagonal clear, and more.
    halfSize_ = Vec2(kClearance, kVerticalClearance);
    if (auto* hull = aircraft.GetComponentInChildren<BoxCollider>()) {
        halfSize_ += Vec2(0.5f * std::hypot(hull->size.x, hull->size.z), 0.5f * hull->size.y);
    }
    fastestTurn_ = kSlowestTurn;
    yawRate_ = 0.0f;
    obstacles_.clear();
    obstaclesAge_ = INFINITY;
    repositionFor_ = nullptr;
}

void Autopilot::Disengage() {
    engaged = false;
    Release();
}

void Autopilot::Release() {
    Input& input = engine().input();
    if (braking_) input.SetButton("Fire1", false);
    braking_ = false;
    input.SetAxis("Horizontal", 0.0f);
    input.SetAxis("Vertical", 0.0f);
    horizontal = 0.0f;
    vertical = 0.0f;
}

void Autopilot::SetThrottle(GameObject& aircraft, bool slow) {
    Slider* slider = nullptr;
    if (auto* input = aircraft.GetComponent<FlightModelInput>()) slider = input->planeSlider.Get();
    GameManager* gm = GameManager::instance.Get();
    // The open world's planes have a throttle of their own on their controls.
    if (!slider && gm && gm->throttel && gm->throttel->gameObject().activeInHierarchy()) slider = gm->throttel.Get();
    if (!slider && gm) slider = gm->slider.Get();
    // An aerodynamic aircraft keeps its cruise setting; coming in to land the air
    // brakes take the speed off.
    const FlightModel* model = aircraft.GetComponent<FlightModel>();
    float wanted = slow ? kApproachThrottle : 1.0f;
    if (model) {
        wanted = kCruiseThrottle;
        braking_ = slow && model->ForwardSpeed > kApproachSpeed;
        engine().input().SetButton("Fire1", braking_);
    }
    if (slider) {
        const float value = slider->minValue() + (slider->maxValue() - slider->minValue()) * wanted;
        if (slider->value() != value) slider->SetValue(value);
    } else if (gm) {
        gm->PlaneForward(wanted);
    }
}

Autopilot::Situation Autopilot::Observe(GameObject& aircraft) {
    Situation s;
    const Transform& t = aircraft.transform();
    s.position = t.position();
    s.model = aircraft.GetComponent<FlightModel>();
    // The aerodynamic path lags the nose, so it steers by the velocity; the arcade
    // nose turns the velocity after it, so that one steers by the nose.
    s.path = t.forward();
    if (auto* body = aircraft.GetComponent<Rigidbody>()) {
        s.velocity = body->velocity();
        s.speed = glm::length(s.velocity);
        if (s.model && s.speed > 5.0f) s.path = s.velocity;
    }
    s.yaw = glm::degrees(std::atan2(s.path.x, s.path.z));
    s.climb = s.model ? glm::degrees(std::atan2(s.path.y, std::hypot(s.path.x, s.path.z)))
                      : -PlaneController::ClampedAngle(t.eulerAngles().x);
    s.turnRadius = std::max(s.speed, 1.0f) / glm::radians(TurnRate(aircraft, s.yaw, s.speed));
    s.yawRate = yawRate_;
    return s;
}

Vec3 Autopilot::ChooseAim(const Situation& s, GameObject& goal, bool& aimHolds) {
    const Transform& g = goal.transform();
    const Vec3 goalPosition = g.position();
    // A ring is flown through along its axis (it stands on its side: its own up)
    // and a parking spot along its strip (its forward); a checkpoint's column can
    // be met from any side.
    Vec3 axis{0.0f};
    if (std::fabs(g.up().y) < std::fabs(g.forward().y)) {
        axis = g.up();
    } else if (goalPosition.y < kLandingGoalHeight) {
        axis = g.forward();
    }
    axis.y = 0.0f;
    axis = glm::dot(axis, axis) > 1e-6f ? glm::normalize(axis) : Vec3(0.0f);
    Vec3 offset = s.position - goalPosition;
    offset.y = 0.0f;
    const float along = std::fabs(glm::dot(offset, axis));
    const float sideways = glm::length(offset - glm::dot(offset, axis) * axis);
    const float distance = glm::length(offset);
    const float bearing = WrapAngle180(glm::degrees(std::atan2(-offset.x, -offset.z)) - s.yaw);

    // Too close and too far round to make the goal: fly out along its axis and
    // come back in line, rather than circle it.
    if (repositionFor_.Get() != &goal) repositionFor_ = nullptr;
    const bool badlyPlaced = distance < 2.0f * s.turnRadius && std::fabs(bearing) > 50.0f;
    if (!repositionFor_ && badlyPlaced && glm::dot(axis, axis) > 0.0f) {
        const float side = glm::dot(offset, axis) >= 0.0f ? 1.0f : -1.0f;
        repositionFor_ = goal;
        repositionPoint_ = goalPosition + axis * (side * 3.0f * s.turnRadius);
    }
    if (repositionFor_) {
        Vec3 toPoint = repositionPoint_ - s.position;
        toPoint.y = 0.0f;
        const bool lined = along > 2.0f * s.turnRadius && sideways < 0.6f * along && std::fabs(bearing) < 45.0f;
        if (glm::length(toPoint) < 1.2f * s.turnRadius || lined) {
            repositionFor_ = nullptr;
        } else {
            aimHolds = true;
            return repositionPoint_;
        }
    }
    aimHolds = false;
    // Chasing a point on the goal's axis further ahead than the turn is wide
    // closes on the axis without overshooting it.
    const float lead = std::max(s.model ? kApproachLeadAero : kApproachLead, 1.5f * s.turnRadius);
    return ApproachPoint(s.position, goalPosition, axis, lead);
}

std::optional<Vec2> Autopilot::AvoidObstacles(const GameObject& aircraft, const Situation& s, float heading,
                                              float climb, float reach) {
    // The crash objects within any way looked along, gathered a few times a second.
    const float dt = engine().time().deltaTime();
    obstaclesAge_ += dt;
    if (obstaclesAge_ >= kObstacleRefresh || glm::length(s.position - obstaclesAt_) > kObstacleMargin) {
        obstaclesAge_ = 0.0f;
        obstaclesAt_ = s.position;
        GatherObstacles(aircraft, s.position, std::max(kLongestLook, s.speed * kTurnLook) + 2.0f * kObstacleMargin);
    }
    const Vec2 halfSize = halfSize_;
    const auto clearFrom = [&](float baseHeading, float baseClimb, float distance) {
        return [&, baseHeading, baseClimb, distance](Vec2 change) {
            const float yaw = glm::radians(baseHeading + change.x);
            const float pitch = glm::radians(std::min(baseClimb + change.y, kSteepestClimb));
            const Vec3 direction{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
            return WayIsClear(s.position, direction, distance, halfSize);
        };
    };
    // A turn under way sweeps past what a straight look misses: where the turn
    // itself runs into something, find the way out from where it points now.
    std::optional<Vec2> free;
    if (!TurnIsClear(s, halfSize)) {
        const float travelYaw = glm::degrees(std::atan2(s.velocity.x, s.velocity.z));
        const float travelClimb = glm::degrees(std::atan2(s.velocity.y, std::hypot(s.velocity.x, s.velocity.z)));
        if ((free = FreeWay(clearFrom(travelYaw, travelClimb, s.speed * kTurnLook), avoidSide_))) {
            free->x = WrapAngle180(travelYaw + free->x - heading);
            free->y = travelClimb + free->y - climb;
        }
    } else {
        free = FreeWay(clearFrom(heading, climb, reach), avoidSide_);
    }
    // Keep to the side first chosen until the way is clear again.
    if (free && free->x != 0.0f) avoidSide_ = free->x > 0.0f ? 1.0f : -1.0f;
    return free;
}

bool Autopilot::TurnIsClear(const Situation& s, Vec2 halfSize) const {
    // Along the velocity, which lags the nose of an arcade plane that has just turned.
    if (s.speed < 1.0f) return true;
    const Vec3 travel = s.velocity / s.speed;
    if (std::fabs(s.yawRate) < 2.0f) return WayIsClear(s.position, travel, s.speed * kTurnLook, halfSize);
    constexpr int kSteps = 8;
    const float dt = kTurnLook / kSteps;
    const float travelYaw = glm::degrees(std::atan2(travel.x, travel.z));
    const float horizontalSpeed = std::hypot(s.velocity.x, s.velocity.z);
    Vec3 from = s.position;
    for (int i = 1; i <= kSteps; ++i) {
        const float yaw = glm::radians(travelYaw + s.yawRate * dt * static_cast<float>(i));
        const Vec3 to =
            from + Vec3(std::sin(yaw) * horizontalSpeed, s.velocity.y, std::cos(yaw) * horizontalSpeed) * dt;
        const Vec3 step = to - from;
        if (!WayIsClear(from, glm::normalize(step), glm::length(step), halfSize)) return false;
        from = to;
    }
    return true;
}

void Autopilot::Update() {
    if (!engaged) return;
    GameManager* gm = GameManager::instance.Get();
    GameObject* aircraft = gm ? gm->activePlayer.Get() : nullptr;
    if (!aircraft || !aircraft->activeInHierarchy()) {
        Release();
        return;
    }
    if (flown_.Get() != aircraft) TakeOver(*aircraft);
    const Situation s = Observe(*aircraft);
    GameObject* goal = FindTarget(engine(), s.position);
    target = goal;
    if (!goal) {
        SetThrottle(*aircraft, false);
        Release();
        return;
    }
    const Vec3 goalPosition = goal->transform().position();
    const Vec3 toGoal = goalPosition - s.position;
    const float goalDistance = std::hypot(toGoal.x, toGoal.z);
    // A goal on the ground is a parking spot at the end of a strip: fly the pattern
    // height until lined up with the strip, then come down the glide path slowly.
    const bool landing = goalPosition.y < kLandingGoalHeight;
    const bool onFinal = landing && OnFinal(s.position, s.yaw, goalPosition, goal->transform().forward());
    SetThrottle(*aircraft, onFinal);

    bool aimHolds = false;
    Vec3 aim = ChooseAim(s, *goal, aimHolds);
    // Off the runway first: a steady climb to a safe height before turning.
    const Transform& t = aircraft->transform();
    if (s.position.y < cruiseHeight * 0.5f && !landing && glm::length(toGoal) > kClimbOutDistance) {
        aim = s.position + t.forward() * 100.0f;
        aim.y = std::max(aim.y, s.position.y) + 30.0f;
        aimHolds = true;
    }
    const Vec3 delta = aim - s.position;
    if (glm::dot(delta, delta) <= 0.0f) return;
    float headingError = WrapAngle180(glm::degrees(std::atan2(delta.x, delta.z)) - s.yaw);
    float wantedClimb = std::clamp(glm::degrees(std::atan2(delta.y, std::hypot(delta.x, delta.z))), -35.0f, 35.0f);
    if (onFinal) {
        wantedClimb = GlidePathClimb(s.position.y, goalPosition.y, goalDistance);
    } else if (landing) {
        const float pattern = goalPosition.y + kPatternHeight - s.position.y;
        wantedClimb = std::clamp(glm::degrees(std::atan2(pattern, kGlideLook)), -10.0f, 20.0f);
    }

    // A point inside the turning circle is never reached by turning: fly on first.
    // The approach point moves with the aircraft, so that test is made on the goal.
    const Vec3 fixedPoint = aimHolds ? aim : goalPosition;
    const Vec3 toFixed = fixedPoint - s.position;
    const float fixedBearing = WrapAngle180(glm::degrees(std::atan2(toFixed.x, toFixed.z)) - s.yaw);
    if (InsideTurn(std::hypot(toFixed.x, toFixed.z), fixedBearing, kTurnMargin * s.turnRadius)) headingError = 0.0f;

    // Round whatever stands between the aircraft and its goal.
    const float reach = std::clamp(std::min(s.speed * kLookAhead, glm::length(delta)), kShortestLook, kLongestLook);
    if (const auto free = AvoidObstacles(*aircraft, s, s.yaw + headingError, wantedClimb, reach)) {
        headingError = WrapAngle180(headingError + free->x);
        wantedClimb = std::min(wantedClimb + free->y, kSteepestClimb);
    } else {
        wantedClimb = kSteepestClimb;  // walled in: over the top
    }

    // A steep bank costs lift: near the ground or sinking below the wanted path,
    // turn shallower so the height holds.
    float bank = maxBankDegrees;
    if (s.position.y < kLowFlight || s.climb < wantedClimb - kSinking) bank = kShallowBank;
    const Vec2 stick =
        s.model ? SteerFlightModel(*s.model, headingError, std::clamp(wantedClimb, -20.0f, 20.0f), s.climb, bank)
                : SteerArcade(headingError, wantedClimb, s.climb);
    horizontal = stick.x;
    vertical = stick.y;
    Input& input = engine().input();
    input.SetAxis("Horizontal", horizontal);
    input.SetAxis("Vertical", vertical);
}

bool SwitchAutopilot(Engine& engine, bool on) {
    Autopilot* pilot = Autopilot::instance.Get();
    if (!on) {
        if (pilot) pilot->Disengage();
        return true;
    }
    GameManager* gm = GameManager::instance.Get();
    if (!gm || !gm->activePlayer) return false;
    if (!pilot) {
        GameObject& holder = engine.CreateObject("Autopilot");
        engine.DontDestroyOnLoad(holder);
        pilot = &holder.AddComponent<Autopilot>();
    }
    pilot->engaged = true;
    return true;
}

}  // namespace sky
