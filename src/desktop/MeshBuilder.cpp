/*
 * Turns a Mesh description into vertices and triangle indices in memory, without touching GL.
 * BuildMesh branches on the mesh's kind; solids, unit shapes and places share one Builder, whose
 * primitives append to a single vertex and index list, while terrain, cloud puffs and aircraft
 * write that list directly. Unit shapes are modelled about one unit large and stretched to the
 * mesh's size at the end, whereas places are laid out in metres from the start. Random draws start
 * from the mesh's seed, so a description can be built again with the same result.
 */
#include "desktop/MeshBuilder.h"

#include <stb_perlin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "desktop/AircraftMesh.h"
#include "desktop/PlaceMeshes.h"
#include "engine/render/Terrain.h"
#include "kits/aircraft/AircraftShapes.h"

namespace sky::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

const Vec3 kWindow{0.12f, 0.16f, 0.22f};
const Vec3 kMetal{0.55f, 0.57f, 0.6f};
const Vec3 kDark{0.18f, 0.18f, 0.2f};
// For surfaces with no colour of their own; the tints above are fixed parts of a model, such as
// windows and roofs.
const Vec3 kWhiteTint{1.0f};

// Appends primitives, each placed by a local matrix and coloured by a tint.
class Builder {
public:
    // Open to the functions below, since puffs, terrain and aircraft bypass the primitives.
    // Indices count from the start of this list, so whoever appends must offset them by the
    // vertices already there.
    MeshData data;

    // The corners run counter-clockwise seen from the front; the texture's origin falls on `a` and
    // its u axis runs towards `b`.
    void Quad(const glm::mat4& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 tint) {
        QuadUv(m, {a, b, c, d}, {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}, tint);
    }
    void QuadUv(const glm::mat4& m, const std::array<Vec3, 4>& p, const std::array<Vec2, 4>& uv, Vec3 tint) {
        // The normal follows from the corner order: with p[1] along +z from p[0] and p[3] along +x
        // it is +y. Reversing the order turns the face round. The three corners used must not lie
        // on one line, or there is no direction to normalize.
        const Vec3 n = glm::normalize(glm::cross(p[1] - p[0], p[3] - p[0]));
        const auto base = Base();
        for (int i = 0; i < 4; ++i) Push(m, p[i], n, uv[i], tint);
        Tri(base, base + 1, base + 2);
        Tri(base, base + 2, base + 3);
    }

    // A box of full extents `size` centred on the matrix's origin. Each face maps
    // 0..1 across it like a plane seen from outside: the top runs u along x and v
    // along z, so a runway texture lies the same on a box as on a plane.
    void Box(const glm::mat4& m, Vec3 size, Vec3 tint) {
        const Vec3 h = size * 0.5f;
        const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                           {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
        // Takes corners counter-clockwise seen from outside, because QuadUv derives the normal
        // from them. The two axis numbers choose which coordinates (0 x, 1 y, 2 z) become u and v.
        auto face = [&](int a, int b, int c, int d, int uAxis, int vAxis) {
            std::array<Vec2, 4> uv;
            const int corners[4] = {a, b, c, d};
            for (int i = 0; i < 4; ++i) {
                const Vec3 q = p[corners[i]];
                // With a half extent of 2, a corner at -2 maps to 0 and one at +2 to 1. The test
                // keeps a box with no extent on that axis from dividing by zero.
                uv[i] = Vec2(h[uAxis] > 0 ? q[uAxis] / (2 * h[uAxis]) + 0.5f : 0.0f,
                             h[vAxis] > 0 ? q[vAxis] / (2 * h[vAxis]) + 0.5f : 0.0f);
            }
            QuadUv(m, {p[a], p[b], p[c], p[d]}, uv, tint);
        };
        face(1, 0, 3, 2, 0, 1);  // back (-z)
        face(4, 5, 6, 7, 0, 1);  // front (+z)
        face(0, 4, 7, 3, 2, 1);  // left
        face(5, 1, 2, 6, 2, 1);  // right
        face(3, 7, 6, 2, 0, 2);  // top
        face(0, 1, 5, 4, 0, 2);  // bottom
    }

    // An ellipsoid by radii; `lump` adds seeded noise to the surface (rocks).
    void Sphere(const glm::mat4& m, Vec3 radii, int segments, Vec3 tint, float lump = 0.0f, int seed = 0) {
        // At least three bands from pole to pole keep a body at low counts: 3 segments would
        // otherwise give a single band, with all its points on the poles.
        const int rings = std::max(3, segments / 2);
        const auto base = Base();
        for (int r = 0; r <= rings; ++r) {
            const float v = static_cast<float>(r) / static_cast<float>(rings);
            const float phi = v * kPi;
            // The last column repeats the first one's position with u = 1 instead of 0. Sharing
            // those vertices would squeeze the whole texture backwards into the last strip.
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                const float theta = u * 2.0f * kPi;
                Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
                float k = 1.0f;
                if (lump > 0.0f) {
                    k += lump * stb_perlin_noise3_seed(n.x * 2.1f, n.y * 2.1f, n.z * 2.1f, 0, 0, 0, seed);
                }
                // Dividing by the radii gives an ellipsoid's true normal, which leans towards its
                // flatter sides. The lumps move the position only; the normal stays that of the
                // smooth body.
                Push(m, n * radii * k, glm::normalize(n / radii), {u, v}, tint);
            }
        }
        Grid(base, rings, segments);
    }

