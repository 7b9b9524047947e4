#pragma once

#include "engine/base/Math.h"

namespace sky {

// The velocity of something heard, read off its positions frame by frame. Frames
// and physics steps do not line up, so raw differences jitter from frame to frame
// and a sound's pitch would wobble with them: the estimate follows the differences
// with a time constant of `kSmoothing`. A jump faster than anything in the game
// flies (a respawn, a camera cut) is a teleport and starts the estimate afresh.
class VelocityTracker {
public:
    static constexpr float kSmoothing = 0.12f;       // seconds
    static constexpr float kTeleportSpeed = 600.0f;  // metres a second

    // The estimate after moving to `position` in `seconds` (real time).
    Vec3 Feed(Vec3 position, float seconds);
    Vec3 velocity() const { return velocity_; }
    void Reset() {
        primed_ = false;
        velocity_ = Vec3(0.0f);
    }

private:
    bool primed_ = false;
    Vec3 last_{0.0f};
    Vec3 velocity_{0.0f};
};

}  // namespace sky
