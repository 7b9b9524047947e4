/*
 * Checks three pieces of the desktop layer without opening a window: synthesized sound clips,
 * generated meshes and the governor that trades resolution for frame time. The audio tests compare
 * each clip with the engine's table of standard clips. The mesh tests turn a description into
 * vertices with BuildMesh, pass the result through ExpectWellFormed and then measure it with
 * BoundsOf. The governor tests feed made-up frame times to a fresh object and read its scale, so
 * no test depends on another or on real timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "desktop/AudioSynth.h"
#include "desktop/MeshBuilder.h"
#include "desktop/ResolutionGovernor.h"
#include "engine/audio/StandardClips.h"

namespace sky::desktop {
namespace {

// ---- audio synthesis ---------------------------------------------------------------

TEST(AudioSynth, EveryStandardClipIsAsLongAsTheLibrarySaysAndAudible) {
    for (const clips::StandardClip& clip : clips::kStandardClips) {
        const ClipSamples s = SynthesizeClip(clip.name);
        // The expected sample count below is computed from kSynthRate, so a clip at another rate
        // ends the test here instead of failing with a misleading length.
        ASSERT_EQ(s.sampleRate, kSynthRate) << clip.name;
        // Rounds instead of truncating: a float product can land just under a whole number, and a
        // plain cast would then expect one sample too few.
        EXPECT_EQ(s.samples.size(), static_cast<std::size_t>(std::lround(clip.length * kSynthRate))) << clip.name;
        const float peak = PeakLevel(s.samples);
        EXPECT_GT(peak, 0.2f) << clip.name << " is too quiet";
        EXPECT_LT(peak, 0.999f) << clip.name << " clips at full scale";
    }
}

TEST(AudioSynth, LoopingClipsMeetAtSilence) {
    for (const clips::StandardClip& clip : clips::kStandardClips) {
        if (!clip.loops) continue;
        const ClipSamples s = SynthesizeClip(clip.name);
        ASSERT_FALSE(s.samples.empty());
        // The step from the last sample back to the first must be no bigger than the
        // steps inside the clip, or every repeat clicks.
        int steepest = 0;
        // Starts at 1 because each step looks back one sample; a clip of a single sample leaves
        // steepest at 0.
        for (std::size_t i = 1; i < s.samples.size(); ++i) {
            steepest = std::max(steepest, std::abs(s.samples[i] - s.samples[i - 1]));
        }
        // The extra 64 is slack in sample units. With a steepest inner step of 500, a jump of 540
        // across the loop passes and one of 600 fails.
        EXPECT_LE(std::abs(s.samples.front() - s.samples.back()), steepest + 64) << clip.name;
    }
}

TEST(AudioSynth, ClipsDifferAndUnknownNamesAreEmpty) {
    EXPECT_TRUE(SynthesizeClip("no_such_clip").samples.empty());
    // A rate of 0 is accepted input and must give an empty clip, even for a known name.
    EXPECT_EQ(SynthesizeClip(clips::kCoin, 0).samples.size(), 0u);
    const ClipSamples a = SynthesizeClip(clips::kMusicClassic);
    const ClipSamples b = SynthesizeClip(clips::kMusicFavourite);
    // Vectors of different lengths always compare unequal, so without this check the comparison
    // below could pass on length alone.
    ASSERT_EQ(a.samples.size(), b.samples.size());
    EXPECT_NE(a.samples, b.samples) << "two music tracks came out the same";
    // Compares two complete results of the same call, so noise seeded from the clock or carried
    // over between calls would fail here.
    EXPECT_EQ(SynthesizeClip(clips::kExplosion).samples, SynthesizeClip(clips::kExplosion).samples)
        << "synthesis must not depend on the run";
    // The rate argument must change the number of samples and not the duration: 0.08 s at 8000
    // samples a second is 640 samples.
    EXPECT_FLOAT_EQ(SynthesizeClip(clips::kClick, 8000).Seconds(), 0.08f);
}

// ---- procedural meshes -------------------------------------------------------------

struct Bounds {
    // The box starts inside out, one value filling all three components, so the first vertex
    // replaces both corners. A mesh without vertices stays inverted and its max - min comes out
    // negative.
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
};
Bounds BoundsOf(const MeshData& m) {
    Bounds b;
    // The comma joins both updates into the single statement the loop runs; splitting them needs
    // braces, or max would no longer be updated per vertex.
    for (const Vertex& v : m.vertices) b.min = glm::min(b.min, v.position), b.max = glm::max(b.max, v.position);
    return b;
}

// A failed ASSERT returns from this helper only. The calling test is marked as failed but carries
// on with its next line.
void ExpectWellFormed(const MeshData& m, const std::string& what) {
    ASSERT_GT(m.TriangleCount(), 0u) << what;
    EXPECT_EQ(m.indices.size() % 3, 0u) << what;
    // Every index must name an existing vertex. ASSERT stops at the first bad one, so a broken
    // mesh doesn't print thousands of failures.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << what;
    for (const Vertex& v : m.vertices) {
        // A NaN normal fails as well, because its distance from 1 never compares as within the
        // tolerance.
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << what;
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z)) << what;
    }
}

TEST(MeshBuilder, EveryKindBuildsWithinASoftwareRenderersBudget) {
    const Mesh meshes[] = {Mesh::Box({2, 3, 4}),
                           Mesh::Sphere(2),
                           Mesh::Cylinder(1, 3),
                           Mesh::Cone(1, 2),
                           Mesh::Capsule(0.5f, 2),
                           Mesh::Torus(5, 0.5f),
                           Mesh::Plane(100, 50),
                           Mesh{.kind = MeshKind::Quad, .size = {2, 1, 0}},
                           Mesh::Terrain({500, 80, 500}, 3)};
    for (const Mesh& m : meshes) {
        const MeshData data = BuildMesh(m);
        ExpectWellFormed(data, MeshKey(m));
        EXPECT_LT(data.TriangleCount(), 8000u) << MeshKey(m);
    }
    const Bounds box = BoundsOf(BuildMesh(Mesh::Box({2, 3, 4})));
    // Exact comparison is possible because 2, 3 and 4 and their halves have exact float values;
    // sizes such as 0.1 would need a tolerance.
    EXPECT_EQ(box.max - box.min, Vec3(2, 3, 4));
    const Bounds terrain = BoundsOf(BuildMesh(Mesh::Terrain({500, 80, 500}, 3)));
    // Terrain heights must lie between 0 and the size's y. Only the upper end gets room for
    // rounding.
    EXPECT_LE(terrain.max.y, 80.0f + 1e-3f);
    EXPECT_GE(terrain.min.y, 0.0f);
}

TEST(MeshBuilder, NamedModelsAreKnownAndFillTheirSize) {
    const char* shapes[] = {"tree",   "pine",    "building", "house", "tower",    "hangar", "mountain", "pilot",
                            "runway", "balloon", "donut",    "cloud", "asteroid", "planet", "coin",     "arrow"};
    for (const char* name : shapes) {
        EXPECT_TRUE(IsKnownModel(MeshKind::Shape, name)) << name;
        const Mesh mesh = Mesh::Named(name, Vec3(10, 20, 10));
        const MeshData data = BuildMesh(mesh);
        ExpectWellFormed(data, name);
        const Bounds b = BoundsOf(data);
        // Across the box it was asked to fill (lumpy rocks may bulge a little).
        EXPECT_LE(b.max.x - b.min.x, 10.0f * 1.4f) << name;
        // For the width of 10 asked for, 3 to 14 is accepted. Height has only an upper limit, 28,
        // so a flat shape passes.
        EXPECT_GE(b.max.x - b.min.x, 10.0f * 0.3f) << name;
        EXPECT_LE(b.max.y - b.min.y, 20.0f * 1.4f) << name;
    }
    EXPECT_FALSE(IsKnownModel(MeshKind::Shape, "spaceship"));
    EXPECT_FALSE(IsKnownModel(MeshKind::Aircraft, "zeppelin"));
}

TEST(MeshBuilder, AircraftHaveDistinctSilhouettesNoseForward) {
    const char* names[] = {"airliner", "jet", "prop", "private_jet", "helicopter", "shuttle", "biplane"};
    std::set<std::string> silhouettes;
    for (const char* name : names) {
        ASSERT_TRUE(IsKnownModel(MeshKind::Aircraft, name)) << name;
        const MeshData data = BuildMesh(Mesh::Aircraft(name));
        ExpectWellFormed(data, name);
        EXPECT_LT(data.TriangleCount(), 3000u) << name;
        const Bounds b = BoundsOf(data);
        // Compares how far the mesh reaches each way from its origin: with the tail at z = -10 the
        // nose must reach beyond 5.
        EXPECT_GT(b.max.z, -b.min.z * 0.5f) << name << ": the nose should point along +z";
        const Vec3 e = b.max - b.min;
        char key[64];
        // Extents are rounded to half units and triangles grouped by 50, so tiny differences don't
        // count as a new shape. A width of 10.2 prints as 20, and 1240 triangles as 24.
        std::snprintf(key, sizeof key, "%.0f/%.0f/%.0f/%zu", e.x * 2, e.y * 2, e.z * 2, data.TriangleCount() / 50);
        silhouettes.insert(key);
    }
    // Equal keys collapse in the set, so two aircraft that look alike make it smaller than the
    // list of names.
    EXPECT_EQ(silhouettes.size(), std::size(names)) << "two aircraft share a shape";
    const Bounds small = BoundsOf(BuildMesh(Mesh::Aircraft("jet", 1.0f)));
    const Bounds big = BoundsOf(BuildMesh(Mesh::Aircraft("jet", 2.0f)));
    EXPECT_NEAR(big.max.z, 2.0f * small.max.z, 1e-3f);
}

TEST(MeshBuilder, KeysSeparateDescriptionsThatBuildDifferently) {
    EXPECT_EQ(MeshKey(Mesh::Sphere(1)), MeshKey(Mesh::Sphere(1)));
    EXPECT_NE(MeshKey(Mesh::Sphere(1)), MeshKey(Mesh::Sphere(2)));
    EXPECT_NE(MeshKey(Mesh::Terrain({100, 10, 100}, 1)), MeshKey(Mesh::Terrain({100, 10, 100}, 2)));
    EXPECT_NE(MeshKey(Mesh::Aircraft("jet")), MeshKey(Mesh::Aircraft("prop")));
    // Different keys must also mean different geometry. This reads one fixed vertex, so the
    // terrain grid has to keep more than 300 vertices.
    EXPECT_NE(BuildMesh(Mesh::Terrain({100, 10, 100}, 1)).vertices[300].position.y,
              BuildMesh(Mesh::Terrain({100, 10, 100}, 2)).vertices[300].position.y);
}

}  // namespace
}  // namespace sky::desktop

namespace sky::desktop {
namespace {

TEST(ResolutionGovernorTest, StepsDownWhileFramesMissTheBudgetAndBackWhenTheyFit) {
    ResolutionGovernor governor;
    // Stops one frame short of the wait, so the governor must not have acted yet.
    for (int i = 0; i < ResolutionGovernor::kWait - 1; ++i) governor.Add(0.030f);
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f) << "one slow stretch shorter than the wait changes nothing";
    for (int i = 0; i < 400; ++i) governor.Add(0.030f);
    EXPECT_FLOAT_EQ(governor.scale(), ResolutionGovernor::kLowest) << "never below half";
    // By the table in the next test the budget is near 16.7 ms; 16 ms fits it too narrowly to
    // justify stepping up again.
    for (int i = 0; i < 100; ++i) governor.Add(0.016f);
    EXPECT_FLOAT_EQ(governor.scale(), ResolutionGovernor::kLowest) << "inside the budget but not well inside: stays";
    // Long enough to climb all the way back, which also shows that the scale stops at 1.
    for (int i = 0; i < 2000; ++i) governor.Add(0.005f);
    EXPECT_FLOAT_EQ(governor.scale(), 1.0f);
}

TEST(ResolutionGovernorTest, StepsByTheMissButNotForAHitch) {
    struct Case {
        const char* why;
        float seconds;   // every frame of the first stretch
        float hitch;     // one frame of it, or 0
        float expected;  // the share after it
    };
    // clang-format off
    const Case cases[] = {
        {"inside the budget",                     0.015f, 0.0f,  1.0f},
        {"one hitch among good frames",           0.012f, 0.25f, 1.0f},
        {"a little over: the smallest step",      0.0190f, 0.0f, 0.95f},
        {"a fifth over: the pixels a fifth down", 0.0200f, 0.0f, 0.9f},
        {"twice the budget: the largest step",    0.0333f, 0.0f, 0.75f},
    };
    // clang-format on
    for (const Case& c : cases) {
        ResolutionGovernor governor;
        // Exactly kWait frames lead to a single decision, so the result shows the size of one
        // step. The hitch replaces the fourth frame, so kWait must be greater than 3. Taken per
        // side, a scale of 0.9 leaves 0.81 of the pixels, about the fifth its case asks for.
        for (int i = 0; i < ResolutionGovernor::kWait; ++i) governor.Add(i == 3 && c.hitch > 0 ? c.hitch : c.seconds);
        EXPECT_NEAR(governor.scale(), c.expected, 1e-5f) << c.why;
    }
}

}  // namespace
}  // namespace sky::desktop

namespace sky::desktop {
namespace {

TEST(MeshBuilder, PlacesAreOneMeshEachWithinTheBudgetAndStandOnTheGround) {
    struct Case {
        const char* why;
        Mesh mesh;
        float lowest;  // where the place stands
    };
    // clang-format off
    const Case cases[] = {
        {"a city on its street grid",   Mesh{.kind = MeshKind::Shape, .size = {620, 95, 900}, .shape = "city", .seed = 4},          0.0f},
        {"a mountain range",            Mesh{.kind = MeshKind::Shape, .size = {3600, 480, 700}, .shape = "range", .seed = 2},       -250.0f},
        {"clouds well above the ground", Mesh{.kind = MeshKind::Shape, .size = {5000, 240, 5000}, .shape = "clouds", .seed = 1},    100.0f},
        {"an airport: hangars are half-buried barrels", Mesh{.kind = MeshKind::Shape, .size = {0, 0, 1000}, .shape = "airport"}, -22.0f},
        {"a terrain's forest",          Mesh{.kind = MeshKind::Shape, .size = {9000, 160, 9000}, .shape = "forest", .seed = 7},     0.0f},
        {"a quay along the shore",      Mesh::Named("quay", {520, 2.2f, 60}),                                                       0.0f},
        {"a pier: its piles stand in the sea bed", Mesh::Named("pier", {8, 1.8f, 150}),                                            -6.0f},
        {"a moored boat",               Mesh::Named("boat", {5, 6, 16}),                                                            0.0f},
        {"a harbour crane",             Mesh::Named("crane", {16, 48, 40}),                                                         0.0f},
        {"stacked containers",          Mesh::Named("containers", {14, 8, 52}),                                                     0.0f},
        {"a lighthouse",                Mesh::Named("lighthouse", {7, 26, 7}),                                                      0.0f},
        {"a breakwater: its blocks tumble below the water line", Mesh::Named("breakwater", {12, 2.2f, 220}),                      -2.5f},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_TRUE(IsKnownModel(MeshKind::Shape, c.mesh.shape)) << c.why;
        const MeshData data = BuildMesh(c.mesh);
        ExpectWellFormed(data, c.why);
        // A plain box has 12 triangles, so this lower limit catches a place that lost most of its
        // parts.
        EXPECT_GT(data.TriangleCount(), 100u) << c.why;
        EXPECT_LT(data.TriangleCount(), 8000u) << c.why;
        // Only the lower side is checked: a place must not reach below its level, but one floating
        // above it would still pass.
        EXPECT_GE(BoundsOf(data).min.y, c.lowest - 1e-3f) << c.why;
    }
}

}  // namespace
}  // namespace sky::desktop
