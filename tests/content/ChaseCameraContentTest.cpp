#include <gtest/gtest.h>

#include <cmath>

#include "PlaySceneWorld.h"
#include "engine/render/Camera.h"
#include "game/flight/CameraSmoothFollow.h"

namespace sky::test {
namespace {

// How a chase camera frames its target: distance, and the angle between the view's
// centre and the target; and how far its up leans from the world's.
struct Framing {
    float distance;
    float offCentre;  // degrees
    float roll;       // degrees between the view's up and the world's, seen along the view
};

Framing FramingOf(const Transform& camera, Vec3 target) {
    const Vec3 to = target - camera.position();
    const float d = glm::length(to);
    const Vec3 f = camera.forward();
    const float off = glm::degrees(std::acos(std::clamp(glm::dot(f, to / d), -1.0f, 1.0f)));
    const Vec3 levelUp = glm::normalize(Vec3(0, 1, 0) - f * glm::dot(Vec3(0, 1, 0), f));
    const float roll = glm::degrees(std::acos(std::clamp(glm::dot(camera.up(), levelUp), -1.0f, 1.0f)));
    return {d, off, roll};
}

TEST(ChaseCameraInPlay, ThePilotOnFootIsFramedFromBehindNotFromInside) {
    PlaySceneWorld world(4, 0);
    ASSERT_TRUE(world.ready());
    world.RunSeconds(3.0);
    GameObject* camera = world.gm->PlayerPilotCameraFollow.Get();
    ASSERT_TRUE(camera && camera->activeInHierarchy());
    const Framing f = FramingOf(camera->transform(), world.aircraft().transform().position());
    EXPECT_GT(f.distance, 4.0f);
    EXPECT_LT(f.offCentre, 12.0f);
}

TEST(ChaseCameraInPlay, AnAircraftInABankStaysCentredUnderALevelishView) {
    PlaySceneWorld world(1, 0, 2);  // an aerodynamic aircraft: its whole body rolls
    ASSERT_TRUE(world.ready());
    world.Launch({0, 300, 0}, {0, 0, 1}, 60.0f);
    world.RunSeconds(1.0);
    // Held rolled 80 degrees, as in a steep turn.
    Transform& plane = world.aircraft().transform();
    const Quat banked = glm::angleAxis(glm::radians(80.0f), Vec3(0, 0, 1));
    for (int frame = 0; frame < 120; ++frame) {
        plane.SetRotation(banked);
        world.Frames(1);
    }
    Transform& camera = world.ui->mainCamera->transform();
    const auto* follow = world.ui->mainCamera->GetComponent<CameraSmoothFollow>();
    ASSERT_TRUE(follow && follow->target);
    const Framing f = FramingOf(camera, follow->target->transform().position());
    EXPECT_LT(f.offCentre, 12.0f);
    EXPECT_LT(f.roll, 40.0f) << "the horizon leans with the bank, not all the way";
    const Vec3 above = camera.position() - follow->target->transform().position();
    EXPECT_GT(above.y, 0.5f) << "seen from above and behind, not edge-on from the side";
}

}  // namespace
}  // namespace sky::test
