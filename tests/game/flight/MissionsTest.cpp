#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/ActivateObject.h"
#include "game/flight/AirEffectScript.h"
#include "game/flight/Animationdeactivator.h"
#include "game/flight/AutoDisable.h"
#include "game/flight/FlightObjectsWorld.h"
#include "game/flight/InteracableObjects.h"
#include "game/flight/Missin1Start.h"
#include "game/flight/Mission2Start.h"
#include "game/flight/MoveWater.h"
#include "game/flight/PlatformDetector.h"
#include "game/flight/RandomRotationScript.h"
#include "game/flight/Waypoint.h"
#include "game/flight/active.h"
#include "game/flight/baloonscollision.h"
#include "game/flight/ondestroy.h"
#include "game/flight/onenableGW.h"
#include "kits/minimap/MiniMap.h"
#include "kits/minimap/MiniMapMarker.h"

namespace sky::test {
namespace {

// The open world with one start ring ahead of a stand-in aircraft tagged as the
// open world's stunt plane, its briefing, its mission object and objective line.
struct MissionWorld : FlightObjectsWorld {
    // All null until Build has run, so a test calls Build before it uses any of them.
    GameObject* ring = nullptr;
    GameObject* parentPanel = nullptr;
    GameObject* briefing = nullptr;
    GameObject* mission = nullptr;
    GameObject* objective = nullptr;