    // Along y, centred; bottom radius r0, top radius r1 (0: a cone).
    void Cylinder(const glm::mat4& m, float r0, float r1, float height, int segments, Vec3 tint, bool caps = true) {
        const float h = height * 0.5f;
        // The normal's y part, which makes it perpendicular to a tapering side. Radii 0.5 and 0
        // over a height of 0.6 give 0.83: along the side, -0.5 outward and 0.6 up, the product is
        // -0.5 + 0.6 * 0.83 = 0. The lower bound on height covers a capsule whose straight part
        // has shrunk to nothing.
        const float slope = (r0 - r1) / std::max(height, 1e-4f);
        const auto base = Base();
        for (int y = 0; y <= 1; ++y) {
            const float r = y == 0 ? r0 : r1;
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                const float a = u * 2.0f * kPi;
                const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
                Push(m, Vec3(dir.x * r, y == 0 ? -h : h, dir.z * r), glm::normalize(Vec3(dir.x, slope, dir.z)),
                     {u, static_cast<float>(y)}, tint);
            }
        }
        Grid(base, 1, segments);
        if (!caps) return;
        Disc(m, r0, -h, segments, tint, false);
        // A cone's top is a point, so it needs no lid there.
        if (r1 > 0.0f) Disc(m, r1, h, segments, tint, true);
    }

    // A cap as a fan round its centre. It has vertices of its own, apart from the cylinder's side,
    // so the rim stays a hard edge in the lighting. The texture's inscribed circle covers it.
    void Disc(const glm::mat4& m, float r, float y, int segments, Vec3 tint, bool up) {
        const auto center = Base();
        const Vec3 n{0.0f, up ? 1.0f : -1.0f, 0.0f};
        Push(m, Vec3(0, y, 0), n, {0.5f, 0.5f}, tint);
        for (int s = 0; s <= segments; ++s) {
            const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
            Push(m, Vec3(std::cos(a) * r, y, std::sin(a) * r), n,
                 {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, tint);
        }
        for (int s = 0; s < segments; ++s) {
            const auto a = center + 1 + static_cast<std::uint32_t>(s);
            // The angle runs from +x towards +z, which is clockwise seen from above, so the upward
            // cap takes its rim points in reverse to face up.
            up ? Tri(center, a + 1, a) : Tri(center, a, a + 1);
        }
    }

    // Ring radius R in the xz plane, tube radius r.
    void Torus(const glm::mat4& m, float R, float r, int segments, int tubeSegments, Vec3 tint) {
        const auto base = Base();
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float a = u * 2.0f * kPi;
            const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
            for (int j = 0; j <= tubeSegments; ++j) {
                const float v = static_cast<float>(j) / static_cast<float>(tubeSegments);
                const float b = v * 2.0f * kPi;
                // Points from the tube's centre line to its surface: straight outward at b = 0, up
                // at a quarter turn. Being of unit length it serves both as the normal and, times
                // r, as the offset.
                const Vec3 n = dir * std::cos(b) + Vec3(0, std::sin(b), 0);
                Push(m, dir * R + n * r, n, {u, v}, tint);
            }
        }
        Grid(base, segments, tubeSegments);
    }

    // A flat wing plate: root chord at x = 0, tip at x = span, swept back by `sweep`.
    void Wing(const glm::mat4& m, float span, float rootChord, float tipChord, float sweep, float thickness,
              Vec3 tint) {
        const float t = thickness * 0.5f;
        const Vec3 rf{0, 0, rootChord * 0.5f}, rb{0, 0, -rootChord * 0.5f};
        const Vec3 tf{span, 0, -sweep + tipChord * 0.5f}, tb{span, 0, -sweep - tipChord * 0.5f};
        // Half the thickness; adding or subtracting it from the four plan corners gives the upper
        // and lower faces and the edges between them.
        const Vec3 up{0, t, 0};
        Quad(m, rb + up, rf + up, tf + up, tb + up, tint);
        Quad(m, rf - up, rb - up, tb - up, tf - up, tint);
        Quad(m, rf - up, tf - up, tf + up, rf + up, tint);
        Quad(m, tb - up, rb - up, rb + up, tb + up, tint);
        Quad(m, tf - up, tb - up, tb + up, tf + up, tint);
    }

    // Both wings, mirrored about x = 0.
    void Wings(const glm::mat4& m, float span, float rootChord, float tipChord, float sweep, float thickness,
               Vec3 tint) {
        Wing(m, span, rootChord, tipChord, sweep, thickness, tint);
        Wing(m * glm::scale(glm::mat4(1.0f), Vec3(-1, 1, 1)), span, rootChord, tipChord, sweep, thickness, tint);
    }

