#include "engine/base/Random.h"

namespace sky {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<std::int64_t> dist(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<int>(dist(gen_));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Draw on a closed grid so that max itself is reachable.
    constexpr std::uint64_t kSteps = 1ULL << 24;
    std::uniform_int_distribution<std::uint64_t> dist(0, kSteps);
    const double t = static_cast<double>(dist(gen_)) / static_cast<double>(kSteps);
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace sky
