#pragma once

#include <cstdint>
#include <random>

namespace sky {

// The one random generator of the game: seeded once, so a run can be replayed.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eedULL) : gen_(seed) {}
    void Seed(std::uint64_t seed) { gen_.seed(seed); }

    // [min, max): the upper bound is never returned; an empty range returns min.
    int Range(int min, int max);
    // [min, max]: both bounds can be returned.
    float Range(float min, float max);
    // [0, 1]
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace sky
