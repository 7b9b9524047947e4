#include "engine/render/Terrain.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace sky {

// The land of a world, in its local frame (the terrain's object sits 2 m below
// the flight ground): a low plain around the middle where the courses and the
// runway lie, hills and valleys rising beyond it, and from a little past the middle
// forward (where the worlds' sea begins) a sea floor with a ragged coast and islands.
float TerrainHeight01(const Mesh& mesh, float u, float v) {
    const float freq = 3.0f * std::max(0.05f, mesh.detail);
    const float seed = static_cast<float>(mesh.seed % 97) * 1.37f;
    const float n = stb_perlin_fbm_noise3(u * freq, seed, v * freq, 2.0f, 0.5f, 5);
    const float shore = 2.9f / std::max(mesh.size.y, 1.0f);  // just above the sea, just below a runway's top
    const float fromMiddle = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.42f) * (v - 0.42f));
    const float hills = std::clamp((n * 0.6f + 0.45f), 0.0f, 1.0f) * std::clamp((fromMiddle - 0.2f) * 5.0f, 0.0f, 1.0f);
    // The coast: ragged by a second noise, islands where the first one peaks. The
    // last 270 m of land fall gently to the water, a beach.
    const float coast = 0.56f + 0.035f * stb_perlin_noise3(u * 9.0f, seed + 5.0f, 0.0f, 0, 0, 0);
    const float beach = std::clamp((v - coast + 0.03f) / 0.03f, 0.0f, 1.0f);
    const float plain = shore - beach * 1.2f / std::max(mesh.size.y, 1.0f);
    float h = plain + hills;
    if (v > coast) {
        const float depth = std::clamp((v - coast) * 30.0f, 0.0f, 1.0f) * 10.0f / std::max(mesh.size.y, 1.0f);
        const float island = std::clamp((n - 0.25f) * 4.0f, 0.0f, 1.0f) * 0.25f;
        h = std::max(plain + hills * 0.3f - depth, island > 0.0f ? plain * 0.2f + island : -1.0f);
        h = std::min(h, plain + hills);
    }
    // Low near the edges so the terrain meets the ground or the sea.
    const float edge = std::min({u, 1.0f - u, v, 1.0f - v}) * 6.0f;
    return std::max(0.0f, h * std::clamp(edge, 0.0f, 1.0f));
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
