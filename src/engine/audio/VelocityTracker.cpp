/*
 * Turns successive positions into a smoothed velocity, each call differencing against the position
 * the last one left.
 */
#include "engine/audio/VelocityTracker.h"

#include <cmath>

namespace sky {

Vec3 VelocityTracker::Feed(Vec3 position, float seconds) {
    if (!primed_ || seconds <= 0.0f) {
        if (!primed_) velocity_ = Vec3(0.0f);
        primed_ = true;
        last_ = position;
        return velocity_;
    }
    const Vec3 raw = (position - last_) / seconds;
    last_ = position;
    if (glm::length(raw) > kTeleportSpeed) {
        velocity_ = Vec3(0.0f);
        return velocity_;
    }
    // The share closed depends on elapsed time: 0.12 s closes about 63% of the gap.
    const float k = 1.0f - std::exp(-seconds / kSmoothing);
    velocity_ += (raw - velocity_) * k;
    return velocity_;
}

}  // namespace sky
