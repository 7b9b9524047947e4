#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace sky::desktop {

// One corner of a triangle, in the object's local frame (the engine's: x right,
// y up, z forward). `tint` multiplies the material's colour: white for the parts
// that wear the material (an aircraft's livery), fixed colours for the rest.
struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    Vec3 tint{1.0f};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

// The geometry of a mesh description. Sizes follow engine/render/Renderer.h. The
// named models:
//
// | kind     | name                     | looks like                                   | size            |
// | -------- | ------------------------ | -------------------------------------------- | --------------- |
// | Aircraft | any id of the aircraft shape table (kits/aircraft/AircraftShapes.cpp): lofted, in its livery | scale |
// | Part     | "ID/PART": a moving part in its own frame, or "ID/Gear" | scale |
// | Shape    | tree, pine               | trunk and a round or pointed crown           | box, base at 0  |
// | Shape    | building, house, tower   | block with roof, gabled house, round tower   | box, base at 0  |
// | Shape    | hangar                   | arched hall                                  | box, base at 0  |
// | Shape    | mountain                 | rugged peak                                  | box, base at 0  |
// | Shape    | pilot                    | a person on foot in a flight suit and helmet | box, centred: 0.62 x 1.8 x
// 0.36 m true to scale | | Shape    | runway                   | flat strip (use the "runway" texture)        | box,
// base at 0  | | Shape    | balloon                  | envelope and basket                          | box, centred    |
// | Shape    | donut                    | fat ring with icing                          | box, centred    |
// | Shape    | cloud                    | heap of soft puffs (sprites facing the camera) | metres: size    |
// | Shape    | asteroid                 | lumpy rock (seed picks the lumps)            | box, centred    |
// | Shape    | planet                   | smooth globe (the "planet" and "halo" looks draw it far off) | box, centred |
// | Shape    | coin                     | disc facing forward                          | box, centred    |
// | Shape    | arrow                    | points forward (+z)                          | box, centred    |
// | Shape    | city                     | blocks of buildings on a street grid         | metres: area, tallest, base at
// 0 | | Shape    | range                    | a mountain range along x                     | metres: length, highest,
// depth   | | Shape    | clouds                   | clusters of puffs at about size.y            | metres: area and
// height          | | Shape    | forest                   | the pines of a terrain of the same size and seed | as the
// terrain | | Shape    | airport                  | taxiway, apron, hangars, tower beside a runway along z | metres:
// size.z the runway's length |
//
// Aircraft point their nose along +z with the top up; "box" means the model fills
// the box `size` (full extents); the places (city, range, clouds, airport) are laid
// out in metres and not scaled. An unknown name gives a plain box of that size.
MeshData BuildMesh(const Mesh& mesh);

// Two descriptions with equal keys build the same geometry (the renderer's cache key).
std::string MeshKey(const Mesh& mesh);

bool IsKnownModel(MeshKind kind, std::string_view name);

}  // namespace sky::desktop
