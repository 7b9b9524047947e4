#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/StandardClips.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/Autopilot.h"
#include "game/flight/Parking.h"
#include "game/level/GameManager.h"
#include "game/level/HudReadout.h"
#include "game/level/ObjectiveGuide.h"
#include "game/level/PassReaction.h"
#include "game/level/UIManager.h"
#include "scenes/GameScenes.h"
#include "scenes/ads/AdPlacements.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

class GuidanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        clips::RegisterStandardClips(world.engine.audio());
        ads_ui::InstallAdsService(world.engine);
        RegisterGameScenes(world.engine);
        world.prefs().SetInt(keys::kFirstTimeKey, 1);
    }
    // A level of a mode, its briefing closed.
    void Fly(int mode, int level = 0) {
        world.prefs().SetInt(keys::kMode, mode);
        world.prefs().SetInt(keys::kCurrentLevel, level);
        ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
        world.RunSeconds(1.5);
        guide = world.engine.Find("ObjectiveGuide")->GetComponent<ObjectiveGuide>();
        ASSERT_TRUE(guide);
        EXPECT_FALSE(guide->target) << "nothing is shown over the briefing";
        UIManager::instance->CloseInstruction();
        world.RunSeconds(0.5);
    }
    GameManager& gm() { return *GameManager::instance; }

    TestWorld world;
    ObjectiveGuide* guide = nullptr;
};

TEST_F(GuidanceTest, PointsAtTheNextObjectiveOfEveryMode) {
    struct Case {
        int mode;
        const char* kind;
    };
    // clang-format off
    const Case cases[] = {
        {1, "RING"},        // free flight: the level's current objective
        {2, "CHECKPOINT"},  // career: the first checkpoint still showing
        {3, "RING"},        // thunderstorm
        {4, "AIRCRAFT"},    // open world, on foot: the parked plane to board
        {5, "RING"},        // space
        {6, "RING"},        // private aircraft
    };
    // clang-format on
    for (const Case& c : cases) {
        Fly(c.mode);
        EXPECT_EQ(guide->targetKind, c.kind) << "mode " << c.mode;
        ASSERT_TRUE(guide->target) << "mode " << c.mode;
        const Vec3 from = gm().activePlayer->transform().position();
        EXPECT_NEAR(guide->distance, glm::distance(from, guide->target->transform().position()), 1.0f) << c.mode;
        // The arrow gives way to the marker while the objective stands on the screen near it.
        EXPECT_TRUE(guide->arrow->activeInHierarchy() || guide->onScreen) << c.mode;
        EXPECT_TRUE(guide->marker->activeInHierarchy()) << c.mode;
        EXPECT_EQ(guide->distanceText->text, FormatReadout("distance", guide->distance).value) << c.mode;
    }
}

TEST_F(GuidanceTest, TheOpenWorldLeadsFromThePlaneToAMissionAndThroughIt) {
    Fly(4);
    gm().PlaneEnter();
    world.RunSeconds(0.5);
    // Boarded with no mission running: a mission's start ring (or the level's own ring).
    EXPECT_TRUE(guide->targetKind == "MISSION" || guide->targetKind == "RING") << guide->targetKind;
    ASSERT_FALSE(gm().OpenWorldMission.empty());
    gm().OpenWorldMission[0]->SetActive(true);  // as accepting mission 1 does
    world.Frames(2);
    EXPECT_EQ(guide->targetKind, "BALLOON");
    EXPECT_TRUE(guide->target->transform().IsChildOf(gm().OpenWorldMission[0]->transform()));
}

TEST_F(GuidanceTest, ALandingSpotReadsAsTheRunwayAndGameOverHidesTheGuide) {
    Fly(1, 4);
    GameObject* spot = nullptr;
    for (const Parking* parking : gm().currentLevelObject->GetComponents<Parking>())
        spot = parking->parkedPosition.Get();
    ASSERT_TRUE(spot) << "free-flight level 5 ends on a landing spot";
    spot->SetActive(true);
    gm().ActiveObj = *spot;
    world.Frames(2);
    EXPECT_EQ(guide->targetKind, "RUNWAY");
    gm().GameOver(1);
    world.Frames(2);
    EXPECT_FALSE(guide->target);
    EXPECT_FALSE(guide->arrow->activeInHierarchy());
    EXPECT_FALSE(guide->marker->activeInHierarchy());
}

// Let go by the briefing's close, the pilot fell through the airfield and the camera
// followed it under the ground.
TEST_F(GuidanceTest, ThePilotOnFootStaysOnTheGroundWithTheCameraOutsideThem) {
    Fly(4);
    GameObject& pilot = *gm().PlayerPilotObject;
    ASSERT_EQ(gm().activePlayer.Get(), &pilot);
    const float standing = pilot.transform().position().y;
    world.RunSeconds(3.0);
    EXPECT_NEAR(pilot.transform().position().y, standing, 0.05f);
    const Vec3 camera = gm().PlayerPilotCameraFollow->transform().position();
    EXPECT_GE(glm::distance(camera, pilot.transform().position()), 3.0f);
    EXPECT_GT(camera.y, pilot.transform().position().y);
}

// The aircraft's own pointer cone read as a dot; the guide's arrow takes its place.
TEST_F(GuidanceTest, TheAircraftsOwnConeIsNotDrawn) {
    Fly(1);
    Transform* pointer = gm().activePlayer->transform().GetChild(0);
    ASSERT_TRUE(pointer);
    for (const Renderer* look : pointer->gameObject().GetComponentsInChildren<Renderer>(true))
        EXPECT_FALSE(look->enabled()) << look->gameObject().name();
}