private:
    // The index the next vertex will get. A primitive must read it before its first Push.
    std::uint32_t Base() const { return static_cast<std::uint32_t>(data.vertices.size()); }

    // Every Builder primitive stores its vertices through here. The matrix must be invertible, so
    // a placement may stretch or mirror but not flatten an axis to zero.
    void Push(const glm::mat4& m, Vec3 p, Vec3 n, Vec2 uv, Vec3 tint) {
        // The inverse transpose keeps normals perpendicular to a surface stretched unevenly, as
        // the pilot's torso is; the plain matrix would tilt them. It also drops the translation,
        // which must not move a direction.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        const Vec3 mapped = nm * n;
        const float len = glm::length(mapped);
        data.vertices.push_back(Vertex{Vec3(m * Vec4(p, 1.0f)), len > 0 ? mapped / len : Vec3(0, 1, 0), uv, tint});
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { data.indices.insert(data.indices.end(), {a, b, c}); }
    // Joins (rows + 1) by (cols + 1) vertices pushed row after row from `base`. With 8 columns the
    // stride is 9, so the cell at row 1, column 2 starts at vertex 11 and gives the triangles 11,
    // 12, 21 and 11, 21, 20.
    void Grid(std::uint32_t base, int rows, int cols) {
        const auto stride = static_cast<std::uint32_t>(cols + 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const std::uint32_t a = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
                Tri(a, a + 1, a + stride + 1);
                Tri(a, a + stride + 1, a + stride);
            }
        }
    }
};

glm::mat4 At(Vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
// The rightmost turn acts first: a point is turned about z, then x, then y, and moved last.
// Changing the order changes where every piece with two angles ends up.
glm::mat4 At(Vec3 p, Vec3 eulerDegrees) {
    glm::mat4 m = At(p);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), Vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), Vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), Vec3(0, 0, 1));
    return m;
}
// A cylinder's y axis turned to run along z (fuselages, engines).
glm::mat4 AlongZ(Vec3 p) { return At(p, {90, 0, 0}); }

// A pilot on foot in an orange flight suit, all in fixed colours (a white material):
// boots, legs, hips, a torso, arms hanging by the sides, gloves, a head in a helmet
// with its visor forward (+z). Built in metres for a 1.8 m person centred in the
// box kPilotBox, so a look of that size stands true to scale beside an aircraft.
constexpr Vec3 kPilotBox{0.62f, 1.8f, 0.36f};
void Pilot(Builder& b) {
    const Vec3 skin{0.93f, 0.76f, 0.62f}, boot{0.16f, 0.15f, 0.15f}, glove{0.22f, 0.22f, 0.24f};
    const Vec3 helmet{0.92f, 0.93f, 0.95f}, suit{0.95f, 0.52f, 0.16f};
    // Shrinks the metre model into the unit box the other shapes use. BuildMesh later multiplies
    // by the mesh's size, so a size of kPilotBox cancels this exactly, for positions and normals
    // alike.
    const glm::mat4 unit = glm::scale(glm::mat4(1.0f), 1.0f / kPilotBox);
    auto at = [&](Vec3 p, Vec3 euler = Vec3(0.0f)) { return unit * At(p, euler); };
    for (float side : {-1.0f, 1.0f}) {
        // The soles reach y = -0.85 - 0.05 = -0.9, the bottom of the 1.8 m box.
        b.Box(at({side * 0.1f, -0.85f, 0.04f}), {0.12f, 0.1f, 0.27f}, boot);
        b.Cylinder(at({side * 0.1f, -0.37f, 0.0f}), 0.065f, 0.095f, 0.86f, 10, suit);
        // Arms hang a little out from the shoulders, gloves at the ends.
        b.Cylinder(at({side * 0.24f, 0.27f, 0.0f}, {0, 0, side * 5.0f}), 0.045f, 0.058f, 0.58f, 8, suit);
        // The 5 degree lean carries the arm's lower end from x = 0.24 out to about 0.24 + 0.29 *
        // sin 5 = 0.265, which is where the glove sits. Change the arm's angle or length and this
        // must follow.
        b.Sphere(at({side * 0.265f, -0.04f, 0.0f}), Vec3(0.045f), 8, glove);
    }
    b.Box(at({0.0f, 0.05f, 0.0f}), {0.34f, 0.16f, 0.21f}, suit);
    // Flattening in z makes the round torso oval: 0.4 m wide at the shoulders but only about 0.25
    // m deep.
    b.Cylinder(at({0.0f, 0.33f, 0.0f}) * glm::scale(glm::mat4(1.0f), Vec3(1.0f, 1.0f, 0.62f)), 0.16f, 0.2f, 0.5f, 12,
               suit);
    b.Cylinder(at({0.0f, 0.61f, 0.0f}), 0.05f, 0.05f, 0.08f, 8, skin);
    b.Sphere(at({0.0f, 0.74f, 0.01f}), Vec3(0.1f, 0.115f, 0.105f), 12, skin);
    // Larger than the head but set back, so its front ends at z = 0.11 while the face reaches
    // 0.115 and stays visible.
    b.Sphere(at({0.0f, 0.77f, -0.012f}), Vec3(0.118f, 0.118f, 0.122f), 12, helmet);
    b.Box(at({0.0f, 0.75f, 0.1f}), {0.15f, 0.06f, 0.03f}, kWindow);
}

