#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// Drives its object along `waypoints` (world positions) at `speed` metres per
// second of game time, turning it about the vertical axis to face the way it goes.
// SetSpeed(0) stops it where it stands and leaves its heading alone (so something
// else may turn it, a gunner to its target); a positive speed drives on from there.
// With `loop` the path closes from the last point back to the first; without it
// the mover halts at the last point (`finished`). Fewer than two points: it stays.
// It starts on the first point, `startDistance` metres along.
class PathMover : public Component {
    SKY_COMPONENT(PathMover)
public:
    static void Reflect(ClassBuilder<PathMover>& c);

    std::vector<Vec3> waypoints;
    float speed = 5.0f;
    bool loop = true;
    bool faceTravel = true;
    bool finished = false;
    // How far along the path it starts (trucks of one convoy share a path, spaced).
    float startDistance = 0.0f;

    void SetSpeed(float metresPerSecond);
    // Puts the object on waypoint `index` (clamped), heading for the next one.
    void Restart(std::size_t index = 0);
    std::size_t nextWaypoint() const { return next_; }

    void Start() override;
    void Update() override;

    // Moves along the path by `distance` metres, through as many waypoints as that
    // takes; Update calls it with speed x frame time.
    void Advance(float distance);

private:
    std::size_t next_ = 1;
};

}  // namespace sky
