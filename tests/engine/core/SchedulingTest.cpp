/*
 * Exercises delayed calls, coroutines and delayed destruction by stepping a TestWorld and looking
 * at what has happened so far. The fixture puts one Sequencer into a fresh world for each test.
 * Delayed calls show up in its ticks counter, while its routines append to notes, where LateUpdate
 * also leaves a mark. Tests on cleanup ask the scheduler for its pending calls and live routines
 * instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Recorder.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

using Seq = std::vector<std::string>;

// Runs routines that note their progress.
class Sequencer : public Component {
    SKY_COMPONENT(Sequencer)
public:
    // Invoke finds its target by name, so Tick has to be registered here to be schedulable.
    static void Reflect(ClassBuilder<Sequencer>& c) { c.Action("Tick", &Sequencer::Tick); }
    std::vector<std::string> notes;
    int ticks = 0;
    bool ready = false;

    void Tick() { ++ticks; }
    // Marks where LateUpdate falls in a frame, so the notes show on which side of it a routine
    // resumed.
    void LateUpdate() override { notes.push_back("late"); }

    Routine GameWait(double s) {
        notes.push_back("begin");
        co_await wait::Seconds(s);
        notes.push_back("game");
    }
    Routine RealWait(double s) {
        co_await wait::RealSeconds(s);
        notes.push_back("real");
    }
    Routine Steps() {
        co_await wait::NextFrame();
        notes.push_back("frame");
        co_await wait::EndOfFrame();
        notes.push_back("end");
        // The condition reads ready through this each time it is checked, so a test can release
        // the routine by setting the field between frames.
        co_await wait::Until([this] { return ready; });
        notes.push_back("ready");
    }
    Routine Fixed() {
        co_await wait::FixedStep();
        notes.push_back("fixed");
    }
    // Never returns, so it stays live until something stops it.
    Routine Forever() {
        for (;;) {
            co_await wait::NextFrame();
            notes.push_back("tick");
        }
    }
};

class SchedulingTest : public ::testing::Test {
protected:
    Sequencer& seq() { return *sequencer; }
    void SetUp() override { sequencer = &world.Create("S").AddComponent<Sequencer>(); }
    TestWorld world;
    // Owned by the world. It dangles once a test destroys the object, and seq() must not be called
    // after that.
    Sequencer* sequencer = nullptr;
};

// The call is due after 0.5 s: 0.45 s pass, five seconds at scale zero add nothing, and another
// 0.1 s makes 0.55, so it fires. The last second shows that it fires once only.
TEST_F(SchedulingTest, DelayedCallWaitsOnGameTimeAndStandsStillAtTimeScaleZero) {
    seq().Invoke("Tick", 0.5f);
    world.RunSeconds(0.45);
    EXPECT_EQ(seq().ticks, 0);
    world.engine.time().SetTimeScale(0.0f);
    world.RunSeconds(5.0);
    EXPECT_EQ(seq().ticks, 0);
    world.engine.time().SetTimeScale(1.0f);
    world.RunSeconds(0.1);
    EXPECT_EQ(seq().ticks, 1);
    world.RunSeconds(1.0);
    EXPECT_EQ(seq().ticks, 1);
}

TEST_F(SchedulingTest, RepeatingCallFiresAtItsRateUntilCancelledByName) {
    seq().InvokeRepeating("Tick", 0.0f, 0.25f);
    // Running slightly past 1.0 keeps the fifth call, due exactly there, from depending on how the
    // frame steps round.
    world.RunSeconds(1.01);
    EXPECT_EQ(seq().ticks, 5);  // at 0, 0.25, 0.5, 0.75, 1.0
    EXPECT_TRUE(seq().IsInvoking("Tick"));
    seq().CancelInvoke("Tick");
    world.RunSeconds(1.0);
    EXPECT_EQ(seq().ticks, 5);
    EXPECT_FALSE(seq().IsInvoking("Tick"));
}

TEST_F(SchedulingTest, DelayedCallSurvivesDeactivationButNotDestruction) {
    seq().Invoke("Tick", 0.1f);
    seq().gameObject().SetActive(false);
    world.RunSeconds(0.2);
    EXPECT_EQ(seq().ticks, 1);

    seq().gameObject().SetActive(true);
    seq().Invoke("Tick", 0.1f);
    world.engine.Destroy(seq().gameObject());
    world.RunSeconds(0.2);
    // Only the scheduler is asked, since the component that counted the ticks is gone by now.
    EXPECT_EQ(world.engine.scheduler().PendingCalls(), 0u);
}

TEST_F(SchedulingTest, UnknownActionIsLoggedNotScheduled) {
    seq().Invoke("NoSuchThing", 0.1f);
    // No frame has run yet: the name is looked up inside Invoke itself, not when the call would be
    // due.
    EXPECT_EQ(world.engine.scheduler().PendingCalls(), 0u);
    EXPECT_EQ(world.engine.log().CountErrors(), 1u);
}

TEST_F(SchedulingTest, GameWaitsStopAtTimeScaleZeroRealWaitsDoNot) {
    seq().StartCoroutine(seq().GameWait(1.0));
    seq().StartCoroutine(seq().RealWait(1.0));
    EXPECT_EQ(seq().notes, (Seq{"begin"}));  // runs at once up to its first wait
    world.engine.time().SetTimeScale(0.0f);
    world.RunSeconds(1.5);
    // LateUpdate's marks depend on the number of frames run, so they are stripped to leave just
    // the routines' notes.
    seq().notes.erase(std::remove(seq().notes.begin(), seq().notes.end(), "late"), seq().notes.end());
    EXPECT_EQ(seq().notes, (Seq{"begin", "real"}));
    world.engine.time().SetTimeScale(1.0f);
    // None of the game wait was used up while the scale was zero, so it still needs its full 1.0 s
    // here.
    world.RunSeconds(1.1);
    seq().notes.erase(std::remove(seq().notes.begin(), seq().notes.end(), "late"), seq().notes.end());
    EXPECT_EQ(seq().notes, (Seq{"begin", "real", "game"}));
}

TEST_F(SchedulingTest, FrameWaitsResumeInFrameOrder) {
    world.Frames(1);
    seq().notes.clear();
    seq().StartCoroutine(seq().Steps());
    world.Frames(1);
    // Next frame: after Update and before LateUpdate; end of frame: after LateUpdate.
    EXPECT_EQ(seq().notes, (Seq{"frame", "late", "end"}));
    // These three frames leave three "late" marks while the condition is false. In the fourth it
    // holds, and "ready" lands ahead of that frame's "late".
    world.Frames(3);
    seq().ready = true;
    world.Frames(1);
    EXPECT_EQ(seq().notes, (Seq{"frame", "late", "end", "late", "late", "late", "ready", "late"}));
}

TEST_F(SchedulingTest, FixedStepWaitResumesOnlyWhenAStepRuns) {
    world.engine.time().SetTimeScale(0.0f);
    seq().StartCoroutine(seq().Fixed());
    world.Frames(10);
    EXPECT_TRUE(std::find(seq().notes.begin(), seq().notes.end(), "fixed") == seq().notes.end());
    // The same routine is still waiting after the ten frozen frames and resumes once steps run
    // again.
    world.engine.time().SetTimeScale(1.0f);
    world.Frames(2, 0.02);
    EXPECT_FALSE(std::find(seq().notes.begin(), seq().notes.end(), "fixed") == seq().notes.end());
}

TEST_F(SchedulingTest, RoutineStopsWithDeactivationAndByHand) {
    seq().StartCoroutine(seq().Forever());
    world.Frames(2);
    EXPECT_EQ(world.engine.scheduler().LiveRoutines(), 1u);
    seq().gameObject().SetActive(false);
    EXPECT_EQ(world.engine.scheduler().LiveRoutines(), 0u);
    seq().gameObject().SetActive(true);
    // Reactivating the object does not revive the first routine: stopping this one alone brings
    // the live count to zero.
    const RoutineId id = seq().StartCoroutine(seq().Forever());
    world.Frames(1);
    seq().StopCoroutine(id);
    EXPECT_EQ(world.engine.scheduler().LiveRoutines(), 0u);
    // Not started on an inactive object at all.
    seq().gameObject().SetActive(false);
    EXPECT_FALSE(seq().StartCoroutine(seq().Forever()));
}

TEST_F(SchedulingTest, RoutineThatDestroysItsOwnObjectEndsCleanly) {
    struct SelfDestruct : Component {
        SKY_COMPONENT(SelfDestruct)
    public:
        static void Reflect(ClassBuilder<SelfDestruct>&) {}
        Routine Run() {
            co_await wait::NextFrame();
            // Called during a frame, so teardown waits for the end of that frame. The routine
            // therefore runs on to its next wait, and must be dropped there before anything
            // resumes it.
            engine().Destroy(gameObject());
            co_await wait::NextFrame();
            ADD_FAILURE() << "a routine outlived its object";
        }
        void Start() override { StartCoroutine(Run()); }
    };
    world.Create("Bomb").AddComponent<SelfDestruct>();
    world.Frames(5);
    EXPECT_EQ(world.engine.scheduler().LiveRoutines(), 0u);
    EXPECT_EQ(world.engine.Find("Bomb"), nullptr);
}

TEST_F(SchedulingTest, DestroyAfterDelayUsesGameTime) {
    Ref<GameObject> fx(world.Create("Explosion"));
    // Due at 2.0 s: the object still exists at 1.9 and is gone by 2.1. The Ref turns empty then,
    // where a plain reference would dangle.
    world.engine.Destroy(*fx, 2.0f);
    world.RunSeconds(1.9);
    EXPECT_TRUE(fx);
    world.RunSeconds(0.2);
    EXPECT_FALSE(fx);
}

}  // namespace
}  // namespace sky::test