// Models one object in a unit box, to be stretched by the caller. Things that stand on the ground
// start at y = 0 and rise from there, while the pilot and things that float or spin (balloon,
// donut, asteroid, planet, coin, arrow) are centred on the origin. The seed matters only to the
// lumpy shapes, mountain and asteroid.
void UnitShape(Builder& b, std::string_view name, int seed) {
    const Vec3 trunk{0.45f, 0.3f, 0.18f};
    const Vec3 leaves{0.25f, 0.55f, 0.22f};
    if (name == "tree") {
        b.Cylinder(At({0, 0.2f, 0}), 0.07f, 0.06f, 0.4f, 8, trunk);
        b.Sphere(At({0, 0.65f, 0}), {0.45f, 0.35f, 0.45f}, 10, leaves);
    } else if (name == "pine") {
        b.Cylinder(At({0, 0.15f, 0}), 0.06f, 0.05f, 0.3f, 8, trunk);
        b.Cylinder(At({0, 0.45f, 0}), 0.5f, 0.0f, 0.6f, 10, Vec3(0.15f, 0.42f, 0.2f));
        b.Cylinder(At({0, 0.75f, 0}), 0.35f, 0.0f, 0.5f, 10, Vec3(0.15f, 0.42f, 0.2f));
    } else if (name == "building") {
        b.Box(At({0, 0.47f, 0}), {1.0f, 0.94f, 1.0f}, kWhiteTint);
        for (int i = 0; i < 5; ++i) {
            const float y = 0.14f + 0.17f * static_cast<float>(i);
            // The bands are 1.01 wide round walls of 1.0, standing 0.005 proud on each side. At
            // equal width the two surfaces would coincide and flicker.
            b.Box(At({0, y, 0}), {1.01f, 0.07f, 1.01f}, kWindow);
        }
        b.Box(At({0, 0.97f, 0}), {0.9f, 0.06f, 0.9f}, kMetal);
    } else if (name == "house") {
        b.Box(At({0, 0.3f, 0}), {1.0f, 0.6f, 1.0f}, kWhiteTint);
        const Vec3 roof{0.7f, 0.25f, 0.2f};
        const glm::mat4 id(1.0f);
        b.Quad(id, {-0.55f, 0.6f, -0.55f}, {-0.55f, 0.6f, 0.55f}, {0, 1.0f, 0.55f}, {0, 1.0f, -0.55f}, roof);
        b.Quad(id, {0.55f, 0.6f, 0.55f}, {0.55f, 0.6f, -0.55f}, {0, 1.0f, -0.55f}, {0, 1.0f, 0.55f}, roof);
        b.Box(At({0, 0.15f, 0.5f}), {0.2f, 0.3f, 0.02f}, trunk);
    } else if (name == "tower") {
        b.Cylinder(At({0, 0.4f, 0}), 0.3f, 0.25f, 0.8f, 14, kWhiteTint);
        b.Cylinder(At({0, 0.87f, 0}), 0.5f, 0.5f, 0.14f, 14, kWindow);
        b.Cylinder(At({0, 0.97f, 0}), 0.5f, 0.1f, 0.06f, 14, kMetal);
    } else if (name == "hangar") {
        // A full cylinder lying along z with its axis at ground level: the lower half is buried
        // and the upper one forms the arch, so the hangar is half a unit high.
        b.Cylinder(At({0, 0, 0}, {90, 0, 0}), 0.5f, 0.5f, 1.0f, 16, kWhiteTint);
        b.Box(At({0, 0.25f, 0.5f}), {0.7f, 0.5f, 0.02f}, kDark);
    } else if (name == "mountain") {
        b.Cylinder(At({0, 0.5f, 0}), 0.5f, 0.02f, 1.0f, 12, kWhiteTint);
        b.Sphere(At({0, 0.2f, 0}), {0.5f, 0.22f, 0.5f}, 12, kWhiteTint, 0.25f, seed);
        b.Cylinder(At({0, 0.9f, 0}), 0.11f, 0.0f, 0.2f, 10, Vec3(1.3f));
    } else if (name == "pilot") {
        Pilot(b);
    } else if (name == "runway") {
        b.Box(At({0, 0.01f, 0}), {1.0f, 0.02f, 1.0f}, kWhiteTint);
    } else if (name == "balloon") {
        b.Sphere(At({0, 0.12f, 0}), {0.5f, 0.38f, 0.5f}, 16, kWhiteTint);
        // The envelope's tapering neck, without caps: its wide upper end is hidden inside the
        // ellipsoid and its lower end stays an open mouth.
        b.Cylinder(At({0, -0.22f, 0}), 0.15f, 0.38f, 0.25f, 12, kWhiteTint, false);
        b.Box(At({0, -0.45f, 0}), {0.16f, 0.1f, 0.16f}, trunk);
    } else if (name == "donut") {
        b.Torus(At({0, 0, 0}, {90, 0, 0}), 0.32f, 0.18f, 18, 10, Vec3(0.85f, 0.6f, 0.35f));
        // The icing is a thinner ring moved forward: it reaches z = 0.2 where the dough ends at
        // 0.18, but only -0.12 at the back against the dough's -0.18, so it shows on the front
        // alone.
        b.Torus(At({0, 0, 0.04f}, {90, 0, 0}), 0.32f, 0.16f, 18, 8, Vec3(1.0f, 0.5f, 0.75f));
    } else if (name == "asteroid") {
        b.Sphere(glm::mat4(1.0f), Vec3(0.42f), 14, kWhiteTint, 0.35f, seed);
    } else if (name == "planet") {
        b.Sphere(glm::mat4(1.0f), Vec3(0.5f), 40, kWhiteTint);
    } else if (name == "coin") {
        b.Cylinder(At({0, 0, 0}, {90, 0, 0}), 0.5f, 0.5f, 0.12f, 18, kWhiteTint);
    } else if (name == "arrow") {
        // Shaft from z = -0.5 to 0.2, then the head from 0.2 to its tip at 0.5: the arrow points
        // along +z.
        b.Cylinder(AlongZ({0, 0, -0.15f}), 0.12f, 0.12f, 0.7f, 10, kWhiteTint);
        b.Cylinder(AlongZ({0, 0, 0.35f}), 0.35f, 0.0f, 0.3f, 12, kWhiteTint);
    } else {
        // Any other name becomes a unit box, so an unknown shape still shows up.
        b.Box(glm::mat4(1.0f), Vec3(1.0f), kWhiteTint);
    }
}

