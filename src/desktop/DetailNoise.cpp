#include "desktop/DetailNoise.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace sky::desktop {
namespace {

// Octaves of wrapping noise: each doubles the frequency and the wrap, so the sum
// still repeats once across the tile.
float Fbm(float u, float v, int period, int octaves, float z, bool ridged) {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        const int wrap = period << o;
        float n =
            stb_perlin_noise3(u * static_cast<float>(wrap), v * static_cast<float>(wrap), z + 7.3f * o, wrap, wrap, 0);
        if (ridged) n = 1.0f - 2.0f * std::fabs(n);
        sum += n * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

std::uint8_t Byte(float signedValue, float contrast) {
    const float x = std::clamp(0.5f + 0.5f * signedValue * contrast, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(x * 255.0f));
}

}  // namespace

DetailNoise DetailNoise::Build(int size) {
    DetailNoise noise;
    noise.size = std::clamp(size, 16, 1024);
    noise.rgba.resize(static_cast<std::size_t>(noise.size) * noise.size * 4);
    const float inv = 1.0f / static_cast<float>(noise.size);
    std::size_t at = 0;
    for (int y = 0; y < noise.size; ++y) {
        for (int x = 0; x < noise.size; ++x) {
            const float u = static_cast<float>(x) * inv, v = static_cast<float>(y) * inv;
            // Perlin sums rarely pass +-0.6: the contrast spreads them over the byte.
            noise.rgba[at++] = Byte(Fbm(u, v, 16, 4, 0.5f, false), 1.7f);
            noise.rgba[at++] = Byte(Fbm(u, v, 8, 4, 3.5f, false), 1.7f);
            noise.rgba[at++] = Byte(Fbm(u, v, 4, 3, 9.5f, false), 1.8f);
            noise.rgba[at++] = Byte(Fbm(u, v, 8, 3, 15.5f, true), 1.0f);
        }
    }
    return noise;
}

}  // namespace sky::desktop
