#include "game/flight/Noise.h"

#include <stb/stb_perlin.h>

#include <algorithm>

#include "engine/base/Random.h"

namespace sky {

Noise::Noise(Random& random, float speed) : speed(speed) {
    seed.x = random.Range(0.0f, 1.0f);
    seed.y = random.Range(0.0f, 1.0f);
}

float Noise::Perlin(float x, float y) {
    // The library's noise spans about -1..1; its 0..1 form is the usual 2D Perlin.
    const float n = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
    return std::clamp(0.5f * (n + 1.0f), 0.0f, 1.0f);
}

float Noise::Next(float frameSeconds) {
    seed += Vec2(1.0f) * speed * frameSeconds;
    return 2.0f * Perlin(seed.x, seed.y) - 1.0f;
}

}  // namespace sky
