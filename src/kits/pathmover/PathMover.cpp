/*
 * Walks an object along a line of waypoints by spending a distance each frame. Start puts it on
 * the first point and spends startDistance, Update spends speed times frame time, and Advance does
 * the walking for both. They share next_, the index headed for, which Restart sets and Advance
 * moves on.
 */
#include "kits/pathmover/PathMover.h"

#include <algorithm>
#include <cmath>

namespace sky {

void PathMover::Reflect(ClassBuilder<PathMover>& c) {
    c.Field("speed", &PathMover::speed);
    c.Field("loop", &PathMover::loop);
    c.Field("faceTravel", &PathMover::faceTravel);
    c.Field("finished", &PathMover::finished);
    c.Field("startDistance", &PathMover::startDistance);
    c.Action("SetSpeed", &PathMover::SetSpeed);
}

void PathMover::SetSpeed(float metresPerSecond) { speed = std::max(0.0f, metresPerSecond); }

void PathMover::Restart(std::size_t index) {
    finished = false;
    if (waypoints.empty()) return;
    index = std::min(index, waypoints.size() - 1);
    transform().SetPosition(waypoints[index]);
    next_ = index + 1;
    // On the last point of an open path next_ stays there, so the next Advance finds nothing left
    // to travel and sets finished.
    if (next_ >= waypoints.size()) next_ = loop ? 0 : index;
}

void PathMover::Start() {
    if (waypoints.size() < 2) return;
    Restart(0);
    Advance(startDistance);
}

void PathMover::Update() {
    if (speed > 0.0f) Advance(speed * engine().time().deltaTime());
}

void PathMover::Advance(float distance) {
    if (waypoints.size() < 2 || finished || next_ >= waypoints.size()) return;
    Transform& t = transform();
    Vec3 at = t.position();
    // Each pass reaches a waypoint or spends the distance; a path of points that
    // coincide cannot spin here for ever.
    for (std::size_t passes = 0; distance > 0.0f && passes <= waypoints.size(); ++passes) {
        const Vec3 goal = waypoints[next_];
        const Vec3 toGoal = goal - at;
        const float left = glm::length(toGoal);
        // A straight climb or drop has no heading, so the present one is kept.
        if (faceTravel && left > 1e-4f && (std::fabs(toGoal.x) > 1e-4f || std::fabs(toGoal.z) > 1e-4f)) {
            // Yaw runs from +z towards +x: a goal due +x gives 90 degrees.
            const float yaw = glm::degrees(std::atan2(toGoal.x, toGoal.z));
            t.SetRotation(EulerToQuat({0.0f, yaw, 0.0f}));
        }
        if (left > distance) {
            at += toGoal / left * distance;
            break;
        }
        at = goal;
        // With 3 m to spend and 2 m to the goal, 1 m carries on into the next leg.
        distance -= left;
        if (next_ + 1 < waypoints.size()) {
            ++next_;
        } else if (loop) {
            next_ = 0;
        } else {
            finished = true;
            break;
        }
    }
    t.SetPosition(at);
}

}  // namespace sky