// The names IsKnownModel accepts, besides those of the place pieces. Each is built by UnitShape or
// by Place; a shape added there must be listed here as well.
constexpr std::string_view kShapes[] = {"tree",  "pine",   "building", "house", "tower",  "hangar",   "mountain",
                                        "pilot", "runway", "balloon",  "donut", "cloud",  "asteroid", "planet",
                                        "coin",  "arrow",  "city",     "range", "clouds", "airport",  "forest"};

// The forest of a terrain of the same size and seed: pines in groves where the land
// is low, dry and gentle, in the terrain's frame.
void Forest(Builder& b, const Mesh& mesh) {
    auto height = [&](float u, float v) { return TerrainHeight01(mesh, u, v); };
    // Unsigned arithmetic wraps round by definition, which both the seeding and the generator rely
    // on.
    std::uint32_t state = static_cast<std::uint32_t>(mesh.seed) * 747796405u + 2891336453u;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    // The height of 2.9 m as a fraction of the terrain's, since the heights compared with it run
    // on that scale. With 100 m of relief it is 0.029, and ground below 0.9 of that, 2.6 m, stays
    // bare.
    const float plain = 2.9f / std::max(mesh.size.y, 1.0f);
    int planted = 0;
    // Two limits: 900 trees at most, and 12000 tries so that a terrain with little fitting ground
    // still finishes, with fewer trees.
    for (int tries = 0; tries < 12000 && planted < 900; ++tries) {
        const float u = next(), v = next();
        // Groves: the noise picks where trees stand together.
        if (stb_perlin_noise3(u * 14.0f, 3.0f, v * 14.0f, 0, 0, 0) < 0.15f) continue;
        const float h = height(u, v);
        if (h < plain * 0.9f || h > 0.55f) continue;
        // The rise over a small step in u plus that in v. Scaled by the terrain's height below, it
        // is in metres, and more than 6 m counts as too steep.
        const float slope = std::fabs(height(u + 0.004f, v) - h) + std::fabs(height(u, v + 0.004f) - h);
        if (slope * mesh.size.y > 6.0f) continue;
        const Vec3 at{(u - 0.5f) * mesh.size.x, h * mesh.size.y, (v - 0.5f) * mesh.size.z};
        const float tall = 9.0f + 9.0f * next();
        const Vec3 green = glm::mix(Vec3(0.13f, 0.33f, 0.16f), Vec3(0.24f, 0.45f, 0.2f), next());
        // Four sides and no caps make a tree of 10 vertices and 8 triangles, so a full forest
        // stays at 9000 vertices. The centre is raised by half the height to stand the cone on the
        // ground.
        b.Cylinder(At(at + Vec3(0, tall * 0.5f, 0)), tall * 0.3f, 0.0f, tall, 4, green, false);
        ++planted;
    }
}

// A generator of the same numbers for the same seed.
struct Dice {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, so the result runs from 0 to just
        // below 1. The low bits dropped are the ones that repeat soonest in such a generator.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Between(float a, float b) { return a + (b - a) * Next(); }
};

// Blocks of buildings on a street grid over size.x by size.z metres: towers in
// the middle, lower blocks outward, each of its own shade (the facade texture
// adds the windows and the roofs).
void City(Builder& b, const Mesh& mesh) {
    Dice dice{static_cast<std::uint32_t>(mesh.seed) * 2654435761u + 17u};
    constexpr float kBlock = 60.0f, kStreet = 18.0f;
    // Whole blocks only, and at least one. For 400 m that is 400 / 78 = 5 blocks, centred at -156,
    // -78, 0, 78 and 156.
    const int nx = std::max(1, static_cast<int>(mesh.size.x / (kBlock + kStreet)));
    const int nz = std::max(1, static_cast<int>(mesh.size.z / (kBlock + kStreet)));
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            const float cx = (static_cast<float>(i) - (nx - 1) * 0.5f) * (kBlock + kStreet);
            const float cz = (static_cast<float>(j) - (nz - 1) * 0.5f) * (kBlock + kStreet);
            // 1 at the city's centre, falling to 0 at half its longer side and beyond. Squared
            // below, it gathers the tall buildings close to the centre.
            const float middle =
                1.0f - std::min(1.0f, std::sqrt(cx * cx + cz * cz) / (0.5f * std::max(mesh.size.x, mesh.size.z)));
            for (int k = 0; k < 4; ++k) {
                // One building in each quarter of the block, 15 m from its centre lines. At the
                // widest, 27 m, a building spans 1.5 to 28.5 m from them, so neighbours keep 3 m
                // apart and none leaves the 60 m block.
                const Vec2 off{(k % 2 ? 1.0f : -1.0f) * kBlock * 0.25f, (k / 2 ? 1.0f : -1.0f) * kBlock * 0.25f};
                const float w = dice.Between(18.0f, 27.0f), d = dice.Between(18.0f, 27.0f);
                const float h = dice.Between(9.0f, 22.0f) + middle * middle * dice.Between(10.0f, mesh.size.y);
                const Vec3 shade =
                    Vec3(dice.Between(0.62f, 1.0f)) * Vec3(1.0f, dice.Between(0.92f, 1.0f), dice.Between(0.85f, 1.0f));
                const Vec3 at{cx + off.x, h * 0.5f, cz + off.y};
                b.Box(At(at), {w, h, d}, shade);
                // Some tall buildings carry a smaller, 8 m high storey on the roof. The draw
                // happens only above 40 m, so moving that limit shifts the sequence and changes
                // every building after it.
                if (h > 40.0f && dice.Next() < 0.6f)
                    b.Box(At(at + Vec3(0, h * 0.5f + 4.0f, 0)), {w * 0.6f, 8.0f, d * 0.6f}, shade);
            }
        }
    }
}