bool DrawnNode(const GameObject& object) {
    for (const Graphic* g : object.GetComponents<Graphic>()) {
        if (!g->IsLive() || g->alpha() <= 0.0f) continue;
        if (const auto* text = dynamic_cast<const Text*>(g); text && text->text.empty()) continue;
        return true;
    }
    return false;
}

bool Under(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// The marker slid under the throttle, the pause button, the heading dial and the
// speed button, and was held below a ring standing high on the screen: now it sits on
// its objective wherever that is clear, and steps aside (pointing at it) where a HUD
// control is, at a wide and at a 4:3 window, all through a flown level.
TEST_F(GuidanceTest, TheMarkerSitsOnItsObjectiveAndNeverOverTheHud) {
    for (const Vec2 screen : {Vec2(1280.0f, 720.0f), Vec2(1024.0f, 768.0f)}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        world.engine.rendering().SetScreenSize(screen);
        Fly(1);
        ASSERT_TRUE(SwitchAutopilot(world.engine, true));
        GameObject* hud = world.engine.Find("canvas/gamePlayDialogue");
        ASSERT_TRUE(hud);
        int onTarget = 0, aside = 0;
        for (int frame = 0; frame < 60 * 40 && gm().callGameOverOnce; frame += 6) {
            world.Frames(6);
            if (!guide->marker->activeInHierarchy()) continue;
            const std::vector<ui::UiNode> nodes = ui::CollectUi(world.engine, screen);
            const ui::UiNode* marker = ui::FindNode(nodes, *guide->marker);
            ASSERT_TRUE(marker);
            for (const ui::UiNode& n : nodes) {
                if (!Under(*n.object, *hud) || !DrawnNode(*n.object)) continue;
                const bool apart = marker->rect.max.x <= n.rect.min.x || n.rect.max.x <= marker->rect.min.x ||
                                   marker->rect.max.y <= n.rect.min.y || n.rect.max.y <= marker->rect.min.y;
                ASSERT_TRUE(apart) << "over " << n.object->name() << " at frame " << frame;
            }
            if (!guide->onScreen) continue;
            const Camera& camera = *world.engine.rendering().Cameras().back();
            const ViewFrame view{camera.transform().position(), camera.transform().rotation(), camera.fieldOfView,
                                 screen.x / screen.y};
            const Rect whole{Vec2(0.0f), Vec2(1.0f)};
            const Vec2 at = PlaceMarker(view, guide->target->transform().position(), whole).point;
            const Vec2 shown = guide->marker->GetComponent<RectTransform>()->anchorMin;
            if (guide->pointer->activeSelf()) {
                ++aside;
            } else {
                ++onTarget;
                EXPECT_LT(glm::distance(at * screen, shown * screen), 1.0f) << "frame " << frame;
            }
        }
        EXPECT_GT(onTarget, 20) << "the marker sat on its ring for most of the flight";
        EXPECT_GT(aside, 0) << "a ring behind the top bar moved the marker aside at least once";
    }
}

// A ring counted shows "+1" and flashes the picture, then both go; the next one again.
TEST_F(GuidanceTest, ACountedRingShowsPlusOneAndAFlash) {
    Fly(1);
    auto* pass = world.engine.Find("canvas/PassReaction")->GetComponent<PassReaction>();
    ASSERT_TRUE(pass);
    EXPECT_FALSE(pass->popup->gameObject().activeSelf());
    EXPECT_FALSE(pass->flash->gameObject().activeSelf());
    for (int ring = 1; ring <= 2; ++ring) {
        ++gm().uiManRef->checkpointCounter;
        world.Frames(2);
        EXPECT_TRUE(pass->popup->gameObject().activeSelf()) << ring;
        EXPECT_EQ(pass->popup->text, "+1") << ring;
        EXPECT_TRUE(pass->flash->gameObject().activeSelf()) << ring;
        EXPECT_GT(pass->flash->color.a, 0.0f) << ring;
        world.RunSeconds(1.5);
        EXPECT_FALSE(pass->popup->gameObject().activeSelf()) << ring;
        EXPECT_FALSE(pass->flash->gameObject().activeSelf()) << ring;
    }
}

// Flown through for real, the first ring is heard (the collector's chime) and seen.
TEST_F(GuidanceTest, ARingFlownThroughIsHeardAndSeen) {
    Fly(1);
    auto* backend = dynamic_cast<NullAudioBackend*>(&world.engine.audio().backend());
    ASSERT_TRUE(backend);
    auto* pass = world.engine.Find("canvas/PassReaction")->GetComponent<PassReaction>();
    ASSERT_TRUE(SwitchAutopilot(world.engine, true));
    backend->Clear();
    for (int frame = 0; frame < 60 * 40 && gm().uiManRef->checkpointCounter == 0; ++frame) world.Frames(1);
    ASSERT_EQ(gm().uiManRef->checkpointCounter, 1);
    world.Frames(1);
    bool chimed = false;
    for (const AudioCall& call : backend->CallsOf(AudioCallKind::OneShot))
        chimed = chimed || call.clip == clips::kCheckpoint;
    EXPECT_TRUE(chimed);
    EXPECT_TRUE(pass->popup->gameObject().activeSelf());
    EXPECT_TRUE(pass->flash->gameObject().activeSelf());
}

}  // namespace
}  // namespace sky::test
