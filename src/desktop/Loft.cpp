/*
 * Skins a row of cross-sections into a closed triangle surface and also makes the oval and airfoil
 * sections themselves. Loft collects the side strips and the two end caps as loose triangles,
 * measures the volume they enclose to learn which way they face, and only then appends them to the
 * mesh, turned if needed. That test works only while Sides and Cap agree on their winding.
 */
#include "desktop/Loft.h"

#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>

namespace sky::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;

// Tells whether a ring is really one point. Sides then drops the triangle that would have no area,
// and Cap adds nothing.
bool Collapsed(const Ring& ring) {
    for (const Vec3& p : ring) {
        if (glm::length(p - ring.front()) > 1e-5f) return false;
    }
    return true;
}

Vec3 Middle(const Ring& ring) {
    Vec3 sum(0.0f);
    for (const Vec3& p : ring) sum += p;
    return sum / static_cast<float>(ring.size());
}

// Triangles wait here with their own corners, since the whole piece may still have to be turned
// round.
struct Tri {
    Vec3 p[3];
    Vec3 n[3];  // smooth normals; caps use the face's own
    Vec3 tint;
};

// Adds up the signed tetrahedra between the origin and each triangle. For a closed surface the sum
// does not depend on where the origin lies, and it is negative when the triangles face inwards.
float SignedVolume(const std::vector<Tri>& tris) {
    float v = 0.0f;
    for (const Tri& t : tris) v += glm::dot(t.p[0], glm::cross(t.p[1], t.p[2]));
    return v / 6.0f;
}

// The side of the piece: two triangles per quad (one where a ring has collapsed),
// normals from the grid's neighbouring faces.
void Sides(const std::vector<Ring>& rings, const Paint& paint, std::vector<Tri>& tris) {
    const std::size_t n = rings.front().size();
    const std::size_t k = rings.size();
    std::vector<Vec3> normals(k * n, Vec3(0.0f));
    auto at = [&](std::size_t r, std::size_t i) { return rings[r][i % n]; };
    for (std::size_t r = 0; r + 1 < k; ++r) {
        for (std::size_t i = 0; i < n; ++i) {
            // The cross product of the quad's diagonals has twice its area as length, so larger
            // faces weigh more in the smooth normals. It also still works where one edge has
            // shrunk to a point.
            const Vec3 face = glm::cross(at(r, i + 1) - at(r + 1, i), at(r + 1, i + 1) - at(r, i));
            for (auto [rr, ii] : {std::pair{r, i}, {r, i + 1}, {r + 1, i}, {r + 1, i + 1}}) {
                normals[rr * n + ii % n] += face;
            }
        }
    }
    auto normal = [&](std::size_t r, std::size_t i) {
        const Vec3 v = normals[r * n + i % n];
        const float len = glm::length(v);
        return len > 1e-12f ? v / len : Vec3(0, 1, 0);
    };
    for (std::size_t r = 0; r + 1 < k; ++r) {
        const bool lowGone = Collapsed(rings[r]), highGone = Collapsed(rings[r + 1]);
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 a = at(r, i), b = at(r, i + 1), c = at(r + 1, i + 1), d = at(r + 1, i);
            const Vec3 tint = paint((a + b + c + d) * 0.25f);
            const Vec3 na = normal(r, i), nb = normal(r, i + 1), nc = normal(r + 1, i + 1), nd = normal(r + 1, i);
            // Triangle a, b, c uses the lower ring's edge, and a, c, d the upper one's; a
            // collapsed ring leaves its triangle without area.
            if (!lowGone) tris.push_back({{a, b, c}, {na, nb, nc}, tint});
            if (!highGone) tris.push_back({{a, c, d}, {na, nc, nd}, tint});
        }
    }
}

