#include "game/flight/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/flight/FlightModel.h"
#include "game/flight/FlightModelInput.h"
#include "game/flight/PlaneController.h"
#include "game/level/GameManager.h"

namespace sky {

namespace {

constexpr float kApproachLead = 70.0f;
constexpr float kApproachLeadAero = 200.0f;
constexpr float kCruiseThrottle = 0.7f;
constexpr float kRotateSpeed = 40.0f;
constexpr float kOnTheGround = 6.0f;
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

}  // namespace

void Autopilot::Reflect(ClassBuilder<Autopilot>& c) {
    c.Field("engaged", &Autopilot::engaged);
    c.Field("cruiseHeight", &Autopilot::cruiseHeight);
    c.Field("horizontal", &Autopilot::horizontal);
    c.Field("vertical", &Autopilot::vertical);
    c.Field("target", &Autopilot::target);
}

void Autopilot::Awake() { instance = this; }

void Autopilot::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

GameObject* Autopilot::FindTarget(Engine& engine, const Vec3& from) {
    GameManager* gm = GameManager::instance.Get();
    float best = INFINITY;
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
    // Come in from the side the aircraft is on, chasing a point on the goal's axis
    // a little ahead of the aircraft's place along it.
    float along = glm::dot(offset, axis);
    if (along < 0.0f) {
        axis = -axis;
        along = -along;
    }
    // Far off to the side, the point stays out on the axis, so the aircraft swings
    // wide and lines up instead of circling the goal.
    const float sideways = glm::length(offset - along * axis);
    Vec3 point = goal + axis * std::max(along - lead, std::min(3.0f * sideways, 2.0f * lead));
    point.y = goal.y;
    return point;
}

void Autopilot::Release() {
    Input& input = engine().input();
    input.SetAxis("Horizontal", 0.0f);
    input.SetAxis("Vertical", 0.0f);
    horizontal = 0.0f;
    vertical = 0.0f;
}

void Autopilot::SetThrottle(GameObject& aircraft) {
    Slider* slider = nullptr;
    if (auto* input = aircraft.GetComponent<FlightModelInput>()) slider = input->planeSlider.Get();
    GameManager* gm = GameManager::instance.Get();
    if (!slider && gm) slider = gm->slider.Get();
    // The aerodynamic slider sets how fast the throttle moves: open it up to the
    // cruise setting, then let go so the throttle holds there.
    const FlightModel* model = aircraft.GetComponent<FlightModel>();
    const float wanted = !model || model->Throttle < kCruiseThrottle ? 1.0f : 0.0f;
    if (slider) {
        const float value = slider->minValue() + (slider->maxValue() - slider->minValue()) * wanted;
        if (slider->value() != value) slider->SetValue(value);
    } else if (gm) {
        gm->PlaneForward(1.0f);
    }
}

void Autopilot::Update() {
    if (!engaged) return;
    GameManager* gm = GameManager::instance.Get();
    GameObject* aircraft = gm ? gm->activePlayer.Get() : nullptr;
    if (!aircraft || !aircraft->activeInHierarchy()) {
        Release();
        return;
    }
    SetThrottle(*aircraft);
    Transform& t = aircraft->transform();
    const Vec3 position = t.position();
    GameObject* goal = FindTarget(engine(), position);
    target = goal;
    if (!goal) {
        Release();
        return;
    }
    const Vec3 goalPosition = goal->transform().position();
    // A ring stands on its side: its axis is its own up; a checkpoint's is its forward.
    const Transform& g = goal->transform();
    const Vec3 axis = std::fabs(g.up().y) < std::fabs(g.forward().y) ? g.up() : g.forward();
    const bool aerodynamic = aircraft->GetComponent<FlightModel>() != nullptr;
    Vec3 aim = ApproachPoint(position, goalPosition, axis, aerodynamic ? kApproachLeadAero : kApproachLead);
    // Off the runway first: a steady climb to a safe height before turning.
    if (position.y < cruiseHeight * 0.5f && glm::length(aim - position) > 150.0f) {
        aim = position + t.forward() * 100.0f;
        aim.y = std::max(aim.y, position.y) + 30.0f;
    }
    const Vec3 delta = aim - position;
    if (glm::dot(delta, delta) <= 0.0f) return;
    // The path, not the nose, has to meet the goal: steer by the velocity once moving.
    Vec3 path = t.forward();
    if (auto* body = aircraft->GetComponent<Rigidbody>(); body && glm::length(body->velocity()) > 5.0f) {
        path = body->velocity();
    }
    const float yaw = glm::degrees(std::atan2(path.x, path.z));
    const float wantedYaw = glm::degrees(std::atan2(delta.x, delta.z));
    const float headingError = WrapAngle180(wantedYaw - yaw);
    const float wantedClimb =
        std::clamp(glm::degrees(std::atan2(delta.y, std::hypot(delta.x, delta.z))), -35.0f, 35.0f);
    Vec2 stick{0.0f};
    if (auto* model = aircraft->GetComponent<FlightModel>()) {
        const float pathClimb = glm::degrees(std::atan2(path.y, std::hypot(path.x, path.z)));
        stick =
            SteerFlightModel(*model, headingError, std::clamp(wantedClimb, -20.0f, 20.0f), pathClimb, maxBankDegrees);
    } else {
        const float currentClimb = -PlaneController::ClampedAngle(t.eulerAngles().x);
        stick = SteerArcade(headingError, wantedClimb, currentClimb);
    }
    horizontal = stick.x;
    vertical = stick.y;
    Input& input = engine().input();
    input.SetAxis("Horizontal", horizontal);
    input.SetAxis("Vertical", vertical);
}

bool SwitchAutopilot(Engine& engine, bool on) {
    Autopilot* pilot = Autopilot::instance.Get();
    if (!on) {
        if (pilot) {
            pilot->engaged = false;
            engine.input().SetAxis("Horizontal", 0.0f);
            engine.input().SetAxis("Vertical", 0.0f);
        }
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
