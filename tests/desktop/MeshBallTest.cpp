/*
 * Checks that the bounding ball computed from a mesh description encloses the geometry built from
 * that same description. One helper builds the mesh, measures its vertices against the ball and
 * reports the mesh's key on failure. The test feeds it primitives, aircraft, named shapes and
 * seeded scenery.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "desktop/MeshBuilder.h"
#include "engine/render/Culling.h"

namespace sky::desktop {
namespace {

// The renderer leaves out what lies outside the view by the ball round each mesh
// description: a ball smaller than the built mesh would drop shapes still on screen.
void ExpectInsideItsBall(const Mesh& mesh) {
    const MeshData data = BuildMesh(mesh);
    const Ball ball = MeshBall(mesh);
    float worst = 0.0f;
    // The farthest vertex decides. A mesh without vertices leaves this at 0 and passes.
    for (const Vertex& v : data.vertices) worst = std::max(worst, glm::length(v.position - ball.centre));
    // The slack covers float rounding only: a ball of radius 100 may be exceeded by about 0.0101.
    EXPECT_LE(worst, ball.radius * 1.0001f + 1e-4f) << MeshKey(mesh);
}

TEST(MeshBall, HoldsEveryKindEveryModelAndEveryPlace) {
    for (const Mesh& m : {Mesh::Box({2, 3, 4}), Mesh::Sphere(2), Mesh::Cylinder(1, 3), Mesh::Cone(1, 2),
                          Mesh::Capsule(0.5f, 2), Mesh::Capsule(1.5f, 2), Mesh::Torus(5, 0.5f), Mesh::Plane(100, 50),
                          Mesh{.kind = MeshKind::Quad, .size = {2, 1, 0}}, Mesh::Terrain({500, 80, 500}, 3),
                          Mesh::Terrain({9000, 160, 9000}, 1)}) {
        ExpectInsideItsBall(m);
    }
    // The last name is no model, so whatever is built for an unknown name must fit its ball too.
    for (const char* name : {"airliner", "jet", "prop", "private_jet", "helicopter", "shuttle", "biplane", "unknown"}) {
        ExpectInsideItsBall(Mesh::Aircraft(name, 1.0f));
        ExpectInsideItsBall(Mesh::Aircraft(name, 2.5f));
    }
    for (const char* name : {"tree", "pine", "building", "house", "tower", "hangar", "mountain", "pilot", "runway",
                             "balloon", "donut", "cloud", "asteroid", "planet", "coin", "arrow", "no such shape"}) {
        ExpectInsideItsBall(Mesh::Named(name, {3, 8, 2}));
    }
    // Several seeds are tried so that the ball isn't merely right for one layout.
    for (int seed : {1, 2, 5}) {
        ExpectInsideItsBall(Mesh{.kind = MeshKind::Shape, .size = {620, 95, 900}, .shape = "city", .seed = seed});
        ExpectInsideItsBall(Mesh{.kind = MeshKind::Shape, .size = {3600, 480, 700}, .shape = "range", .seed = seed});
        ExpectInsideItsBall(Mesh{.kind = MeshKind::Shape, .size = {5000, 240, 5000}, .shape = "clouds", .seed = seed});
        ExpectInsideItsBall(Mesh{.kind = MeshKind::Shape, .size = {9000, 160, 9000}, .shape = "forest", .seed = seed});
    }
    // Only z is given here, so the ball has to hold the built airport although the size says 0 in
    // x and y.
    ExpectInsideItsBall(Mesh{.kind = MeshKind::Shape, .size = {0, 0, 1000}, .shape = "airport"});
    ExpectInsideItsBall(Mesh{.kind = MeshKind::Shape, .size = {0, 0, 300}, .shape = "airport"});
}

}  // namespace
}  // namespace sky::desktop
