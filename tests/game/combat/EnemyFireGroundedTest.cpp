/*
 * Checks how a ground enemy chooses between patrolling and shooting, how it takes damage and dies,
 * and how a turret on a moving carrier does much the same. CombatWorld supplies a still aircraft
 * at the origin, enemies on a straight path and counters for bullets, blasts and wrecks. Tests
 * move the aircraft to change the distance, run simulated time, then read the path's speed and the
 * counters. A speed of 0 means the vehicle has halted to fire, and 5 means it is driving on.
 */
#include <gtest/gtest.h>

#include "game/combat/CombatWorld.h"
#include "game/combat/TurretShooter.h"

namespace sky {
namespace {

// The range is compared with the square of the distance: 99 m gives 9801, within 10000, while
// 100.5 m gives 10100.25, beyond it.
TEST(EnemyFireGrounded, MaxRangeIsASquaredDistance) {
    struct Case {
        float distance;
        bool engages;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {99.0f,  true,  "maxRange 10000 is 100 m: inside"},
        {100.5f, false, "just outside 100 m"},
        {5000.0f, false, "10000 read as metres would engage here"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new world for each case, so the bullet count starts at zero and no earlier enemy is
        // left to fire.
        test::CombatWorld world;
        EnemyFireGrounded& enemy = world.MakeEnemy({0, 0, c.distance});
        enemy.maxRange = 10000.0f;
        world.Frames(2);
        EXPECT_EQ(enemy.isInRange, c.engages) << c.why;
        EXPECT_FLOAT_EQ(enemy.spline->speed, c.engages ? 0.0f : 5.0f) << c.why;
        EXPECT_EQ(world.bullets > 0, c.engages) << c.why;
    }
}

TEST(EnemyFireGrounded, PatrolsOutOfRangeStopsInRangeAndDrivesOnWhenThePlayerLeaves) {
    test::CombatWorld world;
    EnemyFireGrounded& enemy = world.MakeEnemy({0, 0, 300});
    // 200 m, squared. The truck starts 300 m away, so it patrols at first.
    enemy.maxRange = 200.0f * 200.0f;
    world.RunSeconds(2.0);
    EXPECT_NEAR(enemy.transform().position().z, 310.0f, 0.5f);  // 5 m/s
    // About 60 m back along the path and 50 m up: 3600 + 2500 = 6100, well inside 40000, so the
    // truck halts. Being 50 m higher also shows that the truck does not pitch up towards its
    // target.
    world.aircraft.transform().SetPosition({0, 50, 250});
    world.RunSeconds(2.0);
    const float stopped = enemy.transform().position().z;
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(enemy.transform().position().z, stopped);
    // Turned to the aircraft about the vertical axis only.
    EXPECT_NEAR(enemy.transform().eulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(enemy.transform().eulerAngles().y, 180.0f, 0.5f);
    world.aircraft.transform().SetPosition({0, 50, -2000});
    world.RunSeconds(1.0);
    // One second at 5 m/s is about 5 m; asking for 4 leaves room for the frames spent noticing and
    // setting off.
    EXPECT_GT(enemy.transform().position().z, stopped + 4.0f);
    EXPECT_TRUE(world.Logged(" <<<< isInRange   >>>>  True"));
    EXPECT_TRUE(world.Logged(" <<<< isInRange   >>>>  False"));
}

TEST(EnemyFireGrounded, OneShotFiresOneBulletAndOneSoundPerMuzzle) {
    test::CombatWorld world;
    EnemyFireGrounded& enemy = world.MakeEnemy({0, 0, 200}, 3);
    // Despite its name this is the wait in seconds between shots, so a larger value fires more
    // slowly.
    enemy.fireRate = 10.0f;
    world.Frames(1);
    EXPECT_EQ(world.bullets, 3);
    EXPECT_EQ(world.ShotSounds(), 3u);
    world.RunSeconds(1.0);
    EXPECT_EQ(world.bullets, 3);  // the next shot is 10 s away
}

TEST(EnemyFireGrounded, FiresAtOnceOnComingBackIntoRangeAfterALongWait) {
    test::CombatWorld world;
    EnemyFireGrounded& enemy = world.MakeEnemy({0, 0, 200});
    enemy.fireRate = 2.0f;
    world.RunSeconds(3.0);  // shots at 0 and 2 s
    EXPECT_EQ(world.bullets, 2);
    world.aircraft.transform().SetPosition({0, 0, 5000});
    world.RunSeconds(60.0);  // patrolling on meanwhile
    // The truck has driven on for a minute, so the aircraft is placed relative to where it is now,
    // 100 m away.
    world.aircraft.transform().SetPosition(enemy.transform().position() - Vec3(0, 0, 100));
    world.Frames(1);
    // One round only: the 60 s out of range do not build up a backlog of shots at 2 s each. The
    // next shot is then timed from now, not from the old schedule.
    EXPECT_EQ(world.bullets, 3);
    EXPECT_NEAR(enemy.nextFireTime, world.engine.time().time() + 2.0, 0.02);
}

TEST(EnemyFireGrounded, PausedGameHoldsFire) {
    test::CombatWorld world;
    world.MakeEnemy({0, 0, 200}).fireRate = 0.5f;
    world.Frames(1);
    // With time scale 0 the game clock stands still, so the next fire time is not reached. The
    // single bullet counted below came from the frame before.
    world.engine.time().SetTimeScale(0.0f);
    world.RunSeconds(3.0);
    EXPECT_EQ(world.bullets, 1);
}

TEST(EnemyFireGrounded, LethalHitLeavesAWreckAndABlastAndAHitOnTheDeadOneOnlyAnotherBlast) {
    test::CombatWorld world;
    GameObject& convoy = world.Create("Convoy");
    EnemyFireGrounded& enemy = world.MakeEnemy({0, 0, 2000});
    enemy.transform().SetParent(&convoy.transform());
    // Three hits of 100 are needed: 250, 150, 50, then -50. No blast may appear before the third.
    enemy.enemyHealth = 250.0f;
    world.Frames(1);
    // Taken while the truck exists, so its loss can be tested later without touching enemy, which
    // refers to a destroyed component by then.
    Ref<GameObject> truck = enemy.gameObject();
    // The hits must share one frame. Outside a frame the third would destroy the truck at once,
    // and the fourth would call into an object already gone.
    world.InFrame([&] {
        enemy.ReduceEnemyHealth(100.0f);
        enemy.ReduceEnemyHealth(100.0f);
        EXPECT_EQ(world.blasts, 0);
        enemy.ReduceEnemyHealth(100.0f);
        EXPECT_TRUE(enemy.dead);
        EXPECT_EQ(enemy.transform().parent(), nullptr);  // detached from the convoy
        enemy.ReduceEnemyHealth(100.0f);                 // the same frame: it is not gone yet
        EXPECT_EQ(world.blasts, 2);
        EXPECT_EQ(world.wrecks, 1);
        GameObject* blast = world.engine.Find("Blast");
        ASSERT_NE(blast, nullptr);
        // The truck stands at height 0, so the blast appears 3.5 m above its position.
        EXPECT_FLOAT_EQ(blast->transform().position().y, 3.5f);
    });
    EXPECT_FALSE(truck);
    EXPECT_NE(world.engine.Find("Wreck"), nullptr);
    world.RunSeconds(2.1);
    EXPECT_EQ(world.engine.Find("Blast"), nullptr);  // blasts clear away; the wreck stays
    EXPECT_NE(world.engine.Find("Wreck"), nullptr);
}

TEST(EnemyFireGrounded, ItsBulletsStrikeTheAircraftAndNotItself) {
    test::CombatWorld world;
    world.MakeEnemy({0, 0, 300}, 2).fireRate = 1.0f;
    // Shots at 0, 1 and 2 s from two muzzles make six bullets, and the last half second lets the
    // final pair arrive. The bullet mask leaves out the truck's own layer.
    world.RunSeconds(2.5);
    EXPECT_EQ(world.bullets, 6);
    EXPECT_EQ(world.hits().hits, 6);
}

TEST(EnemyFireGrounded, PlayerRoundsHurtOnlyWhatIsTaggedEnemy) {
    test::CombatWorld world;
    EnemyFireGrounded& enemy = world.MakeEnemy({0, 0, 3000});
    enemy.enemyHealth = 1000.0f;
    // The wheel has no EnemyFireGrounded of its own, so the damage has to find its way up to the
    // truck: 1000 - 150 = 850.
    GameObject& part = world.Create("Wheel", &enemy.transform());
    EnemyFireGrounded::OnPlayerRound({part, {}, {}, {}, 150.0f});
    EXPECT_FLOAT_EQ(enemy.enemyHealth, 850.0f);
    // Component and hierarchy stay as they were; losing the tag alone is enough to make the second
    // round harmless.
    enemy.gameObject().SetTag("Untagged");
    EnemyFireGrounded::OnPlayerRound({part, {}, {}, {}, 150.0f});
    EXPECT_FLOAT_EQ(enemy.enemyHealth, 850.0f);
}

TEST(TurretShooter, FiresWithinFiveHundredMetresAndHoldsItsCarrierWhileItShoots) {
    test::CombatWorld world;
    GameObject& carrier = world.Create("Carrier");
    // 450 m from the aircraft, inside the 500 m limit, with the path leading away from it.
    carrier.transform().SetPosition({0, 0, 450});
    auto& path = carrier.AddComponent<PathMover>();
    path.waypoints = {{0, 0, 450}, {0, 0, 2000}};
    auto& launcher = world.Create("Gun", &carrier.transform()).AddComponent<Launcher>();
    launcher.projectile = [](Engine& e) -> GameObject& { return BuildTracerRound(e, kWhite, 1.0f); };
    launcher.fireInterval = 0.5f;
    auto& turret = carrier.AddComponent<TurretShooter>();
    turret.launchers = {launcher};
    turret.spline = path;
    turret.player = world.aircraft;
    world.Frames(1);
    EXPECT_EQ(launcher.shots, 0);  // measured first 0.1 s after it starts
    world.RunSeconds(1.0);
    EXPECT_TRUE(turret.inRadius);
    EXPECT_FLOAT_EQ(path.speed, 0.0f);
    EXPECT_GE(launcher.shots, 1);
    EXPECT_NEAR(launcher.transform().forward().z, -1.0f, 1e-3f);  // laid on the aircraft
    world.aircraft.transform().SetPosition({0, 0, -100});         // 550 m
    // Long enough for the turret to measure the distance again and stop before the shot count is
    // sampled. A count taken too early could still rise.
    world.RunSeconds(1.5);
    EXPECT_FALSE(turret.inRadius);
    const int fired = launcher.shots;
    world.RunSeconds(1.0);
    EXPECT_EQ(launcher.shots, fired);
    EXPECT_FLOAT_EQ(path.speed, 5.0f);
}

}  // namespace
}  // namespace sky
