#pragma once

#include "engine/base/Math.h"

namespace sky {

class Random;

// A smooth random signal in -1..1: walks diagonally through 2D Perlin noise from a
// random start, `speed` noise cells per second.
class Noise {
public:
    Noise(Random& random, float speed);

    Vec2 seed{0.0f};
    float speed = 1.0f;

    // Advances by one frame of `frameSeconds` and returns the next value.
    float Next(float frameSeconds);

    // Standard 2D Perlin noise scaled to 0..1.
    static float Perlin(float x, float y);
};

}  // namespace sky
