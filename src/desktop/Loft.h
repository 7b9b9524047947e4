#pragma once

#include <functional>
#include <vector>

#include "desktop/MeshBuilder.h"

namespace sky::desktop {

// One cross-section of a lofted surface: its points in order round it. A ring of
// one repeated point (a nose, a wing's tip) closes the surface there by itself.
using Ring = std::vector<Vec3>;
// The colour of the skin round a point of the surface (a quad's middle).
using Paint = std::function<Vec3(const Vec3& at)>;

// Joins each ring to the next with quads and closes both ends (fans to the end
// rings' middles), so a piece is a closed surface whatever way its rings run: its
// triangles are turned so their normals point out of it. Each quad keeps its own
// corners, so a livery changes colour at a quad's edge while the normals stay
// smooth along the surface. Every ring needs the same number of points.
void Loft(MeshData& out, const std::vector<Ring>& rings, const Paint& paint);

// A rounded cross-section in the xy plane at `centre`: half width `w`, half height
// `h`, `square` 2 for an ellipse and more for a boxier one.
// Points start at +x, turned on by `offset` steps (0.5 puts the middle of a quad,
// not a corner, on each axis).
Ring Oval(Vec3 centre, float w, float h, int points, float square = 2.0f, float offset = 0.0f);

// A wing section from chord fraction `from` to `to` of a symmetric airfoil: the
// leading edge at `le`, the chord running along `back`, the thickness along `up`.
// Sections with the same fractions and point count loft together.
Ring Airfoil(Vec3 le, Vec3 back, Vec3 up, float chord, float thickness, float from, float to, int points);

}  // namespace sky::desktop