// A mountain range along x: peaks of `size.y` metres and less, rock and snow by
// the land's painting.
void Range(Builder& b, const Mesh& mesh) {
    Dice dice{static_cast<std::uint32_t>(mesh.seed) * 40503u + 7u};
    // At least two, because the spacing below divides by peaks - 1. A range of 1800 m gets four,
    // with the first and last on its ends.
    const int peaks = std::max(2, static_cast<int>(mesh.size.x / 450.0f));
    for (int i = 0; i < peaks; ++i) {
        const float x = (static_cast<float>(i) / static_cast<float>(peaks - 1) - 0.5f) * mesh.size.x;
        const float z = dice.Between(-0.3f, 0.3f) * mesh.size.z;
        const float h = mesh.size.y * dice.Between(0.55f, 1.0f);
        const float r = h * dice.Between(1.1f, 1.6f);
        b.Cylinder(At({x, h * 0.5f, z}), r, r * 0.08f, h, 9, kWhiteTint);
        // A lumpy foothill beside the peak, half sunk in the ground. Adding the peak's number to
        // the seed gives neighbouring hills different lumps.
        b.Sphere(At({x + r * 0.4f, 0, z}), {r * 0.8f, h * 0.45f, r * 0.7f}, 8, kWhiteTint, 0.3f, mesh.seed + i);
    }
}

