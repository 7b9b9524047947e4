#pragma once

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace sky {

// The shape of a terrain mesh (MeshKind::Terrain), shared by the desktop that
// builds it and by game code that puts things on it: a grid of kTerrainCells by
// kTerrainCells cells over size.x by size.z, each corner at TerrainHeight01 x size.y.
inline constexpr int kTerrainCells = 56;

// The height of the terrain at (u, v), both 0..1 across it, as a fraction of its
// highest point: a low plain round the middle (the courses and the runway), hills
// and valleys from the mesh's seed and detail beyond it, a coast with islands past
// the middle, low near the edges so the terrain meets the ground or the sea.
float TerrainHeight01(const Mesh& terrain, float u, float v);

// The drawn surface's height above the terrain object's origin at a point of its
// local x, z (its middle is 0, 0), following the grid's triangles; 0 off the grid.
float TerrainSurface(const Mesh& terrain, float x, float z);

}  // namespace sky