    // StartRing is the ring component under test. The mission number n counts from 1 while the
    // lists count from 0, hence n - 1 below; with three entries in each list, n must be 1 to 3.
    template <class StartRing>
    StartRing& Build(int n) {
        Start(4, 0);
        Play();
        GameObject& plane = MakeAircraft();
        // Replaces the "Player" tag set by MakeAircraft, because the ring reacts to the stunt
        // plane's tag.
        plane.SetTag("StuntPlane");
        // The default 20 m box spans z 30 to 50. The aircraft's nose starts at z 2, so at 60 m/s
        // it reaches the ring after 28 / 60, about 0.47 s.
        ring = &MakeTrigger("Mission" + std::to_string(n) + "Ring", "Untagged", {0, 0, 40});
        ring->AddComponent<MiniMapMarker>();
        parentPanel = &Create("ParentPanel");
        briefing = &Create("PanelM" + std::to_string(n));
        mission = &Create("OpenWorldMission");
        objective = &Create("OPMissionObjectives");
        // Hidden up front, so that finding one active later proves the ring or the accepted
        // mission showed it.
        for (GameObject* hidden : {parentPanel, briefing, mission, objective}) hidden->SetActive(false);
        gm->OpenWorldMission = {Create("m0"), Create("m1"), Create("m2")};
        // The other slots keep plain fillers; the slot of mission n gets the object the tests look
        // at.
        gm->OpenWorldMission[static_cast<std::size_t>(n - 1)] = *mission;
        ui->OPMissionObjectivePanel = Create("OPMissionObjectivePanel");
        ui->OPMissionObjectives = {Create("o0"), Create("o1"), Create("o2")};
        ui->OPMissionObjectives[static_cast<std::size_t>(n - 1)] = *objective;
        auto& start = ring->AddComponent<StartRing>();
        start.ParentPanel = *parentPanel;
        // GameManager has to know the ring, since accepting another mission brings the given-up
        // mission's ring back.
        if (n == 1) gm->Mission1Ring = *ring;
        if (n == 2) gm->Mission2Ring = *ring;
        Frames(1);
        return start;
    }
    float TimeScale() { return engine.time().timeScale(); }
};

TEST(MissionStart, DeclineReopensTheRingThreeSecondsAfterResumingAndTheRingBriefsAgain) {
    MissionWorld w;
    auto& start = w.Build<Missin1Start>(1);
    // Set here and not in Build, because each ring class has its own name for the briefing panel.
    start.PanelM1 = *w.briefing;
    w.Fly(60.0f, 1.0);
    EXPECT_TRUE(w.briefing->activeSelf());
    EXPECT_TRUE(w.parentPanel->activeSelf());
    EXPECT_FALSE(w.ring->activeSelf());
    EXPECT_EQ(w.TimeScale(), 0.0f);
    w.RunSeconds(10.0);  // paused: the re-opening waits on game time
    EXPECT_FALSE(w.ring->activeSelf());

    start.CrossBtnM1();
    EXPECT_EQ(w.TimeScale(), 1.0f);
    EXPECT_FALSE(w.briefing->activeSelf());
    EXPECT_FALSE(w.parentPanel->activeSelf());
    // Moved clear of the ring before it opens again; an aircraft still inside the box could set
    // off the briefing at once.
    w.Teleport({0, 0, -20});
    // 2.8 s and then 0.4 s more bracket the 3 s delay: still closed at 2.8, open by 3.2.
    w.RunSeconds(2.8);
    EXPECT_FALSE(w.ring->activeSelf());
    w.RunSeconds(0.4);
    EXPECT_TRUE(w.ring->activeSelf()) << "open again 3 s after resuming";

    // From z -20 the nose has 48 m to go, 0.8 s at 60 m/s, so 1.2 s is enough to get back in.
    w.Fly(60.0f, 1.2);
    EXPECT_TRUE(w.briefing->activeSelf()) << "flying back in briefs again";
    EXPECT_FALSE(w.mission->activeSelf());
}

TEST(MissionStart, AcceptStartsTheMissionAndTheRingGoesForGoodAfterFourSeconds) {
    MissionWorld w;
    auto& start = w.Build<Missin1Start>(1);
    start.PanelM1 = *w.briefing;
    w.Fly(60.0f, 1.0);
    // The velocity outlasts the pause. Stopped here, the aircraft does not fly on when accepting
    // restarts game time.
    w.body->SetVelocity(Vec3(0.0f));
    start.Mission1StartMethod();
    EXPECT_EQ(w.TimeScale(), 1.0f);
    EXPECT_FALSE(w.briefing->activeSelf());
    EXPECT_TRUE(w.mission->activeSelf());
    EXPECT_TRUE(w.objective->activeSelf());
    EXPECT_TRUE(w.ui->OPMissionObjectivePanel->activeSelf());
    EXPECT_EQ(w.gm->CountDownTimeStartValue, 359) << "the six-minute countdown ticked once";
    EXPECT_FALSE(w.ring->GetComponent<MiniMapMarker>()->enabled());
    EXPECT_EQ(w.prefs().GetInt(keys::MissionDone(8), 0), 0) << "only mission 2 completes challenge 8";
    w.Teleport({0, 0, -100});  // flown on, out of the ring
    // 3.2 s is after the re-opening at 3 s and before the final hiding at 4 s; the extra second
    // below passes the latter.
    w.RunSeconds(3.2);
    EXPECT_TRUE(w.ring->activeSelf()) << "the 3 s re-opening still comes";
    w.RunSeconds(1.0);
    EXPECT_FALSE(w.ring->activeSelf());
}

// One mission runs at a time: accepting another gives the running one up (it can be
// flown again from its ring) and hands the one countdown over, ticking once a second.
TEST(MissionStart, AcceptingAnotherMissionGivesTheRunningOneUpAndKeepsOneCountdown) {
    MissionWorld w;
    auto& one = w.Build<Missin1Start>(1);
    one.PanelM1 = *w.briefing;
    // Built by hand, since Build sets up a whole level around its one ring. The aircraft stands
    // still at the origin, so neither ring is entered and both missions are accepted by direct
    // calls.
    GameObject& ring2 = w.MakeTrigger("Mission2Ring", "Untagged", {0, 0, 400});
    ring2.AddComponent<MiniMapMarker>();
    auto& two = ring2.AddComponent<Mission2Start>();
    w.gm->Mission2Ring = ring2;
    one.Mission1StartMethod();
    EXPECT_EQ(w.gm->runningMission, 1);
    // Stops short of mission 1's timers at 3 s and 4 s, so both are still pending when mission 2
    // takes over.
    w.RunSeconds(1.5);
    two.Mission2StartMethod();
    EXPECT_EQ(w.gm->runningMission, 2);
    EXPECT_FALSE(w.mission->activeSelf()) << "mission 1's balloons go";
    EXPECT_FALSE(w.objective->activeSelf());
    EXPECT_TRUE(w.gm->OpenWorldMission[1]->activeSelf());
    EXPECT_TRUE(w.ring->activeSelf()) << "mission 1's ring is back";
    EXPECT_TRUE(w.ring->GetComponent<MiniMapMarker>()->enabled());
    // The clock starts over at six minutes for the new mission instead of carrying on from mission
    // 1's remaining time.
    EXPECT_EQ(w.gm->CountDownTimeStartValue, 359);
    w.RunSeconds(5.0);
    EXPECT_TRUE(w.ring->activeSelf()) << "its 4 s hiding was called off";
    // 359 - 5 = 354. Had mission 1's countdown gone on beside the new one, five seconds would have
    // taken off about ten.
    EXPECT_NEAR(w.gm->CountDownTimeStartValue, 354, 1) << "one tick a second";
    w.gm->StopMissionCountdown();
    w.RunSeconds(3.0);
    EXPECT_NEAR(w.gm->CountDownTimeStartValue, 354, 1) << "stopped with its mission";
    // 0 stands for no running mission.
    EXPECT_EQ(w.gm->runningMission, 0);
}

TEST(MissionStart, MissionTwoCompletesItsChallengeAndStartsElsewhere) {
    MissionWorld w;
    auto& start = w.Build<Mission2Start>(2);
    start.PanelM2 = *w.briefing;
    GameObject& there = w.Create("Mission2PlayerPos");
    there.transform().SetPosition({500, 120, -800});
    there.transform().SetEulerAngles({0, 90, 0});
    w.gm->Mission2PlayerPos = there;
    w.aircraft->SetTag("Player");  // what the start moves; the ring knows the stunt plane
    // 0.2 s at 60 m/s is 12 m, well short of the ring: this is just to give the aircraft some
    // speed along +z.
    w.Fly(60.0f, 0.2);
    start.Mission2StartMethod();
    EXPECT_EQ(w.prefs().GetInt(keys::MissionDone(8), 0), 1);
    EXPECT_NEAR(w.aircraft->transform().position().x, 500.0f, 1e-3f);
    EXPECT_NEAR(w.aircraft->transform().eulerAngles().y, 90.0f, 1e-2f);
    // The start turns the velocity with the aircraft: 60 along +z becomes 60 along +x at a yaw of
    // 90.
    EXPECT_NEAR(w.body->velocity().x, 60.0f, 1e-2f) << "flies on along its new heading";
}

TEST(Collecting, EachKindCountsShowingTheCountBeforeItAndPaysThirty) {
    struct Case {
        const char* tag;
        int mission;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"OpenWorldobjects",   1, "Collect 3 Air Baloons"},
        {"OpenWorldobjectsM2", 2, "Collect 3 Blue Donuts Avoid Red Donuts"},
        {"OpenWorldobjectsM3", 3, "Collect 3 Blue Donuts Avoid Red Donuts"},
    };
    // clang-format on
    for (const Case& c : cases) {
        FlightObjectsWorld w;
        w.Start(4, 0);
        w.Play();
        // All three counts start at 3, so the text must still say 3 while the mission's own count
        // has dropped to 2.
        w.gm->objNumber = w.gm->objNumber2 = w.gm->objNumber3 = 3;
        // Pointers to GameManager's own references, so that the loop below fills them in and a
        // case can pick its line by mission number.
        Ref<Text>* lines[] = {&w.gm->MissionObjectives, &w.gm->MissionObjectives2, &w.gm->MissionObjectives3};
        for (Ref<Text>* line : lines) *line = w.Create("line").AddComponent<Text>();
        GameObject& plane = w.MakeAircraft();
        plane.AddComponent<baloonscollision>();
        GameObject& object = w.MakeTrigger("Balloon", c.tag, {0, 0, 40});
        // The burst is a child of the balloon, so it can be seen only as long as the balloon
        // itself stays active.
        GameObject& burst = w.Create("bom", &object.transform());
        burst.SetActive(false);
        object.AddComponent<ondestroy>().bom = burst;
        w.Frames(1);
        // 90 m of flight goes right through the box at z 30 to 50 and out again, and must still
        // count once.
        w.Fly(60.0f, 1.5);
        const int counts[] = {w.gm->objNumber, w.gm->objNumber2, w.gm->objNumber3};
        EXPECT_EQ(lines[c.mission - 1]->Get()->text, c.text) << c.tag;
        EXPECT_EQ(counts[c.mission - 1], 2) << c.tag;
        EXPECT_EQ(w.prefs().GetInt(keys::kPoints, 0), 30) << c.tag;
        EXPECT_TRUE(burst.activeSelf()) << c.tag;
        EXPECT_TRUE(object.activeSelf()) << c.tag << ": stays in view";
        // With its collider off, the balloon that stays in view can't be collected a second time.
        EXPECT_FALSE(object.GetComponent<BoxCollider>()->enabled()) << c.tag;
        EXPECT_TRUE(w.Logged("Times New")) << c.tag;
    }
}

TEST(Boarding, TheZoneOffersBoardToThePilotOnlyAndTheRideOutSpotItsPrompt) {
    FlightObjectsWorld w;
    w.Start(4, 0);
    w.Play();
    w.ui->RideIn = w.Create("RideIn");
    w.ui->RideOut = w.Create("RideOut");
    // The same button under both names: the zone's offer can then be checked through the UI's
    // reference.
    w.gm->EnterInPlanebtnObj = w.ui->RideIn;
    w.ui->RideIn->SetActive(false);
    w.ui->RideOut->SetActive(false);
    GameObject& zone = w.MakeTrigger("Zone", "Untagged", {0, 0, 40});
    auto& interact = zone.AddComponent<InteracableObjects>();
    interact.selectedDummyPlane = 2;
    w.MakeTrigger("Pad", "RideOut", {0, 0, 120});
    GameObject& pilot = w.MakeAircraft("Pilot");
    pilot.AddComponent<PlatformDetector>();
    w.Frames(1);
    // Each second covers 40 m: z 40 is inside the zone (30 to 50), 80 between the two boxes, 120
    // on the pad (110 to 130) and 160 beyond it.
    w.Fly(40.0f, 1.0);
    EXPECT_EQ(w.gm->dummyPlane, 2);
    EXPECT_TRUE(w.ui->RideIn->activeSelf());
    EXPECT_FALSE(w.ui->gamePlayDialogue->activeSelf());
    w.Fly(40.0f, 1.0);
    EXPECT_FALSE(w.ui->RideIn->activeSelf()) << "left the zone";
    w.Fly(40.0f, 1.0);
    EXPECT_TRUE(w.ui->RideOut->activeSelf()) << "on the spot to get out";
    w.Fly(40.0f, 1.0);
    EXPECT_FALSE(w.ui->RideOut->activeSelf());

    // Slots 3 and 4 are parked models: they only remember the plane, no BOARD (slot
    // 3's left the pilot steering under a plane that fell); anything but the pilot
    // takes BOARD away.
    for (int slot : {3, 4}) {
        interact.selectedDummyPlane = slot;
        // Back to the start, so that the zone is entered anew with the slot just set.
        w.Teleport({0, 0, 0});
        w.Fly(40.0f, 1.0);
        EXPECT_EQ(w.gm->dummyPlane, slot);
        EXPECT_FALSE(w.ui->RideIn->activeSelf()) << slot;
        // Flies on out of the zone before the next slot is tried.
        w.Fly(40.0f, 1.0);
    }
    // Shown by hand, so that its going away can only come from the retagged aircraft entering the
    // zone.
    w.ui->RideIn->SetActive(true);
    pilot.SetTag("StuntPlane");
    w.Teleport({0, 0, 0});
    w.Fly(40.0f, 1.0);
    EXPECT_FALSE(w.ui->RideIn->activeSelf());
}

TEST(ActivateObject, ShowsTheGroupsOfTheCareerLevelOnlyAndNeverHides) {
    struct Case {
        const char* why;
        int mode;
        int level;
        bool first, second;
    };
    // clang-format off
    const Case cases[] = {
        {"career level 3 shows the group listing it", 2, 3, true,  false},
        {"career level 1 shows the other group",      2, 1, false, true},
        {"career level 7 shows none",                 2, 7, false, false},
        {"outside career nothing is shown",           1, 3, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        TestWorld w;
        // Mode and level must be stored before the holder is switched on, because that is when
        // they are read.
        w.prefs().SetInt(keys::kMode, c.mode);
        w.prefs().SetInt(keys::kCurrentLevel, c.level);
        GameObject& a = w.Create("a");
        GameObject& b = w.Create("b");
        GameObject& shown = w.Create("alreadyShown");
        a.SetActive(false);
        b.SetActive(false);
        GameObject& holder = w.Create("holder");
        // The holder stays inactive until its groups are filled in; enabled at once, it would find
        // none.
        holder.SetActive(false);
        auto& activate = holder.AddComponent<ActivateObject>();
        // Each group is a list of levels followed by the objects to show on them. The object
        // already shown is in the first group, and must stay active on levels that group doesn't
        // list.
        activate.objectsToActivate = {{{3, 5}, {a, shown}}, {{1}, {b}}};
        holder.SetActive(true);
        EXPECT_EQ(a.activeSelf(), c.first) << c.why;
        EXPECT_EQ(b.activeSelf(), c.second) << c.why;
        EXPECT_TRUE(shown.activeSelf()) << c.why;
        // Outside mode 2 the level isn't taken over, and levelNumber stays 0.
        EXPECT_EQ(activate.levelNumber, c.mode == 2 ? c.level : 0) << c.why;
    }
}

TEST(Scenery, RandomDestructionKeepsAboutThreeInFourWithAFixedSeed) {
    TestWorld w;
    w.engine.random().Seed(1234);
    std::vector<Ref<GameObject>> rocks;
    for (int i = 0; i < 400; ++i) {
        GameObject& rock = w.Create("Rock");
        // Inactive while randomDestruction is set, so the component sees the flag when it wakes.
        rock.SetActive(false);
        rock.AddComponent<RandomRotationScript>().randomDestruction = true;
        rock.SetActive(true);
        rocks.emplace_back(rock);
    }
    w.Frames(1);
    int kept = 0;
    // A Ref turns false once its object is destroyed, so this counts the survivors.
    for (const Ref<GameObject>& rock : rocks) kept += rock ? 1 : 0;
    // Three in four of 400 is 300; the band allows 30 either way, and the fixed seed keeps the
    // result the same from run to run.
    EXPECT_GT(kept, 270);
    EXPECT_LT(kept, 330);
    EXPECT_TRUE(w.Logged("BYE"));
}

TEST(Scenery, EveryEnablingOfAutoDisableSchedulesItsOwnHide) {
    TestWorld w;
    GameObject& effect = w.Create("Effect");
    effect.SetActive(false);
    effect.AddComponent<AutoDisable>().TimeToDisable = 4.0f;
    effect.SetActive(true);  // hides at 4 s
    w.RunSeconds(2.0);
    effect.SetActive(false);
    effect.SetActive(true);  // hides at 6 s too
    // Now at 4.1 s, just after the hide set by the first enabling. Switching the effect off at 2 s
    // did not cancel it.
    w.RunSeconds(2.1);
    EXPECT_FALSE(effect.activeSelf()) << "the first enabling's hide";
    w.RunSeconds(0.4);
    effect.SetActive(true);
    // 2 + 2.1 + 0.4 + 1.6 = 6.1 s, just after the second hide at 6 s. The third enabling came at
    // 4.5 s and its own hide is not due until 8.5 s.
    w.RunSeconds(1.6);
    EXPECT_FALSE(effect.activeSelf()) << "the second enabling's hide, not 4 s after the third";
}

TEST(Scenery, APausingPanelHoldsTheGameWhileShown) {
    TestWorld w;
    GameObject& panel = w.Create("Panel");
    panel.SetActive(false);
    auto& still = panel.AddComponent<onenableGW>();
    panel.SetActive(true);
    EXPECT_EQ(w.engine.time().timeScale(), 0.0f);
    still.NORMALTIME();
    EXPECT_EQ(w.engine.time().timeScale(), 1.0f);
    // Paused again by hand, so that the 1 below must come from hiding the panel and not from
    // NORMALTIME.
    w.engine.time().SetTimeScale(0.0f);
    panel.SetActive(false);
    EXPECT_EQ(w.engine.time().timeScale(), 1.0f);
}

TEST(Scenery, ANextButtonShowsOnceTheSpinnerHidesAtTheEndOfItsAnimation) {
    TestWorld w;
    GameObject& panel = w.Create("Panel");
    GameObject& next = w.Create("Next", &panel.transform());
    GameObject& spin = w.Create("Spin", &panel.transform());
    auto& animator = spin.AddComponent<Animator>();
    animator.unscaledTime = true;  // it plays over a paused game
    // A single state of one second; the deactivator takes its clipLength from it.
    animator.controller.states = {AnimatorState{.name = "Celebrate", .length = 1.0f}};
    spin.AddComponent<Animationdeactivator>();
    auto& shows = panel.AddComponent<active>();
    shows.NextButton = next;
    shows.Spin = spin;
    w.engine.time().SetTimeScale(0.0f);
    w.Frames(1);
    EXPECT_FALSE(next.activeSelf());
    // 0.8 s is before the clip's end and the further 0.4 s is past it, all with the time scale at
    // 0.
    w.RunSeconds(0.8);
    EXPECT_TRUE(spin.activeSelf());
    EXPECT_FALSE(next.activeSelf());
    w.RunSeconds(0.4);
    EXPECT_FALSE(spin.activeSelf()) << "hidden at the end of its clip";
    EXPECT_TRUE(next.activeSelf());
    EXPECT_NEAR(spin.GetComponent<Animationdeactivator>()->clipLength, 1.0f, 1e-6f);
}

TEST(Scenery, TexturesDriftAndPathPointsHide) {
    TestWorld w;
    GameObject& sea = w.Create("Sea");
    auto& water = sea.AddComponent<Renderer>();
    // Both textures start with an x offset other than 0, which tells adding from resetting: the
    // water goes on from 0.5, the cloud drops to 0.
    water.material.textureOffset = {0.5f, 0.0f};
    sea.AddComponent<MoveWater>();
    GameObject& cloud = w.Create("Cloud");
    auto& mist = cloud.AddComponent<Renderer>();
    mist.material.textureOffset = {0.3f, 0.0f};
    // The speed is added per step and not per second: ten steps of 0.01 make the 0.1 expected
    // below.
    cloud.AddComponent<AirEffectScript>().speed = 0.01f;
    GameObject& point = w.Create("Waypoint");
    auto& marker = point.AddComponent<Renderer>();
    point.AddComponent<Waypoint>();
    // 1.05 s falls midway between the cloud's tenth and eleventh step, so a small timing error
    // can't change the number of steps.
    w.RunSeconds(1.05);
    EXPECT_NEAR(water.material.textureOffset.x, 0.5f + 0.1f * 1.04f, 0.01f) << "0.1 a second, every physics step";
    EXPECT_NEAR(water.material.textureOffset.y, 0.1f * 1.04f, 0.01f);
    EXPECT_FLOAT_EQ(mist.material.textureOffset.x, 0.0f) << "the cloud's x offset is reset";
    EXPECT_NEAR(mist.material.textureOffset.y, 0.1f, 1e-4f) << "ten steps of 0.1 s";
    EXPECT_FALSE(marker.enabled());
}

TEST(MiniMap, PointsAroundTheFollowerHeadingUp) {
    struct Case {
        const char* why;
        Vec2 offset;
        float yaw;
        Vec2 expected;
        bool inside;
    };
    // clang-format off
    const Case cases[] = {
        {"ahead, facing north, is up",          {0, 500},    0,  {0, 50},     true},
        {"east, facing east, is up",            {500, 0},    90, {0, 50},     true},
        {"east, facing north, is right",        {500, 0},    0,  {50, 0},     true},
        {"behind is down",                      {0, -500},   0,  {0, -50},    true},
        {"beyond the range sits on the rim",    {0, 3000},   0,  {0, 100},    false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // MapPoint reports through this reference whether the point lies within range. Starting at
        // false, a true can only come from the call.
        bool inside = false;
        // With a range of 1000 and a map radius of 100, an offset of 500 lands 50 from the centre.
        // One of 3000 would land at 300 and is pulled in to the rim at 100. The offset is turned
        // by the yaw first, so what lies ahead points up.
        const Vec2 at = MiniMap::MapPoint(c.offset, c.yaw, 1000.0f, 100.0f, inside);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.why;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.why;
        EXPECT_EQ(inside, c.inside) << c.why;
    }
}

}  // namespace
}  // namespace sky::test
