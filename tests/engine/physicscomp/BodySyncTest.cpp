#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physicscomp/PhysicsFixture.h"

namespace sky::test {
namespace {

const Vec3 kDown{0.0f, -1.0f, 0.0f};

// ---- static colliders follow their transforms ------------------------------------

struct ChangeCase {
    const char* why;
    std::function<void(GameObject& level, GameObject& post, BoxCollider& box)> change;
    float rayX;                 // a ray straight down at this x, from y = 10
    std::optional<float> topY;  // where it should meet the post, or no hit
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.why; }

class StaticChangeTest : public PhysicsFixture, public ::testing::WithParamInterface<ChangeCase> {};

// A post (1 x 1 x 4, long along z) under a level root, both at the origin. Game
// code changes it after it exists; a step later the rays see the change.
TEST_P(StaticChangeTest, ChangesReachTheBodyByTheNextStep) {
    const ChangeCase& c = GetParam();
    GameObject& level = Create("Level");
    GameObject& post = Create("Post", Vec3(0.0f), &level.transform());
    BoxCollider& box = Box(post, {1.0f, 1.0f, 4.0f});
    Steps(1);
    c.change(level, post, box);
    Steps(1);
    const auto hit = physics().Raycast({c.rayX, 10.0f, 0.0f}, kDown);
    ASSERT_EQ(hit.has_value(), c.topY.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->point.y, *c.topY, 1e-3f);
    EXPECT_EQ(hit->collider.Get(), &box);
    EXPECT_FALSE(hit->rigidbody);
    EXPECT_EQ(BodyCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticChangeTest,
    ::testing::Values(
        ChangeCase{"Unchanged", [](GameObject&, GameObject&, BoxCollider&) {}, 0.0f, 0.5f},
        ChangeCase{"Moved",
                   [](GameObject&, GameObject& p, BoxCollider&) {
                       p.transform().SetPosition({5, 0, 0});
                   },
                   5.0f, 0.5f},
        ChangeCase{"MovedAway",
                   [](GameObject&, GameObject& p, BoxCollider&) {
                       p.transform().SetPosition({5, 0, 0});
                   },
                   0.0f, std::nullopt},
        ChangeCase{"ParentMoved",
                   [](GameObject& l, GameObject&, BoxCollider&) {
                       l.transform().SetPosition({5, 0, 0});
                   },
                   5.0f, 0.5f},
        ChangeCase{"Scaled",
                   [](GameObject&, GameObject& p, BoxCollider&) {
                       p.transform().SetLocalScale({1, 4, 1});
                   },
                   0.0f, 2.0f},
        ChangeCase{"ParentScaled",
                   [](GameObject& l, GameObject&, BoxCollider&) {
                       l.transform().SetLocalScale({1, 6, 1});
                   },
                   0.0f, 3.0f},
        // Turned about x, its long side stands up.
        ChangeCase{"Turned",
                   [](GameObject&, GameObject& p, BoxCollider&) {
                       p.transform().SetEulerAngles({90, 0, 0});
                   },
                   0.0f, 2.0f},
        ChangeCase{"Resized",
                   [](GameObject&, GameObject&, BoxCollider& b) {
                       b.size = {1, 6, 1};
                   },
                   0.0f, 3.0f},
        ChangeCase{"CentreRaised",
                   [](GameObject&, GameObject&, BoxCollider& b) {
                       b.center = {0, 2, 0};
                   },
                   0.0f, 2.5f},
        // Layer 2 is skipped by default ray casts.
        ChangeCase{"LayerChanged", [](GameObject&, GameObject& p, BoxCollider&) { p.SetLayer(2); }, 0.0f, std::nullopt},
        ChangeCase{"Disabled", [](GameObject&, GameObject&, BoxCollider& b) { b.SetEnabled(false); }, 0.0f,
                   std::nullopt},
        ChangeCase{"ParentSwitchedOff", [](GameObject& l, GameObject&, BoxCollider&) { l.SetActive(false); }, 0.0f,
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.why); });

// ---- rigidbodies -------------------------------------------------------------------

class RigidbodyTest : public PhysicsFixture {
protected:
    Rigidbody& Ball(Vec3 position) {
        GameObject& ball = Create("Ball", position);
        ball.AddComponent<SphereCollider>();
        return ball.AddComponent<Rigidbody>();
    }
};

// Game code puts a falling ball somewhere else: the body jumps there and keeps
// falling from there, rather than being pulled back.
TEST_F(RigidbodyTest, SettingTheTransformTeleportsTheBody) {
    Rigidbody& rb = Ball({0.0f, 10.0f, 0.0f});
    Steps(5);
    const float fallSpeed = rb.velocity().y;
    ASSERT_LT(fallSpeed, -0.5f);

    rb.transform().SetPosition({20.0f, 10.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(rb.position().x, 20.0f, 1e-4f);
    EXPECT_NEAR(rb.transform().position().x, 20.0f, 1e-4f);
    EXPECT_LT(rb.transform().position().y, 10.0f);
    EXPECT_LT(rb.velocity().y, fallSpeed);
    EXPECT_TRUE(physics().Raycast({20.0f, 20.0f, 0.0f}, kDown));
    EXPECT_FALSE(physics().Raycast({0.0f, 20.0f, 0.0f}, kDown));
}

// Colliders first, as a scene may add them; the rigidbody then takes them into its
// one body, leaving no static bodies behind, and they move with it. Removing the
// rigidbody leaves them static where it ended.
TEST_F(RigidbodyTest, RigidbodyAddedAfterItsCollidersTakesThemIn) {
    GameObject& plane = Create("Plane", {0.0f, 5.0f, 0.0f});
    plane.AddComponent<BoxCollider>().size = {1.0f, 1.0f, 4.0f};
    GameObject& wing = Create("Wing", {0.0f, 5.0f, 0.0f}, &plane.transform());
    BoxCollider& wingBox = wing.AddComponent<BoxCollider>();
    wingBox.size = {8.0f, 0.2f, 1.0f};
    GameObject& gear = Create("Gear", {0.0f, 4.0f, 0.0f}, &plane.transform());
    CapsuleCollider& strut = gear.AddComponent<CapsuleCollider>();
    strut.radius = 0.2f;
    strut.height = 1.0f;
    EXPECT_EQ(BodyCount(), 3u);

    Rigidbody& rb = plane.AddComponent<Rigidbody>();
    EXPECT_EQ(BodyCount(), 1u);
    EXPECT_EQ(wingBox.attachedRigidbody(), &rb);
    // Beside the fuselage only the wing is in the way; the ray names it and its body.
    auto hit = physics().Raycast({3.5f, 10.0f, 0.0f}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &wingBox);
    EXPECT_EQ(hit->rigidbody.Get(), &rb);
    EXPECT_NEAR(hit->point.y, 5.1f, 1e-3f);
    // From below, the strut's lower cap.
    hit = physics().Raycast({0.0f, -10.0f, 0.0f}, -kDown);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &strut);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);

    Steps(25);
    const float dropped = 5.0f - plane.transform().position().y;
    EXPECT_NEAR(dropped, 0.5f * 9.81f * 0.5f * 0.5f, 0.1f);
    hit = physics().Raycast({3.5f, 10.0f, 0.0f}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5.1f - dropped, 1e-3f);
    EXPECT_NEAR(wing.transform().position().y, 5.0f - dropped, 1e-4f);

    world.engine.Destroy(rb);
    EXPECT_EQ(BodyCount(), 3u);
    hit = physics().Raycast({3.5f, 10.0f, 0.0f}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &wingBox);
    EXPECT_FALSE(hit->rigidbody);
    EXPECT_NEAR(hit->point.y, 5.1f - dropped, 1e-3f);
}

struct SettingCase {
    const char* why;
    std::function<void(Rigidbody&)> beforeLive;  // while the scene is being built
    std::function<void(Rigidbody&)> afterLive;   // once the body exists
    float minHeight;                             // after half a second, from 10 m
    float maxHeight;
};
void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.why; }

class SettingTest : public RigidbodyTest, public ::testing::WithParamInterface<SettingCase> {};

// A ball 10 m up, with no floor; free fall takes it down 1.23 m in the half second.
TEST_P(SettingTest, FieldsAndCallsReachTheBody) {
    const SettingCase& c = GetParam();
    GameObject& ball = Create("Ball", {0.0f, 10.0f, 0.0f});
    Rigidbody* rb = nullptr;
    world.engine.Construct([&] {
        ball.AddComponent<SphereCollider>();
        rb = &ball.AddComponent<Rigidbody>();
        if (c.beforeLive) c.beforeLive(*rb);
    });
    if (c.afterLive) c.afterLive(*rb);
    Steps(25);
    const float y = ball.transform().position().y;
    EXPECT_GE(y, c.minHeight);
    EXPECT_LE(y, c.maxHeight);
}

const auto kUp = [](float speed) { return Vec3(0.0f, speed, 0.0f); };

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingTest,
    ::testing::Values(
        SettingCase{"FallsFreely", nullptr, nullptr, 8.65f, 8.85f},
        SettingCase{"GravityOff", nullptr, [](Rigidbody& r) { r.useGravity = false; }, 9.999f, 10.001f},
        SettingCase{"Kinematic", nullptr, [](Rigidbody& r) { r.isKinematic = true; }, 9.999f, 10.001f},
        SettingCase{"HeightFrozen", nullptr,
                    [](Rigidbody& r) { r.constraints = RigidbodyConstraints::FreezePositionY; }, 9.999f, 10.001f},
        // Drag 10 holds it near 1 m/s.
        SettingCase{"Dragged", nullptr, [](Rigidbody& r) { r.drag = 10.0f; }, 9.4f, 9.8f},
        // Thrown up at 10 m/s before it had a body: 10 + 5 - 1.23.
        SettingCase{"VelocitySetBeforeItLives", [](Rigidbody& r) { r.SetVelocity(kUp(10.0f)); }, nullptr, 13.6f, 13.9f},
        // Released from kinematic and pushed in the same breath, as a level start does.
        SettingCase{"ReleasedThenPushed", [](Rigidbody& r) { r.isKinematic = true; },
                    [](Rigidbody& r) {
                        r.isKinematic = false;
                        r.AddForce(kUp(10.0f), ForceMode::VelocityChange);
                    },
                    13.6f, 13.9f},
        SettingCase{"ImpulseOnAHeavyBody", nullptr,
                    [](Rigidbody& r) {
                        r.mass = 4.0f;
                        r.AddForce(kUp(40.0f), ForceMode::Impulse);
                    },
                    13.6f, 13.9f},
        // A kinematic body goes where it is moved and its transform follows.
        SettingCase{"KinematicMoved", [](Rigidbody& r) { r.isKinematic = true; },
                    [](Rigidbody& r) {
                        r.MovePosition({0.0f, 12.0f, 0.0f});
                    },
                    11.999f, 12.001f}),
    [](const auto& info) { return std::string(info.param.why); });

}  // namespace
}  // namespace sky::test
