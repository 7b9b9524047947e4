#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physicscomp/PhysicsFixture.h"

namespace sky::test {
namespace {

// Along +z from z = -10: a static trigger at z = 0, a wall on layer 2 at 5, a wall
// on layer 8 at 10 and one on layer 0 at 15, each 1 m thick. Layers are set after
// the colliders exist, as a scene might.
class QueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        Place("Trigger", 0.0f, 0, true);
        Place("IgnoreRay", 5.0f, 2, false);
        Place("Wall", 10.0f, 8, false);
        Place("Far", 15.0f, 0, false);
        Steps(1);
    }
    void Place(const std::string& name, float z, int layer, bool trigger) {
        GameObject& o = Create(name, {0.0f, 0.0f, z});
        Box(o, {4.0f, 4.0f, 1.0f}, trigger);
        o.SetLayer(layer);
    }
};

struct RayCase {
    const char* why;
    std::uint32_t mask;
    bool hitTriggers;
    const char* expected;  // empty: no hit
    float distance;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.why; }

class RayTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTest, NearestColliderOnTheMask) {
    const RayCase& c = GetParam();
    const auto hit = physics().Raycast({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 3.0f}, kUnlimited, c.mask, c.hitTriggers);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Masks, RayTest,
                         ::testing::Values(RayCase{"DefaultSkipsTriggersAndLayer2", kDefaultRaycastLayers, false,
                                                   "Wall", 19.5f},
                                           RayCase{"TriggersWhenAsked", kDefaultRaycastLayers, true, "Trigger", 9.5f},
                                           RayCase{"Layer2WhenNamed", 1u << 2, false, "IgnoreRay", 14.5f},
                                           RayCase{"OnlyLayer0", 1u << 0, false, "Far", 24.5f},
                                           RayCase{"NothingOnTheMask", 1u << 9, false, "", 0.0f}),
                         [](const auto& info) { return std::string(info.param.why); });

TEST_F(QueryTest, LinecastStopsAtItsEnd) {
    EXPECT_FALSE(physics().Linecast({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 9.0f}));
    const auto hit = physics().Linecast({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 11.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Wall");
}

// A ball rests against the layer-8 wall; the sphere finds the colliders it
// reaches on the mask, and of a rigidbody's body only the parts it reaches.
TEST_F(QueryTest, OverlapSphereFindsTheCollidersItReaches) {
    GameObject& ball = Create("Ball", {0.0f, 0.0f, 8.0f});
    ball.AddComponent<SphereCollider>();
    GameObject& tail = Create("Tail", {0.0f, 0.0f, 6.8f}, &ball.transform());
    tail.AddComponent<SphereCollider>();
    Rigidbody& rb = ball.AddComponent<Rigidbody>();
    rb.useGravity = false;
    Steps(1);

    const auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(physics().OverlapSphere({0.0f, 0.0f, 9.0f}, 1.0f)), (std::vector<std::string>{"Ball", "Wall"}));
    EXPECT_EQ(names(physics().OverlapSphere({0.0f, 0.0f, 9.0f}, 1.0f, 1u << 8)), (std::vector<std::string>{"Wall"}));
    EXPECT_EQ(names(physics().OverlapSphere({0.0f, 0.0f, 7.4f}, 0.2f)), (std::vector<std::string>{"Ball", "Tail"}));

    // The rigidbody's layer is its body's: moved onto the wall's layer, it is found with it.
    ball.SetLayer(8);
    Steps(1);
    EXPECT_EQ(names(physics().OverlapSphere({0.0f, 0.0f, 9.0f}, 1.0f, 1u << 8)),
              (std::vector<std::string>{"Ball", "Wall"}));
}

}  // namespace
}  // namespace sky::test
