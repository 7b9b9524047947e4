/*
 * Drives a slider trigger, a spinning rotor and ground steering in a small test world, with
 * objects built inside Construct and results read back from the scene. The first two tests set the
 * time scale to zero to tell game time from real time. The last one calls the fixed step by hand,
 * so no engine frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/AircraftMovementOnGround.h"
#include "game/flight/UseThrottle.h"
#include "game/flight/wingsrotator.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

TEST(UseThrottle, ShowsTheSliderForFiveSecondsOfGameTime) {
    test::TestWorld w;
    GameObject* slider = nullptr;
    Rigidbody* body = nullptr;
    w.engine.Construct([&] {
        slider = &w.Create("slider");
        slider->SetActive(false);
        GameObject& spot = w.Create("Spot");
        spot.transform().SetPosition({0, 0, 20});
        auto& box = spot.AddComponent<BoxCollider>();
        box.size = {20, 20, 4};
        box.isTrigger = true;
        spot.AddComponent<UseThrottle>().slider = *slider;
        GameObject& plane = w.Create("Plane");
        plane.SetTag("Player");
        body = &plane.AddComponent<Rigidbody>();
        body->useGravity = false;
        plane.AddComponent<BoxCollider>().size = Vec3(2.0f);
    });
    w.Frames(1);
    // The aircraft's front face starts at z 1 and the trigger's near face is at 18, so at 40 per
    // second they meet after about 0.43 s.
    body->SetVelocity({0, 0, 40});
    w.RunSeconds(1.0);
    ASSERT_TRUE(slider->activeSelf());
    w.engine.time().SetTimeScale(0.0f);
    w.RunSeconds(10.0);
    EXPECT_TRUE(slider->activeSelf()) << "a pause holds the wait";
    w.engine.time().SetTimeScale(1.0f);
    // About 0.57 s of the wait had passed before the pause. Another 3.9 s makes about 4.5 s, and
    // the 0.7 s after that goes past five.
    w.RunSeconds(3.9);
    EXPECT_TRUE(slider->activeSelf());
    w.RunSeconds(0.7);
    EXPECT_FALSE(slider->activeSelf());
}

TEST(wingsrotator, KeepsTurningInAPause) {
    test::TestWorld w;
    GameObject* rotor = nullptr;
    w.engine.Construct([&] {
        rotor = &w.Create("Rotor");
        auto& spin = rotor->AddComponent<wingsrotator>();
        spin.rotationVector = {0, 90, 0};
        spin.speedtoRotate = 0.5f;
    });
    w.engine.time().SetTimeScale(0.0f);
    w.RunSeconds(1.0);
    // 90 degrees per second at half speed is 45 in one second, although game time stands still.
    EXPECT_NEAR(rotor->transform().eulerAngles().y, 45.0f, 1.0f);
}

TEST(AircraftMovementOnGround, SteersOnlyNearTheGround) {
    const struct {
        float height;
        float yawPerStep;
    } cases[] = {{2.0f, 0.2f}, {7.9f, 0.2f}, {8.0f, 0.0f}, {100.0f, 0.0f}};
    for (const auto& c : cases) {
        test::TestWorld w;
        GameObject* plane = nullptr;
        w.engine.Construct([&] {
            plane = &w.Create("Plane");
            plane->transform().SetPosition({0, c.height, 0});
            plane->AddComponent<AircraftMovementOnGround>();
        });
        w.input().SetAxis("Horizontal", 1.0f);
        auto* steer = plane->GetComponent<AircraftMovementOnGround>();
        // Ten steps of 0.2 degrees turn the aircraft by 2 degrees. The height limit is strict: 7.9
        // steers, 8.0 does not.
        for (int i = 0; i < 10; ++i) steer->FixedUpdate();
        EXPECT_NEAR(WrapAngle180(plane->transform().eulerAngles().y), 10 * c.yawPerStep, 1e-3f) << c.height;
    }
}

}  // namespace
}  // namespace sky
