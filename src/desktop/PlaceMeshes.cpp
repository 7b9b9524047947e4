/*
 * Builds harbour pieces as triangle lists out of two primitives, boxes and tapered cylinders.
 * BuildPlacePiece checks the mesh's kind and name, wraps the output in a Parts and hands it with
 * the mesh's size to one builder per piece. The builders work in metres with y up and x and z
 * centred on the origin, and colour each part through its vertex tint. Variation comes from fixed
 * starting values, so the same name and size give the same geometry again.
 */
#include "desktop/PlaceMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>

namespace sky::desktop {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr std::string_view kPieces[] = {"quay", "pier", "boat", "crane", "containers", "lighthouse", "breakwater"};

const Vec3 kConcrete{0.72f, 0.71f, 0.68f};
const Vec3 kDarkMetal{0.2f, 0.21f, 0.23f};
const Vec3 kWood{0.52f, 0.4f, 0.28f};
const Vec3 kGlass{0.14f, 0.2f, 0.28f};
const Vec3 kWhiteTint{1.0f};  // wears the material's colour

// Appends boxes and cylinders placed by a matrix, each vertex tinted.
struct Parts {
    MeshData& data;

    // Normals go through the inverse transpose so that they stay perpendicular to their surface
    // under uneven scaling, and are then brought back to unit length. Positions take the matrix as
    // it is.
    void Vertex(const glm::mat4& m, Vec3 p, Vec3 n, Vec2 uv, Vec3 tint) {
        const Vec3 mapped = glm::mat3(glm::transpose(glm::inverse(m))) * n;
        data.vertices.push_back(desktop::Vertex{Vec3(m * Vec4(p, 1.0f)), glm::normalize(mapped), uv, tint});
    }
    // The index the next vertex will get. Read it before appending a part's vertices, because that
    // part's indices count from it.
    std::uint32_t Base() const { return static_cast<std::uint32_t>(data.vertices.size()); }

