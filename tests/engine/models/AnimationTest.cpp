/*
 * Checks the two components that advance by the frame clock: the Animator, a state machine driven
 * by named triggers and bools, and the ParticleSystem, which plays, pauses and lets its particles
 * die out. The tests set parameters or call a control method, let TestWorld run frames or seconds,
 * then read the state back. Transitions are taken while frames run, not at the moment a parameter
 * is set.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

AnimatorController FlightController() {
    AnimatorController c;
    // Fly lasts 0.5 s, does not loop and names Glide as its successor; the other states name none.
    c.states = {{"Idle", 1.0f, true}, {"Fly", 0.5f, false, "Glide"}, {"Glide", 1.0f, true}, {"Landing", 1.0f}};
    c.transitions = {
        {"Idle", "Fly", {{"TakeOff", ConditionTest::If}}},
        {"", "Landing", {{"Down", ConditionTest::If}}},
    };
    return c;
}

TEST(AnimatorTest, TriggersStaySetUntilResetOrUsedByATransition) {
    TestWorld world;
    auto& anim = world.Create("Plane").AddComponent<Animator>();
    anim.controller = FlightController();
    world.Frames(1);
    EXPECT_EQ(anim.currentState(), "Idle");

    anim.SetTrigger("TakeOff");
    EXPECT_TRUE(anim.IsTriggerSet("TakeOff"));
    anim.ResetTrigger("TakeOff");
    EXPECT_FALSE(anim.IsTriggerSet("TakeOff"));
    // Several frames pass here to show that a trigger taken back leaves nothing pending.
    world.Frames(5);
    EXPECT_EQ(anim.currentState(), "Idle");

    anim.SetTrigger("TakeOff");
    world.Frames(1);
    EXPECT_EQ(anim.currentState(), "Fly");
    EXPECT_FALSE(anim.IsTriggerSet("TakeOff"));  // used up by the transition
    // Longer than Fly's 0.5 s, so the clip ends within this run.
    world.RunSeconds(0.6);
    EXPECT_EQ(anim.currentState(), "Glide");  // a clip that ends hands over to its next state

    anim.SetBool("Down", true);
    world.Frames(1);
    EXPECT_EQ(anim.currentState(), "Landing");
    // Down is still true during this half second. If the rule fired again from Landing into
    // Landing, the state's time would restart each frame and stay near zero, which the check for
    // more than 0.4 s would catch.
    world.RunSeconds(0.5);
    EXPECT_EQ(anim.currentState(), "Landing");  // from any state, but not again into itself
    EXPECT_GT(anim.stateTime(), 0.4f);
    EXPECT_TRUE(anim.GetBool("Down"));  // bools are not used up
}

TEST(AnimatorTest, PlayJumpsAndASwitchedOffAnimatorHolds) {
    TestWorld world;
    auto& anim = world.Create("Badge").AddComponent<Animator>();
    anim.controller = FlightController();
    anim.Play("Glide");
    EXPECT_EQ(anim.currentState(), "Glide");
    // An unknown state name is logged and leaves the current state as it was.
    anim.Play("FadeIn");
    EXPECT_EQ(anim.currentState(), "Glide");
    EXPECT_TRUE(world.Logged("Animator 'Badge': no state 'FadeIn'"));

    anim.SetEnabled(false);
    // Parameters can be set while the animator is off. The value waits, and the first frame after
    // switching on acts on it.
    anim.SetBool("Down", true);
    world.Frames(10);
    EXPECT_EQ(anim.currentState(), "Glide");
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f);
    anim.SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(anim.currentState(), "Landing");
}

TEST(ParticleSystemTest, PlaysForItsDurationOnItsClock) {
    struct Case {
        const char* why;
        bool loop;
        bool unscaled;
        float timeScale;
        double seconds;
        bool playing;
        bool alive;
    };
    // With a duration of 2 s and a lifetime of 1 s, the last particles are born by 2 s and gone by
    // 3 s. So at 2.5 s the effect is alive but no longer playing, and at 3.5 s it is neither.
    const Case cases[] = {
        {"before its end it plays", false, false, 1, 1.5, true, true},
        {"a one-off stops after its duration, its particles linger", false, false, 1, 2.5, false, true},
        {"then they are gone", false, false, 1, 3.5, false, false},
        {"a looping effect plays on", true, false, 1, 5.0, true, true},
        {"game time stands still at time scale 0", false, false, 0, 5.0, true, true},
        {"an effect on real time runs on during a pause", false, true, 0, 2.5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld world;
        world.engine.time().SetTimeScale(c.timeScale);
        ParticleSystem* ps = nullptr;
        // The fields are filled in inside Construct so that they are in place before the effect
        // wakes and starts to play.
        world.engine.Construct([&] {
            ps = &world.Create("Confetti").AddComponent<ParticleSystem>();
            ps->kind = "confetti";
            ps->duration = 2.0f;
            ps->startLifetime = 1.0f;
            ps->loop = c.loop;
            ps->unscaledTime = c.unscaled;
        });
        EXPECT_TRUE(ps->isPlaying());  // plays on awake
        world.RunSeconds(c.seconds);
        EXPECT_EQ(ps->isPlaying(), c.playing);
        EXPECT_EQ(ps->IsAlive(), c.alive);
    }
}

TEST(ParticleSystemTest, PauseHoldsStopLetsParticlesLingerAndClearRemovesThem) {
    TestWorld world;
    auto& ps = world.Create("Boost").AddComponent<ParticleSystem>();
    ps.Play();
    world.RunSeconds(1.0);
    ps.Pause();
    world.RunSeconds(1.0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_NEAR(ps.time(), 1.0f, 1e-3f);
    // Play after Pause goes on from 1.0 s rather than from zero, so half a second more reads 1.5.
    ps.Play();  // resumes
    world.RunSeconds(0.5);
    EXPECT_NEAR(ps.time(), 1.5f, 1e-3f);
    ps.Stop();
    EXPECT_TRUE(ps.IsAlive());
    // Stop only ends the emission; it takes Clear to remove the particles already in the air.
    ps.Clear();
    EXPECT_FALSE(ps.IsAlive());
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);  // shown again, it starts afresh
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FLOAT_EQ(ps.time(), 0.0f);
}

}  // namespace
}  // namespace sky::test
