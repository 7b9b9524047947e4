#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/flight/ActiveNext.h"
#include "game/flight/CollectCheckpoint.h"
#include "game/flight/FlightObjectsWorld.h"
#include "game/flight/RingsCountNew.h"
#include "game/flight/findNextCheckpoints.h"

namespace sky::test {
namespace {

// A career level started and its instructions closed, with the stand-in aircraft
// carrying both collectors.
struct CollectWorld : FlightObjectsWorld {
    CollectCheckpoint* collector = nullptr;
    RingsCountNew* rings = nullptr;
    AudioSource* ding = nullptr;

    // The defaults suit the checkpoint chains. The ring and pointer tests pass mode 1, and the
    // open world tests mode 4.
    explicit CollectWorld(int mode = 2, int level = 3) {
        Start(mode, level);
        Play();
        GameObject& plane = MakeAircraft();
        ding = &plane.AddComponent<AudioSource>();
        // The source has to start silent, because one test tells a silent source from a busy one.
        ding->playOnAwake = false;
        ding->clip = "checkpoint";
        collector = &plane.AddComponent<CollectCheckpoint>();
        collector->audiosource = *ding;
        collector->DingSound = "ding";
        rings = &plane.AddComponent<RingsCountNew>();
        rings->chekcPointSound = "ring";
        Frames(1);
    }
};

// Each checkpoint hides itself and shows its nextObj, so only one link of the chain is active at a
// time. The finish counts as well, which brings the counter to 3.
TEST(CheckpointChain, CollectedToTheFinishThenWonSixSecondsAfterTheCutscene) {
    CollectWorld world;
    GameObject& first = world.MakeTrigger("Checkpoint1", "Checkpoint", {0, 0, 60});
    GameObject& second = world.MakeTrigger("Checkpoint2", "Checkpoint", {0, 0, 120});
    GameObject& finish = world.MakeTrigger("FinishPoint", "FinishPoint", {0, 0, 180});
    first.AddComponent<ActiveNext>().nextObj = second;
    second.AddComponent<ActiveNext>().nextObj = finish;
    second.SetActive(false);
    finish.SetActive(false);
    world.Frames(1);

    // Only the shown checkpoint counts: the aircraft is about to pass where the hidden ones stand.
    world.Fly(60.0f, 1.5);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    EXPECT_FALSE(finish.activeSelf());
    EXPECT_EQ(world.ui->checkpointCounter, 1);

    // The run from z = 80 to 140 crosses only the second checkpoint, and the next one from 140 to
    // 200 only the finish at 180.
    world.Teleport({0, 0, 80});
    world.Fly(60.0f, 1.0);
    EXPECT_FALSE(second.activeSelf());
    EXPECT_TRUE(finish.activeSelf());
    EXPECT_EQ(world.ui->checkpointCounter, 2);

    world.Teleport({0, 0, 140});
    world.Fly(60.0f, 1.0);
    EXPECT_FALSE(finish.activeSelf());
    EXPECT_EQ(world.ui->checkpointCounter, 3);
    EXPECT_EQ(world.TextOf(world.ui->TotalcheckpointText), "3 / 4");

    // Stops the aircraft so that it does not fly on while the test waits for the win.
    world.body->SetVelocity(Vec3(0.0f));
    world.RunSeconds(4.5);
    // The flag is still set 4.5 s after the stop and cleared a second later; the win dialogue then
    // has 3 s to appear.
    EXPECT_TRUE(world.gm->callGameOverOnce) << "the win waits for the cutscene";
    world.RunSeconds(1.0);
    EXPECT_FALSE(world.gm->callGameOverOnce);
    world.RunSeconds(3.0);
    EXPECT_TRUE(world.Shown("gameWinDialogue"));
    EXPECT_FALSE(world.Shown("gameOverDialogue"));
}

TEST(CheckpointChain, ACheckpointWithNothingNextEndsTheChainAndStillCounts) {
    CollectWorld world;
    GameObject& last = world.MakeTrigger("Checkpoint1", "Checkpoint", {0, 0, 60});
    // No nextObj is assigned, so the collector has to cope with an empty reference and still hide
    // and count the checkpoint.
    last.AddComponent<ActiveNext>();
    world.Frames(1);
    world.Fly(60.0f, 1.5);
    EXPECT_FALSE(last.activeSelf());
    EXPECT_EQ(world.ui->checkpointCounter, 1);
}

TEST(OpenWorldCheckpoint, RingsItsBellOnlyIntoSilenceAndCountsEitherWay) {
    for (const bool busy : {false, true}) {
        CollectWorld world(4, 0);
        GameObject& point = world.MakeTrigger("OpenWorldCheckPoint", "OpenWorldCheckPoint", {0, 0, 60});
        // At 400 m this one lies well beyond the 90 m flown, so it can be shown but not collected.
        GameObject& next = world.MakeTrigger("OpenWorldCheckPoint2", "OpenWorldCheckPoint", {0, 0, 400});
        const Ref<GameObject> pointRef(point);  // taken while it lives: a handle, not the gone object, is read later
        point.AddComponent<ActiveNext>().nextObj = next;
        next.SetActive(false);
        // Looping keeps a busy source playing past the end of the flight, so silence afterwards
        // would mean the bell had cut it off.
        world.ding->loop = true;
        if (busy) world.ding->Play();
        // The count is compared with its value before the flight, so the test does not depend on
        // where a level starts counting.
        const int before = world.ui->checkpointCounter;
        world.Frames(1);
        world.Fly(60.0f, 1.5);
        EXPECT_EQ(world.ui->checkpointCounter, before + 1) << "busy " << busy;
        EXPECT_TRUE(next.activeSelf()) << "busy " << busy;
        EXPECT_FALSE(pointRef) << "the marker's object is destroyed";
        // The bell is a one-shot on the source; a busy source keeps only its own clip.
        EXPECT_EQ(world.ding->isPlaying(), busy) << "busy " << busy;
    }
}

// The trigger's tag selects the mission, and index is that mission's place in both lists. A
// trigger with a mini-map marker is destroyed, the others are only switched off.
TEST(OpenWorldMissions, EachFinishWinsItsMissionAndClearsItsObjective) {
    struct Case {
        const char* tag;
        std::size_t index;
        bool destroyed;  // the trigger carries a mini-map marker
    };
    const Case cases[] = {{"Mission1", 0, true}, {"Mission2", 1, false}, {"Mission3", 2, false}, {"Mission4", 3, true}};
    for (const Case& c : cases) {
        CollectWorld world(4, 0);
        GameObject& panel = world.Create("OPMissionObjectivePanel");
        world.ui->OPMissionObjectivePanel = panel;
        // Both lists are emptied first so that index 0 to 3 refers to the objects made here and
        // not to any the level set up.
        world.ui->OPMissionObjectives.clear();
        world.gm->OpenWorldMission.clear();
        for (int i = 0; i < 4; ++i) {
            world.ui->OPMissionObjectives.push_back(world.Create("OPMissionObjectives" + std::to_string(i)));
            world.gm->OpenWorldMission.push_back(world.Create("OpenWorldMission" + std::to_string(i)));
        }
        GameObject& exit = world.Create("ExitInPlanebtnObj");
        // Starts hidden, so finding it shown after the fourth mission proves that the finish
        // switched it on. The panel starts the other way round and has to be hidden by the first
        // three.
        exit.SetActive(false);
        world.gm->ExitInPlanebtnObj = exit;
        world.gm->GameWin = false;
        GameObject& trigger = world.MakeTrigger(c.tag, c.tag, {0, 0, 60});
        const Ref<GameObject> triggerRef(trigger);
        world.Frames(1);
        world.Fly(60.0f, 1.5);
        EXPECT_TRUE(world.gm->GameWin) << c.tag;
        EXPECT_EQ(!triggerRef, c.destroyed) << c.tag;
        // A destroyed trigger can't be asked for its state, so only the surviving ones are.
        if (!c.destroyed) {
            EXPECT_FALSE(triggerRef->activeSelf()) << c.tag;
        }
        EXPECT_FALSE(world.gm->OpenWorldMission[c.index]->activeSelf()) << c.tag;
        // The last mission asks for the main menu first; the steps after the request still run.
        EXPECT_FALSE(world.ui->OPMissionObjectives[c.index]->activeSelf()) << c.tag;
        EXPECT_EQ(panel.activeSelf(), c.index == 3) << c.tag;
        EXPECT_EQ(exit.activeSelf(), c.index == 3) << c.tag;
        // The other three missions have to stay as they were, which catches a finish that clears
        // the wrong entry or the whole list.
        for (std::size_t other = 0; other < 4; ++other) {
            if (other == c.index) continue;
            EXPECT_TRUE(world.gm->OpenWorldMission[other]->activeSelf()) << c.tag << " " << other;
        }
    }
}

// At 60 m/s ring1 follows ring0 after 1 s, inside the three second lock, and is not counted. ring2
// follows ring0 after 4 s, when the lock is open again, so the total is 2.
TEST(Rings, OnePassCountsOnceAndTheLockOpensThreeSecondsLater) {
    CollectWorld world(1, 0);
    // Rings 1 s apart share one lock; the third comes after it opened again.
    world.MakeTrigger("ring0", "Rings", {0, 0, 60});
    world.MakeTrigger("ring1", "Rings", {0, 0, 120});
    world.MakeTrigger("ring2", "Rings", {0, 0, 300});
    world.Frames(1);
    world.Fly(60.0f, 2.5);
    EXPECT_EQ(world.ui->checkpointCounter, 1);
    // once is false while the lock is closed and true when a ring may count.
    EXPECT_FALSE(world.rings->once);
    world.Fly(60.0f, 2.5);
    EXPECT_EQ(world.ui->checkpointCounter, 2);
}

TEST(Rings, TheLockDoesNotRunOutDuringAPause) {
    CollectWorld world(1, 0);
    world.MakeTrigger("ring0", "Rings", {0, 0, 30});
    world.Frames(1);
    world.Fly(60.0f, 1.0);
    // Without a closed lock the rest of the test would prove nothing, so it stops here.
    ASSERT_FALSE(world.rings->once);
    world.body->SetVelocity(Vec3(0.0f));
    world.engine.time().SetTimeScale(0.0f);
    // Five seconds is longer than the whole lock, so a timer that ignored the time scale would
    // have opened it by now.
    world.RunSeconds(5.0);
    EXPECT_FALSE(world.rings->once);
    world.engine.time().SetTimeScale(1.0f);
    // Together with the time that ran between the ring and the pause, this completes the three
    // seconds.
    world.RunSeconds(2.5);
    EXPECT_TRUE(world.rings->once);
}

// Both targets are 100 m from the pointer, so distance can't decide between them; the order of the
// list does. Once the first is destroyed the pointer turns from +x to -z.
TEST(CheckpointPointer, FacesTheFirstTargetLeftAndMovesOnWhenItIsDestroyed) {
    CollectWorld world(1, 0);
    GameObject& pointer = world.Create("pointer");
    auto& finder = pointer.AddComponent<findNextCheckpoints>();
    GameObject& near = world.Create("near");
    near.transform().SetPosition({100, 0, 0});
    GameObject& far = world.Create("far");
    far.transform().SetPosition({0, 0, -100});
    finder.lookAtTarget = {near, far};
    world.Frames(1);
    EXPECT_NEAR(glm::dot(pointer.transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f);
    world.engine.Destroy(near);
    world.Frames(2);
    EXPECT_NEAR(glm::dot(pointer.transform().forward(), Vec3(0, 0, -1)), 1.0f, 1e-4f);
    EXPECT_TRUE(world.Logged("Look At _________________________________"));
}

}  // namespace
}  // namespace sky::test
