/*
 * Drives the racing kit through engine frames and checks the numbers that come out: rest height,
 * cruise and braking speed, bomb drain, combo expiry and road recycling. The car tests put the
 * player's car on flat ground, set running by hand and then step simulated time. The road test
 * uses a gravity-free body that it places directly, so the distances to segments and gate are
 * exact. Speeds and drain rates are read from the kit's own mode rules, so retuning those moves
 * the expectations with them.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/racing/EndlessRoad.h"
#include "kits/racing/RaceCar.h"
#include "kits/racing/RaceModels.h"
#include "kits/racing/RacePlayer.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// The player's car on a long flat ground, as the race builds it.
struct CarWorld : TestWorld {
    explicit CarWorld(racing::RaceMode mode = racing::RaceMode::OneWay) {
        engine.Construct([&] {
            // In road-sized pieces: the wheels' rays lose a box far longer than that.
            for (int i = 0; i < 24; ++i) {
                GameObject& ground = Create("Ground");
                // The box is 1 high, so a centre at -0.5 puts its top face at y = 0. With 24
                // pieces of length 50 the ground runs from z = -25 to 1175.
                ground.transform().SetPosition({0, -0.5f, 50.0f * static_cast<float>(i)});
                ground.AddComponent<BoxCollider>().size = {40, 1, 50};
            }
            GameObject& car = racing::BuildPlayerCar(engine, {0, 0.6f, 0}, mode, racing::kLooks[0]);
            player = car.GetComponent<RacePlayer>();
            drive = car.GetComponent<RaceCar>();
        });
    }
    RacePlayer* player = nullptr;
    RaceCar* drive = nullptr;
};

TEST(RaceCar, RestsOnItsWheelsThenDrivesToCruiseAndBrakes) {
    CarWorld w;
    // With the engine off the car drops from 0.6 and settles on its springs, so the rest height is
    // measured without any drive.
    w.drive->engineOn = false;
    w.RunSeconds(2.0);
    const float restY = w.player->transform().position().y;
    EXPECT_GT(restY, 0.05f) << "the springs hold the chassis up";
    EXPECT_LT(restY, 0.6f);
    EXPECT_LT(w.player->body->velocity().z, 0.1f);

    w.drive->engineOn = true;
    w.player->running = true;
    w.RunSeconds(12.0);
    // Entry 0 holds the rules of the OneWay mode that CarWorld uses by default; the bomb test
    // reads entry 3 in the same way.
    const float cruise = racing::kModeRules[0].cruiseKmh;
    EXPECT_NEAR(w.player->currentSpeed, cruise, 8.0f) << "automatic acceleration holds the cruise speed";
    EXPECT_GT(w.player->currentDistance, 0.1f);
    EXPECT_GT(w.player->currentScore, 100.0f);
    EXPECT_NEAR(w.player->transform().eulerAngles().y, 0.0f, 0.5f) << "the heading stays down the road";

    w.drive->braking = true;
    w.RunSeconds(2.0);
    EXPECT_LT(w.player->currentSpeed, cruise * 0.7f);
}

TEST(RacePlayer, BombArmsAtItsSpeedAndDrainsBelowIt) {
    CarWorld w(racing::RaceMode::Bomb);
    w.player->running = true;
    w.RunSeconds(1.0);
    EXPECT_FALSE(w.player->bombTriggered) << "still below the bomb's speed";
    EXPECT_FLOAT_EQ(w.player->bombHealth, 100.0f);
    w.RunSeconds(10.0);
    ASSERT_TRUE(w.player->bombTriggered);
    w.drive->braking = true;
    w.RunSeconds(3.0);
    EXPECT_LT(w.player->bombHealth, 100.0f);
    // At this rate a full bar of 100 would empty in the time given, so whatever the first three
    // seconds left is gone by the end.
    w.RunSeconds(100.0f / racing::kModeRules[3].bombDrainPerSecond);
    EXPECT_FLOAT_EQ(w.player->bombHealth, 0.0f);
    EXPECT_TRUE(w.player->Finished());
}

TEST(RacePlayer, ComboGrowsWithNearMissesAndLapses) {
    CarWorld w;
    w.player->running = true;
    w.Frames(1);
    w.player->NearMiss();
    w.player->NearMiss();
    EXPECT_EQ(w.player->combo, 2);
    w.RunSeconds(racing::kComboWindow + 0.2);
    EXPECT_EQ(w.player->combo, 0);
}

TEST(EndlessRoad, SegmentsLeftBehindMoveToTheFront) {
    TestWorld w;
    EndlessRoad* road = nullptr;
    GameObject* car = nullptr;
    w.engine.Construct([&] {
        car = &w.Create("Car");
        car->AddComponent<Rigidbody>().useGravity = false;
        auto& player = car->AddComponent<RacePlayer>();
        player.mode = racing::RaceMode::TimeAttack;
        GameObject& root = w.Create("Road");
        road = &root.AddComponent<EndlessRoad>();
        road->player = player;
        for (int i = 0; i < 4; ++i) {
            GameObject& s = w.Create("Segment" + std::to_string(i), &root.transform());
            s.transform().SetPosition({0, 0, 50.0f * static_cast<float>(i)});
            road->segments.emplace_back(&s);
        }
        road->checkpoint = w.Create("Gate");
    });
    w.Frames(1);
    car->transform().SetPosition({0, 0, 120});
    w.Frames(2);
    // The car is at 120, so segment 0 lies 120 behind and segment 1 only 70. Two lengths are 100,
    // so just the first moves, to 200, the next free place after 150.
    EXPECT_EQ(road->recycled, 1) << "only the one a whole two lengths behind";
    EXPECT_FLOAT_EQ(road->segments[0]->transform().position().z, 200.0f);
    auto* player = car->GetComponent<RacePlayer>();
    player->running = true;
    // The gain must top 5 seconds even after the two frames that follow have run with the player
    // running.
    const float before = player->timeLeft;
    car->transform().SetPosition({0, 0, road->nextCheckpointZ + 1});
    w.Frames(2);
    EXPECT_EQ(road->checkpointsPassed, 1);
    EXPECT_GT(player->timeLeft, before + 5.0f);
}

}  // namespace
}  // namespace sky::test
