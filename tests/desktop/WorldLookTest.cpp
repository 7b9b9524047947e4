#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "desktop/DetailNoise.h"
#include "desktop/MeshBuilder.h"

namespace sky::desktop {
namespace {

float Texel(const DetailNoise& n, int x, int y, int channel) {
    const int s = n.size;
    return n.rgba[static_cast<std::size_t>(((y + s) % s * s + (x + s) % s) * 4 + channel)];
}

// The terrain samples the tile at several scales: a seam or a flat channel would
// show as lines across the land or as no detail at all.
TEST(DetailNoise, EveryChannelTilesWithoutASeamAndHasContrast) {
    const DetailNoise n = DetailNoise::Build(128);
    ASSERT_EQ(n.rgba.size(), 128u * 128u * 4u);
    const char* names[] = {"fine", "patches", "broad", "ridged"};
    for (int c = 0; c < 4; ++c) {
        double inside = 0.0, seamX = 0.0, seamY = 0.0, sum = 0.0, sum2 = 0.0;
        for (int i = 0; i < n.size; ++i) {
            inside += std::fabs(Texel(n, 60, i, c) - Texel(n, 61, i, c));
            seamX += std::fabs(Texel(n, n.size - 1, i, c) - Texel(n, 0, i, c));
            seamY += std::fabs(Texel(n, i, n.size - 1, c) - Texel(n, i, 0, c));
        }
        for (int y = 0; y < n.size; ++y)
            for (int x = 0; x < n.size; ++x) sum += Texel(n, x, y, c), sum2 += Texel(n, x, y, c) * Texel(n, x, y, c);
        const double count = static_cast<double>(n.size) * n.size;
        const double spread = std::sqrt(sum2 / count - (sum / count) * (sum / count));
        EXPECT_LT(seamX, inside * 2.0 + n.size) << names[c];
        EXPECT_LT(seamY, inside * 2.0 + n.size) << names[c];
        EXPECT_GT(spread, 20.0) << names[c] << ": too flat to show";
    }
    // The channels are different noises, not copies.
    double same = 0.0;
    for (std::size_t i = 0; i < n.rgba.size(); i += 4) same += std::fabs(n.rgba[i] - n.rgba[i + 1]);
    EXPECT_GT(same / (n.rgba.size() / 4.0), 10.0);
}

// Seen from the air the land is one smooth surface: every triangle faces up and
// each vertex's normal stays close to those of the triangles round it, so light
// shows no facets along the cells.
TEST(TerrainMesh, FacesUpWithNormalsSmoothAcrossItsCells) {
    const Mesh terrain = Mesh::Terrain({9000.0f, 160.0f, 9000.0f}, 7, 1.0f);
    const MeshData data = BuildMesh(terrain);
    ASSERT_GT(data.TriangleCount(), 1000u);
    EXPECT_LT(data.TriangleCount(), 8000u);
    float worst = 1.0f;
    for (std::size_t t = 0; t < data.indices.size(); t += 3) {
        const Vertex& a = data.vertices[data.indices[t]];
        const Vertex& b = data.vertices[data.indices[t + 1]];
        const Vertex& c = data.vertices[data.indices[t + 2]];
        const Vec3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        ASSERT_GT(face.y, 0.0f) << "triangle " << t / 3 << " faces down";
        for (const Vertex* v : {&a, &b, &c}) worst = std::min(worst, glm::dot(v->normal, face));
    }
    EXPECT_GT(worst, std::cos(glm::radians(30.0f))) << "a vertex normal strays from its faces";
}

// The renderer turns each puff to the camera from what its four corners carry: the
// corner's diagonal in the normal and the radius in uv.x. Every corner of a puff must
// lead back to one centre, or the sprite tears apart on screen.
TEST(CloudMesh, EveryPuffsCornersShareOneCentreAndRadius) {
    const Mesh meshes[] = {Mesh{.kind = MeshKind::Shape, .size = {3200, 210, 3200}, .shape = "clouds", .seed = 3},
                           Mesh::Named("cloud", {120, 50, 80})};
    for (const Mesh& mesh : meshes) {
        const MeshData data = BuildMesh(mesh);
        ASSERT_EQ(data.vertices.size() % 4, 0u) << mesh.shape;
        ASSERT_GE(data.vertices.size() / 4, 5u) << mesh.shape;
        for (std::size_t p = 0; p < data.vertices.size(); p += 4) {
            const Vertex& first = data.vertices[p];
            const Vec3 centre = first.position - Vec3(Vec2(first.normal) * std::sqrt(2.0f) * first.uv.x, 0.0f);
            float spread = 0.0f;
            for (std::size_t k = 0; k < 4; ++k) {
                const Vertex& v = data.vertices[p + k];
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                EXPECT_EQ(v.uv.x, first.uv.x) << "one radius a puff";
                const Vec3 c = v.position - Vec3(Vec2(v.normal) * std::sqrt(2.0f) * v.uv.x, 0.0f);
                spread = std::max(spread, glm::length(c - centre));
            }
            EXPECT_LT(spread, 1e-3f) << mesh.shape << " puff " << p / 4;
            EXPECT_GT(first.uv.x, 1.0f) << "a puff a metre across would not show";
        }
        // Both triangles of each puff use its own four corners.
        for (std::size_t t = 0; t < data.indices.size(); ++t) EXPECT_EQ(data.indices[t] / 4, t / 6);
    }
}

// The pilot on foot is a person 1.8 m tall standing in its box, boots at the bottom
// and helmet at the top, no wider than a person across the hands.
TEST(PilotMesh, StandsTrueToScaleInItsBox) {
    const MeshData data = BuildMesh(Mesh::Named("pilot", {0.62f, 1.8f, 0.36f}));
    ASSERT_GT(data.TriangleCount(), 200u);
    EXPECT_LT(data.TriangleCount(), 2000u);
    Vec3 low(1e9f), high(-1e9f);
    for (const Vertex& v : data.vertices) low = glm::min(low, v.position), high = glm::max(high, v.position);
    EXPECT_NEAR(low.y, -0.9f, 0.02f) << "the boots' soles";
    EXPECT_NEAR(high.y, 0.9f, 0.02f) << "the helmet's top";
    EXPECT_LE(high.x - low.x, 0.64f) << "shoulders and hands";
    EXPECT_LE(high.z - low.z, 0.38f);
    for (const Vertex& v : data.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace sky::desktop