// A flat end: a fan from the ring's middle, turned against the side's first
// (or with its last) strip so the piece's faces agree.
void Cap(const Ring& ring, bool first, const Paint& paint, std::vector<Tri>& tris) {
    if (Collapsed(ring)) return;
    const Vec3 m = Middle(ring);
    const Vec3 tint = paint(m);
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 a = ring[i], b = ring[(i + 1) % n];
        // A shared edge must run opposite ways in its two triangles. The side runs a to b along
        // the first ring, so that cap runs b to a, and the last cap the reverse.
        Tri t = first ? Tri{{m, b, a}, {}, tint} : Tri{{m, a, b}, {}, tint};
        const Vec3 face = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
        const float len = glm::length(face);
        const Vec3 nn = len > 1e-12f ? face / len : Vec3(0, 1, 0);
        t.n[0] = t.n[1] = t.n[2] = nn;
        tris.push_back(t);
    }
}

}  // namespace

void Loft(MeshData& out, const std::vector<Ring>& rings, const Paint& paint) {
    assert(rings.size() >= 2);
    for ([[maybe_unused]] const Ring& r : rings) assert(r.size() == rings.front().size() && r.size() >= 3);
    std::vector<Tri> tris;
    Sides(rings, paint, tris);
    Cap(rings.front(), true, paint, tris);
    Cap(rings.back(), false, paint, tris);
    // Rings may run either way round; the enclosed volume says which way is out.
    const bool inward = SignedVolume(tris) < 0.0f;
    const float side = inward ? -1.0f : 1.0f;
    for (Tri& t : tris) {
        if (inward) {
            // Swapping two corners reverses the winding; their normals must move with them, and
            // `side` then flips the directions.
            std::swap(t.p[1], t.p[2]);
            std::swap(t.n[1], t.n[2]);
        }
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (int j = 0; j < 3; ++j) out.vertices.push_back(Vertex{t.p[j], t.n[j] * side, Vec2(0.0f), t.tint});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
    }
}

Ring Oval(Vec3 centre, float w, float h, int points, float square, float offset) {
    Ring ring;
    ring.reserve(static_cast<std::size_t>(points));
    // An exponent of 1 gives the ellipse. With `square` 4 it is 0.5, which moves the diagonal
    // point from 0.707 out to 0.841. The pow calls take absolute values, since a negative base
    // would give NaN.
    const float e = 2.0f / square;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + offset) / static_cast<float>(points);
        const float c = std::cos(a), s = std::sin(a);
        const float x = std::copysign(std::pow(std::fabs(c), e), c);
        const float y = std::copysign(std::pow(std::fabs(s), e), s);
        ring.push_back(centre + Vec3(x * w, y * h, 0.0f));
    }
    return ring;
}

Ring Airfoil(Vec3 le, Vec3 back, Vec3 up, float chord, float thickness, float from, float to, int points) {
    // A symmetric section whose trailing edge closes to a point.
    auto half = [&](float x) {
        x = std::clamp(x, 0.0f, 1.0f);
        // Half the thickness as a share of the chord: thickness 0.12 at x = 0.3 gives about 0.06.
        // The factors add up to 0 at x = 1, which closes the trailing edge.
        return 5.0f * thickness *
               (0.2969f * std::sqrt(x) - 0.126f * x - 0.3516f * x * x + 0.2843f * x * x * x - 0.1036f * x * x * x * x);
    };
    const int m = std::max(2, points / 2);
    auto station = [&](int j) {
        // Cosine spacing crowds the stations towards both ends: 0 to 1 in four steps gives 0,
        // 0.146, 0.5, 0.854, 1.
        return from + (to - from) * 0.5f * (1.0f - std::cos(kPi * static_cast<float>(j) / static_cast<float>(m)));
    };
    const bool sharpFront = from <= 0.0f, sharpBack = to >= 1.0f;
    Ring ring;
    for (int j = m; j >= 0; --j) {
        const float x = station(j);
        ring.push_back(le + back * (x * chord) + up * (half(x) * chord));
    }
    // The lower side runs back from the front and skips a sharp end, whose point the upper side
    // already holds. Eight points over the full chord give 5 + 3 = 8, but a section cut off at the
    // back gives 5 + 4 = 9.
    for (int j = sharpFront ? 1 : 0; j <= (sharpBack ? m - 1 : m); ++j) {
        const float x = station(j);
        ring.push_back(le + back * (x * chord) - up * (half(x) * chord));
    }
    return ring;
}

}  // namespace sky::desktop
