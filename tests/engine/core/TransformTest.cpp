/*
 * Pins down the engine's rotation convention and its transform hierarchy: Euler angles in degrees
 * to quaternions and back, children that follow a parent, reparenting, and LookAt. The Euler tests
 * call free functions, while the transform tests each build a TestWorld of their own, so no object
 * carries over between them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerTest, ConventionTable) {
    struct Case {
        Vec3 euler;
        Vec3 forward;  // where +z ends up
        const char* why;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, "positive yaw turns the nose right"},
        {{0, -90, 0}, {-1, 0, 0}, "negative yaw turns it left"},
        {{90, 0, 0}, {0, -1, 0}, "positive pitch puts the nose down"},
        {{0, 0, 90}, {0, 0, 1}, "roll keeps the nose"},
        {{30, 90, 0}, {glm::cos(glm::radians(30.0f)), -0.5f, 0}, "pitch is applied before yaw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // With pitch 30 and yaw 90 the nose first dips to (0, -0.5, 0.87), then yaw swings its z
        // part onto x, giving (0.87, -0.5, 0). Yaw first would lay the nose along the pitch axis,
        // and there would be no dip.
        ExpectNear(EulerToQuat(c.euler) * kForward, c.forward);
    }
}

TEST(EulerTest, ReadBackInZeroTo360) {
    // Pitch stays within 90 degrees of level here, since a steeper one has a second, equivalent
    // set of angles that could be read back instead.
    const Vec3 cases[] = {{10, 20, 30}, {350, 200, 5}, {0, 359, 0}, {80, 0, 270}};
    for (Vec3 e : cases) ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-2f);
    ExpectNear(QuatToEuler(EulerToQuat({-10, -20, -30})), {350, 340, 330}, 1e-2f);
}

TEST(TransformTest, ChildFollowsParentAndReparentingKeepsWorldPose) {
    TestWorld world;
    GameObject& parent = world.Create("Parent");
    GameObject& child = world.Create("Child", &parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale(Vec3(2.0f));
    // One unit along the child's z is doubled by the parent's scale, turned onto x by its yaw and
    // moved by 10, hence x = 12.
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    // Once detached, the child has to carry the parent's scale of 2 itself to keep its size.
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().lossyScale(), Vec3(2.0f));
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST(TransformTest, ReparentUnderInactiveParentDeactivates) {
    TestWorld world;
    GameObject& shelf = world.Create("Shelf");
    shelf.SetActive(false);
    GameObject& item = world.Create("Item");
    item.transform().SetParent(&shelf.transform());
    EXPECT_FALSE(item.activeInHierarchy());
    EXPECT_EQ(world.engine.Find("Shelf/Item"), nullptr);
    // The item's own active flag was left on, so it comes back with its parent.
    shelf.SetActive(true);
    EXPECT_EQ(world.engine.Find("Shelf/Item"), &item);
}

TEST(TransformTest, LookAtPointsForwardAtTarget) {
    TestWorld world;
    GameObject& cam = world.Create("Cam");
    cam.transform().SetPosition({0, 10, -10});
    cam.transform().LookAt({0, 0, 0});
    ExpectNear(cam.transform().forward(), glm::normalize(Vec3(0, -10, 10)));
    EXPECT_NEAR(cam.transform().eulerAngles().x, 45.0f, 1e-3f);
}

}  // namespace
}  // namespace sky::test
