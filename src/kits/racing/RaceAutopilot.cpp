#include "kits/racing/RaceAutopilot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/physics/Rigidbody.h"
#include "kits/racing/RaceCar.h"
#include "kits/racing/RaceHooks.h"
#include "kits/racing/RacePlayer.h"
#include "kits/racing/RaceRules.h"
#include "kits/racing/TrafficSystem.h"

namespace sky {

namespace {
constexpr float kLaneClear = 1e6f;
int NearestLane(float x) {
    int best = 0;
    for (int lane = 1; lane < racing::kLanes; ++lane) {
        if (std::abs(racing::LaneCentre(lane) - x) < std::abs(racing::LaneCentre(best) - x)) best = lane;
    }
    return best;
}
}  // namespace

void RaceAutopilot::Reflect(ClassBuilder<RaceAutopilot>& c) {
    c.Field("engaged", &RaceAutopilot::engaged);
    c.Field("targetLane", &RaceAutopilot::targetLane);
    c.Action("SetEngaged", &RaceAutopilot::SetEngaged);
}

void RaceAutopilot::SetEngaged(bool on) {
    if (engaged && !on) {
        racing::CallDashboard(engine(), "NoInput");
        if (car) car->braking = false;
        steering_ = 0;
    }
    engaged = on;
}

float RaceAutopilot::TimeToCar(int lane, float z, float speed) const {
    if (!traffic) return kLaneClear;
    float best = kLaneClear;
    const auto& drivers = traffic->drivers();
    for (std::size_t i = 0; i < traffic->cars.size() && i < drivers.size(); ++i) {
        const GameObject* other = traffic->cars[i].Get();
        if (!other || !other->activeSelf() || drivers[i].lane != lane) continue;
        const float ahead = other->transform().position().z - z;
        if (ahead < -6.0f) continue;
        const float closing = std::max(1.0f, speed - drivers[i].speed);
        best = std::min(best, std::max(0.0f, ahead - 6.0f) / closing);
    }
    return best;
}

bool RaceAutopilot::BesideClear(int lane, float z) const {
    if (!traffic) return true;
    const auto& drivers = traffic->drivers();
    for (std::size_t i = 0; i < traffic->cars.size() && i < drivers.size(); ++i) {
        const GameObject* other = traffic->cars[i].Get();
        if (!other || !other->activeSelf() || drivers[i].lane != lane) continue;
        const float ahead = other->transform().position().z - z;
        if (ahead > -8.0f && ahead < 12.0f) return false;
    }
    return true;
}

// The own lane while it is clear for lookAhead, else the clear lane nearest to it
// (the one clear the longest when none is).
bool RaceAutopilot::Allowed(int lane) const {
    const racing::ModeRules& rules = racing::kModeRules[static_cast<std::size_t>(player->mode)];
    return racing::LaneDirection(rules, lane) > 0;
}

int RaceAutopilot::ChooseLane(float z, float speed, int lane) const {
    // Out of an oncoming lane first: braking there does not help.
    if (!Allowed(lane)) return lane + 1 < racing::kLanes ? lane + 1 : lane;
    if (TimeToCar(lane, z, speed) > lookAhead) return lane;
    int best = lane;
    float bestScore = -1.0f;
    for (int l = 0; l < racing::kLanes; ++l) {
        // Only a neighbour at a time, and only through a lane that is free beside the car.
        if (std::abs(l - lane) != 1 || !Allowed(l) || !BesideClear(l, z)) continue;
        const float t = TimeToCar(l, z, speed);
        if (t < 1.6f) continue;
        if (t > bestScore) {
            bestScore = t;
            best = l;
        }
    }
    return bestScore > TimeToCar(lane, z, speed) ? best : lane;
}

void RaceAutopilot::Steer(float x, float vx) {
    // Where the slide would come to rest if the steering were let go now.
    const float rest = x + vx * std::abs(vx) / (2.0f * slideDecel);
    const float error = racing::LaneCentre(targetLane) - rest;
    const int want = error > 0.3f ? 1 : (error < -0.3f ? -1 : 0);
    if (want == steering_) return;
    if (want < 0) {
        racing::CallDashboard(engine(), "LeftInput", true);
    } else if (want > 0) {
        racing::CallDashboard(engine(), "PositiveInput", true);
    } else {
        racing::CallDashboard(engine(), steering_ < 0 ? "LeftInput" : "PositiveInput", false);
        racing::CallDashboard(engine(), "NoInput");
    }
    steering_ = want;
}

void RaceAutopilot::FixedUpdate() {
    if (!engaged || !player || !player->body) return;
    const Vec3 p = player->transform().position();
    const Vec3 v = player->body->velocity();
    // Lanes are chosen at the speed the car wants, so a slow car ahead is passed
    // rather than followed.
    const float wanted = car ? std::max(v.z, car->targetKmh / racing::kKmh) : v.z;
    // A new lane is chosen only once the car has settled in the last one; on the
    // way, it turns back when the new lane closes up and the old one is better.
    const bool settled = std::abs(racing::LaneCentre(targetLane) - p.x) < 0.5f && std::abs(v.x) < 1.5f;
    if (settled) {
        targetLane = ChooseLane(p.z, wanted, targetLane);
    } else {
        const int from = NearestLane(p.x);
        if (from != targetLane && TimeToCar(targetLane, p.z, v.z) < 0.8f &&
            TimeToCar(from, p.z, v.z) > TimeToCar(targetLane, p.z, v.z)) {
            targetLane = from;
        }
    }
    // The lanes the car's width lies in.
    const int laneA = NearestLane(p.x - 0.9f);
    const int laneB = NearestLane(p.x + 0.9f);
    const float ahead = std::min(TimeToCar(laneA, p.z, v.z), TimeToCar(laneB, p.z, v.z));
    Steer(p.x, v.x);
    if (std::getenv("SKY_RACE_TRACE")) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "t=%.2f x=%.2f vx=%.2f z=%.1f vz=%.1f lanes=%d%d target=%d steer=%d ttc=%.2f/%.2f brake=%d",
                      engine().time().time(), p.x, v.x, p.z, v.z, laneA, laneB, targetLane, steering_, ahead,
                      TimeToCar(targetLane, p.z, v.z), car ? int(car->braking) : 0);
        engine().log().Info(line);
    }
    if (car) car->braking = ahead < 1.0f;
}

}  // namespace sky
