/*
 * Fires a launcher at a box down range and checks pacing, magazine, hits, layers, range and
 * spread, then the timed removal of a spawned object. GunWorld sets up gun, target and a list of
 * hits; tests change the gun's fields, call Fire and step the world, because rounds fly, hit and
 * expire as time runs. Fire returns how many rounds it sent, and without added muzzles a shot is
 * one round.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/StandardClips.h"
#include "engine/physics/BoxCollider.h"
#include "kits/weapons/Launcher.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A gun at the origin pointing down +z, and a 4 m target box 60 m down range (a
// round of 1000 m/s covers 20 m a physics step, so it would jump a thin target).
struct GunWorld : test::TestWorld {
    Launcher& gun;
    GameObject& target;
    std::vector<ProjectileHit> hits;

    GunWorld() : gun(Create("Gun").AddComponent<Launcher>()), target(Create("Target")) {
        clips::RegisterStandardClips(engine.audio());
        gun.projectile = [](Engine& e) -> GameObject& { return BuildTracerRound(e, kWhite, 2.0f); };
        // The callback holds a pointer to this world, so a GunWorld has to stay where it was
        // built.
        gun.onHit = [this](const ProjectileHit& hit) { hits.push_back(hit); };
        target.transform().SetPosition({0, 0, 60});
        target.AddComponent<BoxCollider>().size = Vec3(4.0f, 4.0f, 0.2f);
        Frames(1);
    }
    GameObject& AddMuzzle(float x) {
        GameObject& muzzle = Create("Muzzle", &gun.transform());
        muzzle.transform().SetLocalPosition({x, 0, 0});
        gun.muzzles.push_back(muzzle);
        return muzzle;
    }
    // Rounds are told apart by the name their builder gives them; one already marked for
    // destruction no longer counts.
    int LiveRounds() {
        int n = 0;
        engine.VisitObjects([&](GameObject& o) { n += o.name() == "Bullet" && !o.IsDestroying(); });
        return n;
    }
    std::size_t OneShots() { return engine.audio().nullBackend()->CallsOf(AudioCallKind::OneShot).size(); }
    // Holds the trigger for that long, frame by frame.
    int Hold(double seconds) {
        int fired = 0;
        // Adding 0.5 rounds to the nearest frame count, so 0.25 s is 15 frames. Fire comes before
        // the frame, so the first try is at time 0.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            fired += gun.Fire();
            Frames(1);
        }
        return fired;
    }
};

TEST(Launcher, OneShotSendsOneRoundFromEveryLiveMuzzleAndSoundsOncePerRound) {
    GunWorld world;
    AudioSource& sound = world.gun.gameObject().AddComponent<AudioSource>();
    sound.playOnAwake = false;
    world.gun.fireSound = sound;
    world.gun.fireClip = std::string(clips::kClick);
    world.AddMuzzle(-1.0f);
    world.AddMuzzle(1.0f);
    world.AddMuzzle(3.0f).SetActive(false);  // a muzzle switched off fires nothing
    EXPECT_EQ(world.gun.Fire(), 2);
    EXPECT_EQ(world.gun.Fire(), 0);  // the next shot waits for the interval
    world.Frames(1);
    EXPECT_EQ(world.LiveRounds(), 2);
    EXPECT_EQ(world.OneShots(), 2u);
}

TEST(Launcher, PacedOnGameTimeSoAPauseHoldsFireAndTheFirstShotAfterALongWaitIsAtOnce) {
    GunWorld world;
    world.gun.fireInterval = 0.5f;
    EXPECT_EQ(world.Hold(1.2), 3);  // at 0, 0.5 and 1.0 s
    world.engine.time().SetTimeScale(0.0f);
    EXPECT_EQ(world.Hold(2.0), 0);
    world.engine.time().SetTimeScale(1.0f);
    // Thirty seconds are 60 intervals, but missed shots are not saved up: the next Fire sends one
    // round.
    world.RunSeconds(30.0);
    EXPECT_EQ(world.gun.Fire(), 1);
}

TEST(Launcher, EmptyMagazineReloadsAfterItsTime) {
    GunWorld world;
    world.gun.fireInterval = 0.1f;
    world.gun.magazine = 3;
    world.gun.reloadSeconds = 1.0f;
    // Fills the magazine to its new size at once; the wait of reloadSeconds applies when firing
    // has emptied it.
    world.gun.Reload();
    EXPECT_EQ(world.Hold(0.25), 3);  // at 0, 0.1 and 0.2 s
    EXPECT_EQ(world.gun.rounds, 0);
    // The last round left at 0.2 s, so the reload ends at 1.2 s. This stretch stops at 1.05 s and
    // the next one runs to 1.45 s.
    EXPECT_EQ(world.Hold(0.8), 0);   // reloading until 1.2 s
    world.gun.fireInterval = 10.0f;  // one shot after the reload, whenever it lands
    EXPECT_EQ(world.Hold(0.4), 1);
    EXPECT_EQ(world.gun.rounds, 2);
}

TEST(Projectile, FastRoundHitsAThinTargetOnceWithItsDamageAndIsGone) {
    GunWorld world;
    world.gun.damage = 40.0f;
    world.gun.Fire();
    world.RunSeconds(0.5);
    ASSERT_EQ(world.hits.size(), 1u);
    EXPECT_EQ(world.hits[0].target.Get(), &world.target);
    EXPECT_EQ(world.hits[0].shooter.Get(), &world.gun.gameObject());
    EXPECT_FLOAT_EQ(world.hits[0].damage, 40.0f);
    // The box is 0.2 m deep around z = 60, so its near face is at 59.9.
    EXPECT_NEAR(world.hits[0].point.z, 59.9f, 0.05f);
    EXPECT_EQ(world.LiveRounds(), 0);
}

TEST(Projectile, LayersOutsideTheMaskAreFlownThroughAndTheRangeEndsTheRound) {
    GunWorld world;
    world.target.SetLayer(5);
    world.gun.layerMask = kDefaultRaycastLayers & ~(1u << 5);
    world.gun.range = 200.0f;  // 0.2 s at 1000 m/s
    world.gun.Fire();
    // After 100 m the round has passed the target at 60 m and is still within its range of 200 m.
    world.RunSeconds(0.1);
    EXPECT_EQ(world.LiveRounds(), 1);
    world.RunSeconds(0.2);
    EXPECT_TRUE(world.hits.empty());
    EXPECT_EQ(world.LiveRounds(), 0);
}

TEST(Projectile, SpreadTurnsRoundsOffTheAxisWithinItsCone) {
    GunWorld world;
    world.target.SetActive(false);
    world.gun.spread = 2.0f;
    // With no interval a round leaves in each of the 20 frames; the target is off so that it
    // cannot stop them.
    world.gun.fireInterval = 0.0f;
    std::vector<Ref<GameObject>> rounds;
    for (int i = 0; i < 20; ++i) {
        world.gun.Fire();
        world.Frames(1);
    }
    float widest = 0.0f;
    world.engine.VisitObjects([&](GameObject& o) {
        if (o.name() != "Bullet") return;
        const Vec3 f = o.transform().forward();
        // The gun points down +z, so the arc cosine of the forward z is the angle off its axis.
        // Rounding can push z just past 1, where acos gives no number, hence the clamp.
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(f.z, -1.0f, 1.0f))));
    });
    EXPECT_GT(widest, 0.1f);
    // Pitch and yaw may each reach 2 degrees, and together they give about 2 x 1.4142 = 2.83.
    EXPECT_LE(widest, 2.0f * 1.4143f + 0.01f);  // pitch and yaw both at the limit
}

TEST(SpawnTimed, PlacesTheObjectAndClearsItAwayAfterItsLife) {
    test::TestWorld world;
    auto build = [](Engine& e) -> GameObject& { return e.CreateObject("Blast"); };
    GameObject& blast = SpawnTimed(world.engine, build, {1, 2, 3}, Quat(1, 0, 0, 0), 2.0f);
    // The handle turns false once the object is gone, whereas the plain reference must not be used
    // after that.
    Ref<GameObject> handle = blast;
    EXPECT_FLOAT_EQ(blast.transform().position().y, 2.0f);
    // The life is 2 seconds: the object is still there at 1.9 and gone by 2.1.
    world.RunSeconds(1.9);
    EXPECT_TRUE(handle);
    world.RunSeconds(0.2);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace sky
