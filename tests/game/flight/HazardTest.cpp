#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/flight/CollisionTrigger.h"
#include "game/flight/DestroyPlane.h"
#include "game/flight/FlightObjectsWorld.h"
#include "game/flight/PlaneController.h"
#include "game/flight/SpeedLow.h"
#include "game/flight/SpeedUp.h"
#include "game/flight/SpeedZone.h"
#include "game/flight/StuntsHandler.h"
#include "game/flight/Turbalance.h"

namespace sky::test {
namespace {

struct HazardWorld : FlightObjectsWorld {
    explicit HazardWorld(int mode = 1, int level = 0) {
        Start(mode, level);
        Play();
    }

    // Unlike MakeTrigger, this leaves the box solid, so the aircraft collides with it instead of
    // passing through. With the default size, a box centred at z 40 has its near face at 25.
    GameObject& MakeSolid(const std::string& name, const std::string& tag, Vec3 at, Vec3 size = Vec3(30.0f)) {
        GameObject& object = Create(name);
        object.SetTag(tag);
        object.transform().SetPosition(at);
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }
};

TEST(Crash, EachNamedCrashObjectShowsItsReasonAndLosesOnce) {
    // Paired by index with UIManager::kCrashNames, so a change of order there needs the same
    // change here.
    const std::vector<std::string> reasons = {"take-off", "sea",  "ring",     "time",
                                              "cargo",    "city", "mountain", "hurdles"};
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        const std::string name = UIManager::kCrashNames[i];
        // A level can be lost only once, so each name gets a new world.
        HazardWorld world;
        GameObject& plane = world.MakeAircraft();
        auto& crash = plane.AddComponent<DestroyPlane>();
        crash.UI = *world.ui;
        int effects = 0;
        // The hook replaces the real effect with an empty object and counts how often the crash
        // asks for one.
        crash.explosion = [&effects](Engine& e) -> GameObject& {
            ++effects;
            return e.CreateObject("Explosion");
        };
        world.MakeSolid(name, "Destroy", {0, 0, 40});
        world.Frames(1);

        // The aircraft's front face starts at z 2 and has 23 units to go, about 0.38 s at this
        // speed. The flight therefore ends some 0.4 s after the crash, before the one-second delay
        // is over.
        world.Fly(60.0f, 0.8);
        EXPECT_FALSE(plane.activeSelf()) << name;
        EXPECT_EQ(world.TextOf(world.ui->crashText), reasons[i]) << name;
        EXPECT_EQ(effects, 1) << name;
        EXPECT_TRUE(world.gm->callGameOverOnce) << name << ": the level ends a second after the crash";
        world.RunSeconds(1.2);
        EXPECT_FALSE(world.gm->callGameOverOnce) << name;
        EXPECT_TRUE(world.Shown("gameOverDialogue")) << name;

        // A second contact of the same aircraft changes nothing.
        world.MakeSolid("Sea", "Destroy", {0, 0, -40});
        // The crash switched the aircraft off, so it is switched on by hand and sent back. From z
        // 23 or so it reaches the second box after about 0.8 s, well inside the 1.5 s.
        plane.SetActive(true);
        world.body->SetVelocity({0, 0, -60});
        world.RunSeconds(1.5);
        EXPECT_TRUE(plane.activeSelf()) << name;
        EXPECT_EQ(world.TextOf(world.ui->crashText), reasons[i]) << name;
        EXPECT_EQ(effects, 1) << name;
        EXPECT_FALSE(crash.exp_) << name << ": the effect is cleared away";
    }
}

TEST(Crash, OtherTagsAreNoCrash) {
    HazardWorld world;
    GameObject& plane = world.MakeAircraft();
    plane.AddComponent<DestroyPlane>();
    // Placed like the crash objects above but without their tag, so the tag decides whether a
    // contact is a crash.
    world.MakeSolid("City", "Untagged", {0, 0, 40});
    world.Frames(1);
    world.Fly(60.0f, 2.0);
    EXPECT_TRUE(plane.activeSelf());
    EXPECT_TRUE(world.gm->callGameOverOnce);
}

TEST(Crash, TheSimpleCrashBurstsAndLosesHalfASecondLater) {
    HazardWorld world;
    GameObject& plane = world.MakeAircraft();
    auto& controller = plane.AddComponent<PlaneController>();
    auto& crash = plane.AddComponent<CollisionTrigger>();
    GameObject& burst = world.Create("destroyParticles");
    // The burst object is destroyed later in the test. The Ref then reads as empty, where the
    // plain reference would dangle.
    const Ref<GameObject> burstRef(burst);
    auto& particles = burst.AddComponent<ParticleSystem>();
    // Neither playing nor active at the start, so both checks after the crash show what the crash
    // itself did.
    particles.playOnAwake = false;
    burst.SetActive(false);
    crash.destroyParticles = particles;
    world.MakeSolid("Mountain", "Destroy", {0, 0, 40});
    world.Frames(1);
    // The loop steps one frame at a time and stops on the frame that hides the aircraft, before
    // the half-second delay can run out. The limit of 5 s ends it if no crash comes.
    world.body->SetVelocity({0, 0, 60});
    while (plane.activeSelf() && world.engine.time().time() < 5.0) world.Frames(1);
    ASSERT_FALSE(plane.activeSelf());
    EXPECT_FALSE(controller.enabled());
    EXPECT_TRUE(burst.activeSelf());
    EXPECT_TRUE(particles.isPlaying());
    // The burst is expected at the game manager's active player, which need not be the object that
    // collided.
    EXPECT_NEAR(glm::distance(burst.transform().position(), world.gm->activePlayer->transform().position()), 0.0f,
                1e-3f);
    EXPECT_EQ(world.TextOf(world.ui->crashText), "") << "no reason is shown";
    world.RunSeconds(0.6);
    EXPECT_FALSE(world.gm->callGameOverOnce);
    // By now 2.2 s have passed since the crash, and the burst object has been destroyed.
    world.RunSeconds(1.6);
    EXPECT_FALSE(burstRef);
}

TEST(Crash, MissionHazardFailsTheMissionsOnScreenAndCanRepeat) {
    HazardWorld world(4, 0);
    GameObject& plane = world.MakeAircraft();
    plane.AddComponent<DestroyPlane>();
    GameObject& panel = world.Create("OPMissionObjectivePanel");
    world.ui->OPMissionObjectivePanel = panel;
    for (int i = 0; i < 4; ++i)
        world.ui->OPMissionObjectives.push_back(world.Create("OPMissionObjectives" + std::to_string(i)));
    world.MakeSolid("Tower", "OpDestroy", {0, 0, 40});
    world.Frames(1);
    // Only the panel is shown again for the second pass, so it is the panel going off that proves
    // the second contact counted. The first objective is still hidden from the first pass.
    for (int pass = 0; pass < 2; ++pass) {
        panel.SetActive(true);
        // Moving away and running two frames ends the old contact, so the next hit counts as a new
        // one.
        world.Teleport({0, 0, 0});
        world.Fly(60.0f, 1.0);
        EXPECT_TRUE(plane.activeSelf()) << "the aircraft flies on";
        EXPECT_FALSE(panel.activeSelf()) << "pass " << pass;
        EXPECT_FALSE(world.ui->OPMissionObjectives[0]->activeSelf());
        EXPECT_TRUE(world.ui->OPMissionObjectives[3]->activeSelf()) << "the fourth mission is not failed";
    }
    EXPECT_TRUE(world.gm->callGameOverOnce) << "no level end by itself";
}

TEST(Turbulence, CutsTheThrottleOnEveryEntryAndWarnsForFiveSeconds) {
    HazardWorld world;
    world.MakeAircraft();
    GameObject& sliderObject = world.Create("throttle");
    auto& slider = sliderObject.AddComponent<Slider>();
    GameObject& warning = world.Create("turbalanceText");
    warning.SetActive(false);
    GameObject& zone = world.MakeTrigger("Turbulence", "Untagged", {0, 0, 40});
    auto& turbulence = zone.AddComponent<Turbalance>();
    turbulence.throttle = sliderObject;
    turbulence.turbalanceText = warning;
    world.Frames(1);
    for (int entry = 0; entry < 3; ++entry) {
        // Every entry sets the slider to zero, so it is raised again to make the next cut visible.
        slider.SetValue(0.8f);
        world.Teleport({0, 0, 0});
        // The zone's near face is at z 30, so the aircraft enters after about 0.47 s. By the end
        // of the second it is at z 60 and out again, and the warning must still be showing.
        world.Fly(60.0f, 1.0);
        EXPECT_FLOAT_EQ(slider.value(), 0.0f) << "entry " << entry;
        EXPECT_TRUE(warning.activeSelf()) << "entry " << entry;
        world.body->SetVelocity(Vec3(0.0f));
        // About 0.53 s of the warning has already passed, so this takes it to about 6 s, beyond
        // its five.
        world.RunSeconds(5.5);
        EXPECT_FALSE(warning.activeSelf()) << "entry " << entry;
    }
}

TEST(Turbulence, OnlyThePlayerShakes) {
    HazardWorld world;
    // MakeAircraft tags the aircraft as Player; replacing the tag is the only thing that should
    // keep the throttle at 0.8.
    world.MakeAircraft().SetTag("Untagged");
    GameObject& sliderObject = world.Create("throttle");
    auto& slider = sliderObject.AddComponent<Slider>();
    slider.SetValue(0.8f);
    auto& turbulence = world.MakeTrigger("Turbulence", "Untagged", {0, 0, 40}).AddComponent<Turbalance>();
    turbulence.throttle = sliderObject;
    world.Frames(1);
    world.Fly(60.0f, 1.0);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
}

TEST(SpeedZones, RetuneTheNamedAirlinersAndLeaveOthersAlone) {
    struct Case {
        const char* aircraft;
        bool faster;
        float moveSpeed;
        float turnRate;
    };
    // The object's name selects the tuning, so these spellings have to match the ones the zones
    // look for. A380 gets 3500 from SpeedLow and 4500 from SpeedUp.
    const Case cases[] = {
        {"A380", false, 3500.0f, 0.3f}, {"A380", true, 4500.0f, 0.4f},       {"Boing", false, 4500.0f, 0.4f},
        {"Boing", true, 5500.0f, 0.6f}, {"Lufthunsa", false, 5000.0f, 0.6f}, {"Lufthunsa", true, 7000.0f, 0.8f},
        {"Cessna", true, 500.0f, 1.0f},  // unknown name: the controller keeps its own values
    };
    for (const Case& c : cases) {
        HazardWorld world;
        GameObject& plane = world.MakeAircraft(c.aircraft);
        auto& controller = plane.AddComponent<PlaneController>();
        // Start values that differ from every tuned row, so a zone that did nothing would fail
        // those rows and the unknown aircraft can be seen to keep its own.
        controller.moveSpeed = 500.0f;
        controller.rotationSpeedH = controller.rotationSpeedV = 1.0f;
        controller.SetEnabled(false);  // tuned, not flown: the rigid body's velocity flies it
        // The zones are given no aircraft of their own, so the one to retune is named here.
        world.gm->activePlayer = plane;
        GameObject& zone = world.MakeTrigger("zone", "Untagged", {0, 0, 40});
        if (c.faster) {
            zone.AddComponent<SpeedUp>();
        } else {
            zone.AddComponent<SpeedLow>();
        }
        world.Frames(1);
        world.Fly(60.0f, 1.0);
        EXPECT_FLOAT_EQ(controller.moveSpeed, c.moveSpeed) << c.aircraft << " faster " << c.faster;
        EXPECT_FLOAT_EQ(controller.rotationSpeedH, c.turnRate) << c.aircraft;
        EXPECT_FLOAT_EQ(controller.rotationSpeedV, c.turnRate) << c.aircraft;
    }
}

TEST(BoostPickup, HidesAfterOneUse) {
    HazardWorld world;
    GameObject& plane = world.MakeAircraft();
    // Replaces the Player tag from MakeAircraft, as the pickup is tested with a stunt plane.
    plane.SetTag("StuntPlane");
    GameObject& pickup = world.MakeTrigger("boost", "Untagged", {0, 0, 40});
    pickup.AddComponent<StuntsHandler>().BoostType = 3;
    world.Frames(1);
    world.Fly(60.0f, 1.0);
    EXPECT_FALSE(pickup.activeSelf());
    // The pickup hands its BoostType to the game manager as StuntNo, the number DoStunt goes by in
    // the next test.
    EXPECT_EQ(world.gm->StuntNo, 3);
}

TEST(Stunts, EachStuntShowsAndHidesItsEffect) {
    struct Case {
        int stunt;
        const char* trigger;  // empty: none
        int nos;              // 2..5, or 0 for none
    };
    // Stunt 0 uses both an animation trigger and an effect, stunt 1 only a trigger, and stunts 2
    // to 4 only the effect with their own number.
    const Case cases[] = {{0, "360Z", 5}, {1, "360X", 0}, {2, "", 2}, {3, "", 3}, {4, "", 4}};
    for (const Case& c : cases) {
        HazardWorld world;
        GameObject& plane = world.MakeAircraft();
        auto& stunts = plane.AddComponent<DestroyPlane>();
        auto& animator = plane.AddComponent<Animator>();
        stunts.Anim = animator;
        std::vector<GameObject*> nos;
        for (int n = 2; n <= 5; ++n) {
            GameObject& effect = world.Create("Nos" + std::to_string(n));
            effect.SetActive(false);
            nos.push_back(&effect);
        }
        stunts.Nos2 = *nos[0];
        stunts.Nos3 = *nos[1];
        stunts.Nos4 = *nos[2];
        stunts.Nos5 = *nos[3];
        world.gm->StuntNo = c.stunt;
        // Called directly, with no frame before the checks, so the animator has had no chance to
        // use up the trigger.
        stunts.DoStunt();
        // Effect n sits at index n - 2. All four are checked, so a wrong extra effect fails as
        // well as a missing one.
        for (int n = 2; n <= 5; ++n) EXPECT_EQ(nos[n - 2]->activeSelf(), n == c.nos) << c.stunt << " Nos" << n;
        if (*c.trigger) {
            EXPECT_TRUE(animator.IsTriggerSet(c.trigger)) << c.stunt;
        }
        // The reset has to clear everything whichever stunt ran, so both triggers and all four
        // effects are checked in every case.
        stunts.ResetStunt();
        for (GameObject* effect : nos) EXPECT_FALSE(effect->activeSelf()) << c.stunt;
        EXPECT_FALSE(animator.IsTriggerSet("360Z"));
        EXPECT_FALSE(animator.IsTriggerSet("360X"));
    }
}

TEST(Alarm, SwitchingTheCrashSideOffCancelsThePendingAlarm) {
    HazardWorld world;
    GameObject& plane = world.MakeAircraft();
    auto& alarm = plane.AddComponent<DestroyPlane>();
    auto& animator = plane.AddComponent<Animator>();
    auto& sound = plane.AddComponent<AudioSource>();
    // Without this the sound could already be playing, and the check after AnimOn would prove
    // nothing.
    sound.playOnAwake = false;
    sound.clip = "alarm";
    // A looping sound does not end by itself, so the silence after 4.3 s must come from the
    // delayed AnimOff.
    sound.loop = true;
    alarm.Anim = animator;
    alarm.alarm_ = sound;
    world.Frames(1);
    alarm.AnimOn();
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_FLOAT_EQ(sound.volume, 0.5f);
    world.RunSeconds(4.3);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(animator.enabled());

    // Starts a second alarm, so that a new AnimOff is pending when the component is switched off.
    // Switching off must cancel that call and also stop the animator at once, since the cancelled
    // call no longer will.
    alarm.AnimOn();
    alarm.SetEnabled(false);
    EXPECT_FALSE(alarm.IsInvoking("AnimOff"));
    EXPECT_FALSE(animator.enabled());
}

}  // namespace
}  // namespace sky::test
