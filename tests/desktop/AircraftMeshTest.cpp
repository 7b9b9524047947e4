#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <set>
#include <tuple>

#include "desktop/AircraftMesh.h"
#include "desktop/Loft.h"

namespace sky::desktop {
namespace {

using aircraft::AircraftShape;

// Corners closer than a millimetre are one point: quads keep their own corners for
// the livery, so a shared edge is found by where its ends lie.
using Key = std::tuple<long, long, long>;
Key KeyOf(Vec3 p) { return {std::lround(p.x * 1000.0f), std::lround(p.y * 1000.0f), std::lround(p.z * 1000.0f)}; }

// Every edge of a closed surface is used by two triangles, once each way round; a
// mesh of several closed pieces uses each as often one way as the other.
int OpenEdges(const MeshData& m) {
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        for (int j = 0; j < 3; ++j) {
            const Key a = KeyOf(m.vertices[m.indices[t + j]].position);
            const Key b = KeyOf(m.vertices[m.indices[t + (j + 1) % 3]].position);
            if (a == b) continue;
            edges[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
        }
    }
    int open = 0;
    for (const auto& [edge, balance] : edges) open += balance != 0 ? 1 : 0;
    return open;
}

// Triangles whose corners' normals point against the way the triangle faces.
int InwardTriangles(const MeshData& m) {
    int inward = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-7f) continue;
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++inward;
    }
    return inward;
}

float Volume(const MeshData& m) {
    float v = 0.0f;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        v += glm::dot(m.vertices[m.indices[t]].position,
                      glm::cross(m.vertices[m.indices[t + 1]].position, m.vertices[m.indices[t + 2]].position));
    }
    return v / 6.0f;
}

TEST(Loft, ClosesEveryPieceAndTurnsItsNormalsOutWhicheverWayItsRingsRun) {
    const Paint white = [](const Vec3&) { return Vec3(1.0f); };
    auto tube = [](bool reversed) {
        std::vector<Ring> rings;
        for (int i = 0; i < 5; ++i) {
            const float z = static_cast<float>(reversed ? 4 - i : i);
            const float r = i == 4 ? 0.0f : 1.0f;  // a nose collapsed to a point at one end
            rings.push_back(Oval(Vec3(0, 0, z), r, r * 0.8f, 12));
        }
        return rings;
    };
    std::vector<Ring> wing;
    for (float s : {0.0f, 0.5f, 1.0f}) {
        wing.push_back(Airfoil(Vec3(s * 4, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0), 2.0f - s, 0.12f, 0.0f, 1.0f, 14));
    }
    std::vector<Ring> cutWing;  // the stretch in front of an aileron: a flat face at the hinge
    for (float s : {0.0f, 1.0f}) {
        cutWing.push_back(Airfoil(Vec3(-s * 4, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0), 2.0f, 0.12f, 0.0f, 0.7f, 14));
    }
    const struct {
        const char* what;
        std::vector<Ring> rings;
    } cases[] = {
        {"a fuselage nose last", tube(false)},
        {"a fuselage nose first", tube(true)},
        {"a wing to its tip", wing},
        {"a wing cut at the hinge, lofted leftwards", cutWing},
    };
    for (const auto& c : cases) {
        MeshData m;
        Loft(m, c.rings, white);
        EXPECT_EQ(OpenEdges(m), 0) << c.what;
        EXPECT_EQ(InwardTriangles(m), 0) << c.what;
        EXPECT_GT(Volume(m), 0.0f) << c.what;
    }
}

TEST(Loft, PaintsEachQuadByWhereItLies) {
    MeshData m;
    const Vec3 red(1, 0, 0), blue(0, 0, 1);
    Loft(m, {Oval(Vec3(0, 0, 0), 1, 1, 8), Oval(Vec3(0, 0, 2), 1, 1, 8)},
         [&](const Vec3& at) { return at.y > 0.0f ? red : blue; });
    int reds = 0;
    for (const Vertex& v : m.vertices) {
        if (std::fabs(v.normal.z) > 0.9f) continue;  // the end caps
        // The ring's corners lie on y = 0, so no quad straddles it.
        EXPECT_TRUE(v.tint == red ? v.position.y >= -1e-4f : v.position.y <= 1e-4f) << v.position.y;
        reds += v.tint == red ? 1 : 0;
    }
    EXPECT_GT(reds, 0);
}

MeshData WholeAircraft(const AircraftShape& shape) {
    MeshData all = BuildAircraftBody(shape);
    auto add = [&all](const MeshData& part) {
        const auto base = static_cast<std::uint32_t>(all.vertices.size());
        all.vertices.insert(all.vertices.end(), part.vertices.begin(), part.vertices.end());
        for (std::uint32_t i : part.indices) all.indices.push_back(base + i);
    };
    add(BuildAircraftPart(shape, "Gear"));
    for (const aircraft::MovingPart& part : aircraft::MovingParts(shape)) add(BuildAircraftPart(shape, part.name));
    return all;
}

TEST(AircraftMesh, EveryModelIsClosedFacesOutAndStaysWithinATriangleBudget) {
    for (const AircraftShape& shape : aircraft::AircraftShapes()) {
        SCOPED_TRACE(std::string(shape.id));
        const MeshData body = BuildAircraftBody(shape);
        const MeshData all = WholeAircraft(shape);
        EXPECT_EQ(OpenEdges(body), 0);
        EXPECT_EQ(InwardTriangles(all), 0);
        // A software renderer draws a sky full of these at 60 frames a second.
        EXPECT_LT(all.TriangleCount(), 4000u);
        EXPECT_GT(body.TriangleCount(), 500u);
        for (const Vertex& v : all.vertices) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z));
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        }
    }
}

// A part is built in its own frame; put back by that frame it must sit on the
// aircraft (a wrong frame throws an aileron off the wing or a propeller into the cabin).
TEST(AircraftMesh, MovingPartsPutBackByTheirFramesSitWhereTheBodyLeftRoomForThem) {
    for (const AircraftShape& shape : aircraft::AircraftShapes()) {
        SCOPED_TRACE(std::string(shape.id));
        Vec3 lo(1e9f), hi(-1e9f);
        for (const Vertex& v : BuildAircraftBody(shape).vertices)
            lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        for (const aircraft::MovingPart& part : aircraft::MovingParts(shape)) {
            const MeshData mesh = BuildAircraftPart(shape, part.name);
            ASSERT_GT(mesh.TriangleCount(), 0u) << part.name;
            const bool spins = part.kind == aircraft::PartKind::Propeller || part.kind == aircraft::PartKind::Rotor ||
                               part.kind == aircraft::PartKind::TailRotor;
            // Control surfaces reach no further than a chord behind the fixed part.
            const Vec3 slack = spins ? Vec3(shape.span * 0.5f + 1.0f) : Vec3(0.02f * shape.length);
            for (const Vertex& v : mesh.vertices) {
                const Vec3 at = part.pivot + part.rotation * v.position;
                ASSERT_TRUE(glm::all(glm::greaterThanEqual(at, lo - slack)) &&
                            glm::all(glm::lessThanEqual(at, hi + slack)))
                    << part.name << " at " << at.x << ", " << at.y << ", " << at.z;
            }
        }
    }
    EXPECT_EQ(BuildAircraftPart(*aircraft::FindAircraftShape("jet"), "Propeller").TriangleCount(), 0u)
        << "a jet has no propeller to build";
}

}  // namespace
}  // namespace sky::desktop