    // Appends 24 vertices and 36 indices. Corners are not shared between faces, so each face keeps
    // its own flat normal and its own 0..1 texture square.
    void Box(const glm::mat4& m, Vec3 size, Vec3 tint) {
        const Vec3 h = size * 0.5f;
        // Each face: its normal and two axes across it.
        const std::array<std::array<Vec3, 3>, 6> faces = {{{Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
                                                           {Vec3(0, 0, -1), Vec3(-1, 0, 0), Vec3(0, 1, 0)},
                                                           {Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
                                                           {Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
                                                           {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
                                                           {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)}}};
        for (const auto& [n, u, v] : faces) {
            const auto base = Base();
            // The face centre lies half the size along the normal, and du and dv reach from there
            // to the edges. For size (4, 2, 6) the +x face is centred at (2, 0, 0), with du = (0,
            // 0, -3) and dv = (0, 1, 0).
            const Vec3 c = n * h, du = u * h, dv = v * h;
            Vertex(m, c - du - dv, n, {0, 0}, tint);
            Vertex(m, c + du - dv, n, {1, 0}, tint);
            Vertex(m, c + du + dv, n, {1, 1}, tint);
            Vertex(m, c - du + dv, n, {0, 1}, tint);
            data.indices.insert(data.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    // Along y, centred; radius r0 at the bottom, r1 at the top, with a top cap.
    void Cylinder(const glm::mat4& m, float r0, float r1, float height, int segments, Vec3 tint) {
        const auto base = Base();
        // The rise of the side's normal equals how much the radius shrinks per metre: 2 m
        // narrowing to 1 m over 4 m gives 0.25, a normal tilted slightly up. The floor on height
        // avoids dividing by zero.
        const float slope = (r0 - r1) / std::max(height, 1e-3f);
        // Runs to segments inclusive: the last column repeats the first column's position, so the
        // index loop can use a + 2 and a + 3 without wrapping round.
        for (int s = 0; s <= segments; ++s) {
            const float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
            const Vec3 n = glm::normalize(Vec3(dir.x, slope, dir.z));
            Vertex(m, dir * r0 - Vec3(0, height * 0.5f, 0), n, {0, 0}, tint);
            Vertex(m, dir * r1 + Vec3(0, height * 0.5f, 0), n, {0, 1}, tint);
        }
        for (int s = 0; s < segments; ++s) {
            const auto a = base + static_cast<std::uint32_t>(2 * s);
            data.indices.insert(data.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
        // A cone that closes to a point has nothing to cap. Otherwise the cap gets its own centre
        // and ring with straight-up normals, which keeps the rim a hard edge instead of blending
        // with the side's normals.
        if (r1 <= 0.0f) return;
        const auto centre = Base();
        Vertex(m, Vec3(0, height * 0.5f, 0), Vec3(0, 1, 0), {0.5f, 0.5f}, tint);
        for (int s = 0; s <= segments; ++s) {
            const float a = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            Vertex(m, Vec3(std::cos(a) * r1, height * 0.5f, std::sin(a) * r1), Vec3(0, 1, 0), {0.5f, 0.5f}, tint);
        }
        for (int s = 0; s < segments; ++s) {
            // The ring starts one past the centre vertex, hence the + 1.
            const auto a = centre + 1 + static_cast<std::uint32_t>(s);
            data.indices.insert(data.indices.end(), {centre, a + 1, a});
        }
    }
};

glm::mat4 At(Vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

void Quay(Parts& b, Vec3 s) {
    b.Box(At({0, s.y * 0.5f, 0}), s, kConcrete);
    b.Box(At({0, s.y + 0.3f, s.z * 0.5f - 0.6f}), {s.x, 0.6f, 1.2f}, Vec3(0.85f, 0.75f, 0.2f));  // the kerb
    // Bollards start 8 m from one end and stop at least 4 m short of the other. A 60 m quay gets
    // two, at x = -22 and 4; one of 12 m or less gets none.
    for (float x = -s.x * 0.5f + 8.0f; x < s.x * 0.5f - 4.0f; x += 26.0f)
        b.Cylinder(At({x, s.y + 0.6f, s.z * 0.5f - 2.5f}), 0.45f, 0.35f, 1.2f, 6, kDarkMetal);
    // Fenders on the sea face.
    for (float x = -s.x * 0.5f + 12.0f; x < s.x * 0.5f; x += 40.0f)
        b.Box(At({x, s.y * 0.45f, s.z * 0.5f + 0.3f}), {1.6f, s.y * 0.6f, 0.6f}, kDarkMetal);
}

// A wall of concrete out to sea along z, armoured with tumbled blocks on both flanks.
void Breakwater(Parts& b, Vec3 s) {
    b.Box(At({0, s.y * 0.5f, 0}), s, kConcrete * 0.9f);
    // A fixed start makes the tumble repeatable: the same size gives the same blocks each time it
    // is built.
    std::uint32_t dice = 2654435761u;
    for (float z = -s.z * 0.5f + 2.0f; z < s.z * 0.5f; z += 7.0f) {
        for (float side : {-1.0f, 1.0f}) {
            dice = dice * 1664525u + 1013904223u;
            // The top byte, 0..255, is spread over -25 to 25 degrees: 51 gives -15. Two other bits
            // pick one of four greys below, so tilt and shade do not move together.
            const float tilt = static_cast<float>(dice >> 24) / 255.0f * 50.0f - 25.0f;
            const glm::mat4 m = glm::rotate(At({side * (s.x * 0.5f + 1.2f), s.y * 0.3f, z}), glm::radians(tilt),
                                            glm::normalize(Vec3(1.0f, 0.5f, side)));
            b.Box(m, Vec3(2.6f), kConcrete * (0.75f + 0.2f * static_cast<float>((dice >> 16) & 3) / 3.0f));
        }
    }
}

void Pier(Parts& b, Vec3 s) {
    const float deck = s.y;
    b.Box(At({0, deck - 0.3f, 0}), {s.x, 0.6f, s.z}, kWood);
    // Rows of piles and posts start 4 m in and repeat every 16 m, so a 40 m pier has them at z =
    // -16, 0 and 16. Piles reach from 6 m below zero up to deck level: with the deck at 2 m, a
    // pile is 8 m long and centred at -2.
    for (float z = -s.z * 0.5f + 4.0f; z < s.z * 0.5f; z += 16.0f) {
        for (float x : {-s.x * 0.5f + 0.6f, s.x * 0.5f - 0.6f})
            b.Box(At({x, deck * 0.5f - 3.0f, z}), {0.8f, deck + 6.0f, 0.8f}, kWood * 0.7f);  // piles
        for (float x : {-s.x * 0.5f + 0.3f, s.x * 0.5f - 0.3f})
            b.Box(At({x, deck + 0.5f, z}), {0.25f, 1.0f, 0.25f}, Vec3(0.9f));  // rail posts
    }
    // The rails run the full length, centred on the height where the 1 m posts end.
    for (float x : {-s.x * 0.5f + 0.3f, s.x * 0.5f - 0.3f})
        b.Box(At({x, deck + 1.0f, 0}), {0.2f, 0.15f, s.z}, Vec3(0.9f));
}

void Boat(Parts& b, Vec3 s) {
    // The hull: a wide box, the bow a narrowing wedge of boxes, a coloured stripe.
    const float hull = s.y * 0.35f;
    // The main hull covers z from -0.5 to 0.3 of the length, which leaves the last fifth for the
    // bow.
    b.Box(At({0, hull * 0.5f, -s.z * 0.1f}), {s.x, hull, s.z * 0.8f}, kWhiteTint);
    // The bow boxes shrink to 0.78, 0.56, 0.34 and 0.12 of the width. They step by 0.05 of the
    // length but are 0.06 long, so neighbours overlap and show no gap.
    for (int i = 0; i < 4; ++i) {
        const float k = 1.0f - 0.22f * static_cast<float>(i + 1);
        b.Box(At({0, hull * 0.5f + 0.1f * i, s.z * (0.3f + 0.05f * i)}),
              {s.x * k, hull * (1.0f - 0.1f * i), s.z * 0.06f}, kWhiteTint);
    }
    // Slightly wider than the hull, so the stripe stands proud of its sides; at equal width the
    // two surfaces would flicker against each other.
    b.Box(At({0, hull * 0.8f, -s.z * 0.1f}), {s.x * 1.02f, hull * 0.15f, s.z * 0.8f}, Vec3(0.12f, 0.3f, 0.6f));
    b.Box(At({0, hull * 0.05f, -s.z * 0.1f}), {s.x * 0.98f, hull * 0.1f, s.z * 0.78f}, Vec3(0.6f, 0.15f, 0.12f));
    // Cabin with windows, a mast.
    b.Box(At({0, hull + s.y * 0.12f, -s.z * 0.15f}), {s.x * 0.6f, s.y * 0.24f, s.z * 0.35f}, Vec3(0.95f));
    // The glass band is wider than the cabin for the same reason as the hull's stripe.
    b.Box(At({0, hull + s.y * 0.15f, -s.z * 0.15f}), {s.x * 0.62f, s.y * 0.08f, s.z * 0.3f}, kGlass);
    b.Cylinder(At({0, hull + s.y * 0.4f, -s.z * 0.05f}), 0.12f, 0.08f, s.y * 0.55f, 5, Vec3(0.85f));
}

void Crane(Parts& b, Vec3 s) {
    // Four legs on rails, a portal, the machine house, and the boom out over the water.
    const float portal = s.y * 0.55f;
    for (float x : {-s.x * 0.5f + 1.0f, s.x * 0.5f - 1.0f}) {
        for (float z : {-s.z * 0.25f, s.z * 0.25f}) b.Box(At({x, portal * 0.5f, z}), {1.4f, portal, 1.4f}, kWhiteTint);
        b.Box(At({x, portal * 0.3f, 0}), {0.8f, 0.8f, s.z * 0.5f}, kWhiteTint);  // a brace
    }
    b.Box(At({0, portal, 0}), {s.x, 2.4f, s.z * 0.6f}, kWhiteTint);
    b.Box(At({0, portal + 3.5f, -s.z * 0.1f}), {s.x * 0.5f, 4.5f, s.z * 0.3f}, Vec3(0.85f, 0.85f, 0.82f));
    b.Box(At({0, portal + 3.5f, -s.z * 0.1f + s.z * 0.15f}), {s.x * 0.5f, 1.2f, 0.1f}, kGlass);
    // The boom leans up towards the sea, and an A-frame holds it.
    const float boom = s.z * 0.9f;
    // The right-hand offset moves the boom half its length forward before the turn, so it tilts
    // about its inner end and not its middle. Minus 12 degrees about x lifts the +z end: a 50 m
    // boom rises about 10.4 m.
    b.Box(
        glm::rotate(At({0, portal + 6.0f, s.z * 0.05f}), glm::radians(-12.0f), Vec3(1, 0, 0)) * At({0, 0, boom * 0.5f}),
        {2.0f, 1.6f, boom}, kWhiteTint);
    b.Box(At({0, portal + 9.0f, -s.z * 0.05f}), {1.0f, 8.0f, 1.0f}, kWhiteTint);
    // Centred 1 m below the full height and 2 m tall, so its top lies exactly at s.y.
    b.Box(At({0, s.y - 1.0f, -s.z * 0.05f}), {1.4f, 2.0f, 1.4f}, kDarkMetal);
    // The hook on its cable.
    b.Box(At({0, portal * 0.6f + 4.0f, s.z * 0.55f}), {0.12f, portal * 0.8f, 0.12f}, kDarkMetal);
    // The hook is centred on the cable's lower end: the cable spans 0.2 to 1.0 of the portal
    // height, both raised by 4 m.
    b.Box(At({0, portal * 0.2f + 4.0f, s.z * 0.55f}), {1.2f, 1.0f, 1.2f}, Vec3(0.85f, 0.7f, 0.1f));
}

void Containers(Parts& b, Vec3 s) {
    // Rows of 12 m boxes, two or three high, in the colours of the lines that own them.
    const Vec3 colours[] = {{0.7f, 0.2f, 0.15f}, {0.15f, 0.35f, 0.65f}, {0.85f, 0.55f, 0.15f},
                            {0.2f, 0.5f, 0.3f},  {0.55f, 0.55f, 0.58f}, {0.6f, 0.25f, 0.45f}};
    constexpr float kLength = 12.0f, kWidth = 2.5f, kHigh = 2.6f;
    // Counts how many containers fit with their gaps, with at least one each way so that a tiny
    // size still shows something. A size of 15 by 8 by 30 gives 5 rows, 3 tiers and 2 columns.
    const int rows = std::max(1, static_cast<int>(s.x / (kWidth + 0.3f)));
    const int cols = std::max(1, static_cast<int>(s.z / (kLength + 0.5f)));
    const int tiers = std::max(1, static_cast<int>(s.y / kHigh));
    std::uint32_t dice = 2166136261u;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Mixing in the row and column varies the stacks, and the running value carries over,
            // so changing the loop order changes the whole yard.
            dice = (dice ^ static_cast<std::uint32_t>(r * 31 + c)) * 16777619u;
            const int high = 1 + static_cast<int>(dice % static_cast<std::uint32_t>(tiers));
            for (int t = 0; t < high; ++t) {
                // Subtracting half of the count less one centres the grid on the origin: with 5
                // rows, row 0 lies two pitches out at x = -5.6.
                const Vec3 at{(static_cast<float>(r) - (rows - 1) * 0.5f) * (kWidth + 0.3f), kHigh * (t + 0.5f),
                              (static_cast<float>(c) - (cols - 1) * 0.5f) * (kLength + 0.5f)};
                b.Box(At(at), {kWidth, kHigh - 0.05f, kLength}, colours[(dice >> (4 + t * 3)) % std::size(colours)]);
            }
        }
    }
}

void Lighthouse(Parts& b, Vec3 s) {
    const float r = s.x * 0.5f;
    const int bands = 5;
    const float tower = s.y * 0.8f;
    for (int i = 0; i < bands; ++i) {
        const float y0 = tower * static_cast<float>(i) / bands, y1 = tower * static_cast<float>(i + 1) / bands;
        // The radius falls in a straight line to 65% at the top, and a band's upper radius equals
        // the next one's lower radius, so the bands meet without a step. With r = 4 and a 20 m
        // tower, the first band goes from 4 to 3.72.
        const float r0 = r * (1.0f - 0.35f * y0 / tower), r1 = r * (1.0f - 0.35f * y1 / tower);
        b.Cylinder(At({0, (y0 + y1) * 0.5f, 0}), r0, r1, y1 - y0, 12, i % 2 ? Vec3(0.8f, 0.15f, 0.12f) : Vec3(0.95f));
    }
    b.Cylinder(At({0, tower + s.y * 0.06f, 0}), r * 0.55f, r * 0.55f, s.y * 0.12f, 10, Vec3(1.0f, 0.9f, 0.55f));
    // The zero top radius makes this roof a cone. It starts where the lantern ends and its tip
    // reaches exactly s.y.
    b.Cylinder(At({0, tower + s.y * 0.16f, 0}), r * 0.7f, 0.0f, s.y * 0.08f, 10, Vec3(0.8f, 0.15f, 0.12f));
}

}  // namespace

bool IsPlacePiece(std::string_view name) {
    return std::find(std::begin(kPieces), std::end(kPieces), name) != std::end(kPieces);
}

// On false, out is left untouched. On true, the piece is appended to whatever out already holds,
// with indices offset to match. The last branch takes any listed name not tested before it, so a
// new entry in kPieces needs its own branch or it will be built as a lighthouse.
bool BuildPlacePiece(const Mesh& mesh, MeshData& out) {
    if (mesh.kind != MeshKind::Shape || !IsPlacePiece(mesh.shape)) return false;
    Parts b{out};
    const Vec3 s = mesh.size;
    if (mesh.shape == "quay")
        Quay(b, s);
    else if (mesh.shape == "pier")
        Pier(b, s);
    else if (mesh.shape == "boat")
        Boat(b, s);
    else if (mesh.shape == "crane")
        Crane(b, s);
    else if (mesh.shape == "containers")
        Containers(b, s);
    else if (mesh.shape == "breakwater")
        Breakwater(b, s);
    else
        Lighthouse(b, s);
    return true;
}

}  // namespace sky::desktop
