/*
 * Covers the player's side of combat: stored powers turned into gun figures, firing while the
 * button is held, aiming within a cone, and the hits the aircraft itself can take. GunWorld mounts
 * a launcher and an AircraftGun on the aircraft of CombatWorld. Input reaches the launcher through
 * the gun, and its rounds come back to enemies through the launcher's hit callback. Powers must be
 * written to the store before they are applied.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/combat/AircraftGun.h"
#include "game/combat/CombatWorld.h"
#include "game/core/PrefsKeys.h"

namespace sky {
namespace {

// The aircraft of the combat world armed as the play scene arms it: a gun on the
// nose whose rounds hurt enemies.
struct GunWorld : test::CombatWorld {
    // The launcher is created first and then handed to the gun in the constructor; the base class
    // has already built the aircraft both hang on.
    Launcher& launcher;
    AircraftGun& gun;
    GunWorld()
        : launcher(Create("Gun", &aircraft.transform()).AddComponent<Launcher>()),
          gun(aircraft.AddComponent<AircraftGun>()) {
        GameObject& muzzle = Create("Muzzle", &launcher.transform());
        muzzle.transform().SetLocalPosition({0, 0, 6});
        launcher.muzzles = {muzzle};
        launcher.projectile = [](Engine& e) -> GameObject& { return BuildTracerRound(e, kWhite, 1.0f); };
        launcher.onHit = EnemyFireGrounded::OnPlayerRound;
        // Leaves out layer 8, the aircraft's own, so rounds starting at the nose cannot strike the
        // box they leave.
        launcher.layerMask = kDefaultRaycastLayers & ~(1u << 8);
        launcher.fireInterval = 0.1f;
        launcher.carrier = aircraft;
        gun.launcher = launcher;
        // Must match the number used for the keys in Powers, or the gun would read another
        // aircraft's entries.
        gun.gunIndex = 3;
    }
    void Powers(int acc, int damage, int range, int magazine) {
        prefs().SetInt(keys::GunAcc(3), acc);
        prefs().SetInt(keys::GunDamage(3), damage);
        prefs().SetInt(keys::GunRange(3), range);
        prefs().SetInt(keys::GunMagzine(3), magazine);
        gun.ApplyPowers();
    }
    void Hold(double seconds) {
        input().SetButton("Shoot", true);
        RunSeconds(seconds);
        // Released and followed by one frame, so the gun has seen the button up before a test
        // samples the shot count.
        input().SetButton("Shoot", false);
        Frames(1);
    }
};

TEST(AircraftGun, StoredPowersSetTheGunOfThatAircraft) {
    struct Case {
        int acc, damage, range, magazine;
        GunStats want;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 0, 0, {2.0f, 100.0f,  600.0f,  40}},  // as it comes: 100 a round
        {4, 0, 0, 0, {0.4f, 100.0f,  600.0f,  40}},  // each power moves its own figure
        {0, 2, 3, 1, {2.0f, 150.0f, 1050.0f,  55}},
        {4, 4, 4, 4, {0.4f, 200.0f, 1200.0f, 100}},
        {9, -1, 7, 5, {0.4f, 100.0f, 1200.0f, 100}},  // a damaged store clamps to the table
    };
    // clang-format on
    for (const Case& c : cases) {
        GunWorld world;
        world.Powers(c.acc, c.damage, c.range, c.magazine);
        EXPECT_FLOAT_EQ(world.launcher.spread, c.want.spread);
        EXPECT_FLOAT_EQ(world.launcher.damage, c.want.damage);
        EXPECT_FLOAT_EQ(world.launcher.range, c.want.range);
        EXPECT_EQ(world.launcher.magazine, c.want.magazine);
        // Applying powers also fills the gun to its new magazine size.
        EXPECT_EQ(world.launcher.rounds, c.want.magazine);
    }
}

TEST(AircraftGun, FiresWhileShootIsHeldAndNotWhilePaused) {
    GunWorld world;
    world.Frames(1);
    world.Hold(0.5);
    // At one shot every 0.1 s, half a second gives about five; four leaves room for frame timing.
    EXPECT_GE(world.launcher.shots, 4);
    const int fired = world.launcher.shots;
    world.RunSeconds(0.5);
    EXPECT_EQ(world.launcher.shots, fired);
    world.engine.time().SetTimeScale(0.0f);
    world.Hold(0.5);
    EXPECT_EQ(world.launcher.shots, fired);
}

TEST(AircraftGun, LaysItsRoundsOnAnEnemyNearTheNoseAndDestroysIt) {
    GunWorld world;
    world.Powers(4, 0, 0, 0);
    EnemyFireGrounded& enemy = world.MakeEnemy({20, -10, 300});  // 4.3 degrees off the nose
    // This is a squared distance, so 1 means one metre, and the truck at 300 m keeps patrolling.
    enemy.maxRange = 1.0f;                                       // holds its fire
    enemy.enemyHealth = 300.0f;
    Ref<GameObject> truck = enemy.gameObject();
    world.Frames(1);
    // At 100 damage a round, three hits use up the 300 health; a second at 0.1 s a shot allows
    // about ten rounds.
    world.Hold(1.0);
    EXPECT_FALSE(truck);
    EXPECT_EQ(world.wrecks, 1);
}

TEST(AircraftGun, FiresStraightAheadAtAnEnemyOutsideItsCone) {
    GunWorld world;
    EnemyFireGrounded& enemy = world.MakeEnemy({150, 0, 300});  // 26 degrees off
    enemy.maxRange = 1.0f;
    world.Frames(1);
    world.Hold(0.3);
    EXPECT_FALSE(world.gun.aimedAt);
    // Still the health it started with: rounds flying straight ahead pass well wide of a truck 150
    // m to the side.
    EXPECT_FLOAT_EQ(enemy.enemyHealth, 300.0f);
}

TEST(AircraftHits, EveryHitIsFeltAndTheLastOneShootsTheAircraftDown) {
    test::CombatWorld world;
    AircraftHits& hits = world.hits();
    GameObject& label = world.Create("HitText");
    hits.hitText = label.AddComponent<Text>();
    GameObject& camera = world.Create("Camera");
    hits.shakeCamera = camera;
    int explosions = 0;
    hits.explosion = world.Counting(explosions, "Explosion");
    hits.maxHits = 3;
    world.Frames(1);
    hits.TakeHit();
    // The camera jolt is read after a frame has run, and half a second later the camera must be
    // back at its starting point.
    world.Frames(1);
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(hits.hitText->text, "HITS 1/3");
    EXPECT_GT(glm::length(camera.transform().position()), 0.0f);  // jolted
    world.RunSeconds(0.5);
    EXPECT_NEAR(glm::length(camera.transform().position()), 0.0f, 1e-4f);  // and settled back
    hits.TakeHit();
    EXPECT_TRUE(world.aircraft.activeSelf());
    // The third hit reaches maxHits. The aircraft is switched off, not destroyed, so hits stays
    // valid for the checks that follow.
    hits.TakeHit();
    EXPECT_TRUE(hits.shotDown);
    EXPECT_FALSE(world.aircraft.activeSelf());
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(hits.hitText->text, "HITS 3/3");
    // Switched on again (a new life): the count starts afresh and the HUD line goes.
    world.aircraft.SetActive(true);
    EXPECT_EQ(hits.hits, 0);
    EXPECT_FALSE(hits.shotDown);
    EXPECT_FALSE(label.activeSelf());
}

}  // namespace
}  // namespace sky