// A puff of cloud as a sprite the object shader's "cloud" look turns to face the
// camera: four corners at the puff's centre plus (+-r, +-r, 0), each normal the
// corner's own diagonal and uv.x the radius, so the shader finds the centre again
// and shades the puff as a soft lit ball. `shade` (uv.y) darkens its underside.
void Puff(MeshData& data, Vec3 centre, float radius, float shade) {
    const auto base = static_cast<std::uint32_t>(data.vertices.size());
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        data.vertices.push_back(Vertex{centre + Vec3(corner * radius, 0.0f), Vec3(corner * 0.70710678f, 0.0f),
                                       Vec2(radius, shade), Vec3(1.0f)});
    }
    data.indices.insert(data.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A heap of puffs: a wide flat base and rounder tops, filling `size` about `at`.
void CloudCluster(MeshData& data, Dice& dice, Vec3 at, Vec3 size) {
    // The base radius, limited by the heap's width or its height, whichever is tighter. The heaps
    // made by Clouds, 3r by 1.2r by 2r, get half of 1.92r, or 0.96r.
    const float r = 0.5f * std::min(size.x, size.y * 1.6f);
    for (int k = 0; k < 5; ++k) {
        // The first three puffs form the base: lower, larger and shaded 0.8. The last two sit
        // higher, are smaller and keep the full shade of 1.
        const bool top = k >= 3;
        // The braces matter: they evaluate the draws from left to right, so a seed keeps giving
        // the same heap.
        const Vec3 puff{dice.Between(-0.5f, 0.5f) * (size.x - r), (top ? 0.15f : -0.1f) * size.y,
                        dice.Between(-0.5f, 0.5f) * size.z * 0.6f};
        Puff(data, at + puff, r * dice.Between(top ? 0.45f : 0.6f, top ? 0.7f : 0.9f), top ? 1.0f : 0.8f);
    }
}

// Clouds to fly through: heaps of puffs over size.x by size.z at about size.y metres.
void Clouds(Builder& b, const Mesh& mesh) {
    Dice dice{static_cast<std::uint32_t>(mesh.seed) * 69069u + 3u};
    for (int i = 0; i < 40; ++i) {
        const Vec3 at{dice.Between(-0.5f, 0.5f) * mesh.size.x, mesh.size.y * dice.Between(0.8f, 1.25f),
                      dice.Between(-0.5f, 0.5f) * mesh.size.z};
        const float r = dice.Between(25.0f, 60.0f);
        CloudCluster(b.data, dice, at, Vec3(r * 3.0f, r * 1.2f, r * 2.0f));
    }
}

// Beside a runway (along z, `size.z` long): a taxiway, an apron, hangars and a tower.
void Airport(Builder& b, const Mesh& mesh) {
    const float length = mesh.size.z;
    // The paving's tops lie level with a 1 m runway's, above the plain round it
    // (the taxiway a centimetre over the apron where they meet).
    b.Box(At({70.0f, 0.95f, 0.0f}), {22.0f, 0.1f, length * 0.8f}, Vec3(0.32f, 0.33f, 0.35f));
    // The apron runs from x = 80 to 180 and the taxiway from 59 to 81, so they overlap by a metre.
    // Tops at 0.99 and 1.0 m keep that strip from flickering.
    b.Box(At({130.0f, 0.94f, 0.0f}), {100.0f, 0.1f, 240.0f}, Vec3(0.42f, 0.43f, 0.45f));
    for (int i = 0; i < 3; ++i) {
        const float z = -80.0f + 80.0f * static_cast<float>(i);
        // The turn about z lays the cylinder's axis along x, where the turn about x leaves it. The
        // hangar runs from x = 145 to 205 with its lower half underground.
        b.Cylinder(At({175.0f, 0.0f, z}, {90, 0, 90}), 22.0f, 22.0f, 60.0f, 14, Vec3(0.78f, 0.8f, 0.84f));
        b.Box(At({152.0f, 10.0f, z}), {1.0f, 20.0f, 40.0f}, Vec3(0.25f, 0.27f, 0.3f));
    }
    b.Cylinder(At({110.0f, 14.0f, 160.0f}), 4.0f, 3.2f, 28.0f, 12, Vec3(0.9f));
    b.Cylinder(At({110.0f, 30.0f, 160.0f}), 7.0f, 7.0f, 5.0f, 12, kWindow);
    b.Cylinder(At({110.0f, 33.5f, 160.0f}), 7.5f, 1.0f, 2.0f, 12, kMetal);
}

// The places a level is set in, built in metres over their size (not scaled).
bool Place(Builder& b, const Mesh& mesh) {
    if (mesh.shape == "city")
        City(b, mesh);
    else if (mesh.shape == "range")
        Range(b, mesh);
    else if (mesh.shape == "clouds")
        Clouds(b, mesh);
    else if (mesh.shape == "cloud") {
        Dice dice{static_cast<std::uint32_t>(mesh.seed) * 69069u + 5u};
        CloudCluster(b.data, dice, Vec3(0.0f), mesh.size);
    } else if (mesh.shape == "airport")
        Airport(b, mesh);
    else if (mesh.shape == "forest")
        Forest(b, mesh);
    else
        return false;
    return true;
}

// A regular grid of one vertex per cell corner, centred in x and z, with the heights scaled by the
// size's y. Forest uses the same mapping from u and v, which is what puts its trees on this
// surface.
void Terrain(Builder& b, const Mesh& mesh) {
    // The heights are the engine's, so game code can stand things on this surface.
    constexpr int kCells = kTerrainCells;
    const Vec3 size = mesh.size;
    auto height = [&](float u, float v) { return TerrainHeight01(mesh, u, v); };
    // White: the land is painted by height and slope when drawn.
    auto colour = [](float) { return Vec3(1.0f); };
    const float step = 1.0f / kCells;
    // Each height is worked out once here; position and normal together read five samples per
    // vertex.
    std::vector<float> heights((kCells + 1) * (kCells + 1));
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) heights[j * (kCells + 1) + i] = height(i * step, j * step);
    // Clamping lets the normals at the border ask for a sample beyond it and get the border's own
    // height.
    auto h = [&](int i, int j) { return heights[std::clamp(j, 0, kCells) * (kCells + 1) + std::clamp(i, 0, kCells)]; };
    auto& data = b.data;
    const auto base = static_cast<std::uint32_t>(data.vertices.size());
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            const float u = i * step, v = j * step;
            const Vec3 p{(u - 0.5f) * size.x, h(i, j) * size.y, (v - 0.5f) * size.z};
            // The rise per metre along x, from the samples on both sides. A slope of 1 gives the
            // normal (-1, 1, 0) before normalizing, leaning away from the climb; dz does the same
            // along z.
            const float dx = (h(i + 1, j) - h(i - 1, j)) * size.y / (2.0f * step * size.x);
            const float dz = (h(i, j + 1) - h(i, j - 1)) * size.y / (2.0f * step * size.z);
            data.vertices.push_back(Vertex{p, glm::normalize(Vec3(-dx, 1.0f, -dz)), {u, v}, colour(h(i, j))});
        }
    }
    const auto stride = static_cast<std::uint32_t>(kCells + 1);
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
            // Goes from the corner along z first and then along x, which makes both triangles face
            // up.
            data.indices.insert(data.indices.end(), {a, a + stride, a + stride + 1, a, a + stride + 1, a + 1});
        }
    }
}

// An aircraft of the shape table, or one of its parts; a name the table lacks
// gets the plain propeller aircraft.
MeshData AircraftModel(const Mesh& mesh) {
    std::string_view name = mesh.shape;
    std::string_view part;
    if (mesh.kind == MeshKind::Part) {
        // "prop/x" splits into the aircraft "prop" and the part "x". Without a slash the whole
        // text is the aircraft's name and the part is empty.
        const auto slash = name.find('/');
        part = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
        name = name.substr(0, std::min(slash, name.size()));
    }
    const aircraft::AircraftShape* shape = aircraft::FindAircraftShape(name);
    // The result is dereferenced below, so the shape table must keep an entry called "prop".
    if (!shape) shape = aircraft::FindAircraftShape("prop");
    MeshData data = mesh.kind == MeshKind::Part ? BuildAircraftPart(*shape, part) : BuildAircraftBody(*shape);
    for (Vertex& v : data.vertices) v.position *= mesh.size;
    return data;
}

}  // namespace

bool IsKnownModel(MeshKind kind, std::string_view name) {
    if (kind == MeshKind::Aircraft) return aircraft::FindAircraftShape(name) != nullptr;
    if (kind == MeshKind::Part) {
        const auto slash = name.find('/');
        return slash != std::string_view::npos && aircraft::FindAircraftShape(name.substr(0, slash)) != nullptr;
    }
    if (kind == MeshKind::Shape)
        return IsPlacePiece(name) || std::find(std::begin(kShapes), std::end(kShapes), name) != std::end(kShapes);
    return true;
}

