#include "engine/render/Terrain.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace sky {

float TerrainHeight01(const Mesh& terrain, float u, float v) {
    const float freq = 3.0f * std::max(0.05f, terrain.detail);
    const float n =
        stb_perlin_fbm_noise3(u * freq, static_cast<float>(terrain.seed % 97) * 1.37f, v * freq, 2.0f, 0.5f, 5);
    const float edge = std::min({u, 1.0f - u, v, 1.0f - v}) * 6.0f;
    return std::clamp(n * 0.6f + 0.45f, 0.0f, 1.0f) * std::clamp(edge, 0.0f, 1.0f);
}

float TerrainSurface(const Mesh& terrain, float x, float z) {
    const Vec3 size = terrain.size;
    if (size.x <= 0.0f || size.z <= 0.0f) return 0.0f;
    const float gu = (x / size.x + 0.5f) * kTerrainCells;
    const float gv = (z / size.z + 0.5f) * kTerrainCells;
    if (gu < 0.0f || gv < 0.0f || gu > kTerrainCells || gv > kTerrainCells) return 0.0f;
    const int i = std::min(static_cast<int>(gu), kTerrainCells - 1);
    const int j = std::min(static_cast<int>(gv), kTerrainCells - 1);
    const float fu = gu - static_cast<float>(i);
    const float fv = gv - static_cast<float>(j);
    constexpr float step = 1.0f / kTerrainCells;
    auto h = [&](int a, int b) {
        return TerrainHeight01(terrain, static_cast<float>(a) * step, static_cast<float>(b) * step);
    };
    // Each cell is drawn as two triangles split along its diagonal from (i, j) to (i+1, j+1).
    const float h00 = h(i, j), h11 = h(i + 1, j + 1);
    const float y = fv >= fu ? h00 + fv * (h(i, j + 1) - h00) + fu * (h11 - h(i, j + 1))
                             : h00 + fu * (h(i + 1, j) - h00) + fv * (h11 - h(i + 1, j));
    return y * size.y;
}

}  // namespace sky