MeshData BuildMesh(const Mesh& mesh) {
    Builder b;
    // Three is the fewest sides that enclose a body; 64 caps the vertices a description can ask
    // for.
    const int segments = std::clamp(mesh.segments, 3, 64);
    const glm::mat4 id(1.0f);
    switch (mesh.kind) {
        case MeshKind::Box:
            b.Box(id, mesh.size, kWhiteTint);
            break;
        case MeshKind::Sphere:
            b.Sphere(id, Vec3(mesh.radius), segments, kWhiteTint);
            break;
        case MeshKind::Cylinder:
            b.Cylinder(id, mesh.radius, mesh.radius, mesh.height, segments, kWhiteTint);
            break;
        case MeshKind::Cone:
            // Raised by half its height, so a cone stands on y = 0, while the cylinder, sphere and
            // capsule are centred on the origin.
            b.Cylinder(At({0, mesh.height * 0.5f, 0}), mesh.radius, 0.0f, mesh.height, segments, kWhiteTint);
            break;
        case MeshKind::Capsule: {
            // The mesh's height includes the round ends: 2 with a radius of 0.5 leaves a straight
            // part of 1, and the spheres at +-0.5 reach +-1. When the height is under two radii
            // the part is 0 and the capsule becomes a sphere.
            const float body = std::max(0.0f, mesh.height - 2.0f * mesh.radius);
            b.Cylinder(id, mesh.radius, mesh.radius, body, segments, kWhiteTint, false);
            b.Sphere(At({0, body * 0.5f, 0}), Vec3(mesh.radius), segments, kWhiteTint);
            b.Sphere(At({0, -body * 0.5f, 0}), Vec3(mesh.radius), segments, kWhiteTint);
            break;
        }
        case MeshKind::Torus:
            b.Torus(id, mesh.radius, mesh.tube, segments, std::max(6, segments / 3), kWhiteTint);
            break;
        case MeshKind::Plane:
            b.Quad(id, {-mesh.size.x * 0.5f, 0, -mesh.size.z * 0.5f}, {-mesh.size.x * 0.5f, 0, mesh.size.z * 0.5f},
                   {mesh.size.x * 0.5f, 0, mesh.size.z * 0.5f}, {mesh.size.x * 0.5f, 0, -mesh.size.z * 0.5f},
                   kWhiteTint);
            // Quad would run u along z here, so the coordinates are taken from the positions
            // instead: u along x, v along z. Setting the normal outright also covers a plane of
            // zero size, which has none to compute; its uv is then 0.5.
            for (Vertex& v : b.data.vertices) {
                v.normal = Vec3(0, 1, 0);
                v.uv = Vec2(v.position.x / std::max(mesh.size.x, 1e-4f) + 0.5f,
                            v.position.z / std::max(mesh.size.z, 1e-4f) + 0.5f);
            }
            break;
        case MeshKind::Quad:
            // Starts at +x so that the face looks towards -z and a picture on it reads the right
            // way round from that side.
            b.Quad(id, {mesh.size.x * 0.5f, -mesh.size.y * 0.5f, 0}, {-mesh.size.x * 0.5f, -mesh.size.y * 0.5f, 0},
                   {-mesh.size.x * 0.5f, mesh.size.y * 0.5f, 0}, {mesh.size.x * 0.5f, mesh.size.y * 0.5f, 0},
                   kWhiteTint);
            for (Vertex& v : b.data.vertices) v.normal = Vec3(0, 0, -1);
            break;
        case MeshKind::Terrain:
            Terrain(b, mesh);
            break;
        case MeshKind::Aircraft:
        case MeshKind::Part:
            b.data = AircraftModel(mesh);
            break;
        case MeshKind::Shape: {
            // The order matters: places and place pieces leave here before the scaling below, and
            // UnitShape comes last because it takes any name.
            if (Place(b, mesh) || BuildPlacePiece(mesh, b.data)) break;
            UnitShape(b, mesh.shape, mesh.seed);
            for (Vertex& v : b.data.vertices) {
                v.position *= mesh.size;
                // Normals divide by the size where positions multiply. With a size of (1, 4, 1)
                // the normal (0.71, 0.71, 0) becomes (0.97, 0.24, 0), as a slope made steeper
                // should. The lower bound avoids dividing by a zero size.
                v.normal = glm::normalize(v.normal / glm::max(mesh.size, Vec3(1e-4f)));
            }
            break;
        }
    }
    // A member of a local is not moved by itself on return; without the move the whole mesh would
    // be copied.
    return std::move(b.data);
}

// A text that stands for the description, so meshes can be compared or looked up by it. A new
// field that affects the build must be added, or different meshes would share a key. Numbers print
// with six significant digits, so 1234.567 and 1234.571 read the same. Segments go in unclamped:
// 64 and 100 differ here though both build with 64.
std::string MeshKey(const Mesh& mesh) {
    std::ostringstream key;
    key << static_cast<int>(mesh.kind) << '|' << mesh.size.x << ',' << mesh.size.y << ',' << mesh.size.z << '|'
        << mesh.radius << '|' << mesh.height << '|' << mesh.tube << '|' << mesh.segments << '|' << mesh.shape << '|'
        << mesh.seed << '|' << mesh.detail;
    return key.str();
}

}  // namespace sky::desktop
