#include <gtest/gtest.h>

#include <string>

#include "content/PlaySceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/CollisionTrigger.h"
#include "game/flight/DestroyPlane.h"
#include "game/level/GameManager.h"
#include "game/level/Timer.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The first live crash object of that name under root.
GameObject* FindCrashObject(GameObject& root, const std::string& name) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.CompareTag("Destroy") && root.name() == name) return &root;
    for (Transform* child : root.transform().children()) {
        if (GameObject* found = FindCrashObject(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// How far the object reaches from its centre towards an aircraft coming along z.
float DepthOf(const GameObject& object) {
    if (auto* box = object.GetComponent<BoxCollider>()) {
        const Vec3 size = box->size;
        return 0.5f * std::max(size.x, size.z);  // the cargo plane lies turned a quarter
    }
    if (auto* ball = object.GetComponent<SphereCollider>()) return ball->radius;
    return 0.0f;
}

// Every kind of crash object, met in flight in the real play scene: the level is
// lost once, with the object's own reason on the game-over panel.
TEST(EveryCrashObject, EndsTheLevelOnceWithItsReason) {
    const struct {
        const char* name;
        int mode;
        int level;
        const char* reason;
    } cases[] = {
        {"ImPerfectTakeOff", 2, 0, "Imperfect take-off! Lift off before the end of the runway."},
        {"Sea", 1, 0, "You crashed into the sea!"},
        {"City", 1, 3, "You crashed into a building!"},
        {"Hurdles", 1, 3, "You hit a hurdle!"},
        {"Mountain", 2, 5, "You crashed into a mountain!"},
        {"CargoPlane", 2, 5, "You collided with a cargo plane!"},
        {"Ring", 2, 12, "You hit a ring pylon!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
        world.prefs().SetInt(keys::kMode, c.mode);
        world.prefs().SetInt(keys::kCurrentLevel, c.level);
        ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
        world.RunSeconds(1.0);
        UIManager* ui = UIManager::instance.Get();
        GameManager* gm = GameManager::instance.Get();
        ASSERT_TRUE(ui && gm);
        ui->CloseInstruction();
        world.Frames(2);
        GameObject* obstacle = nullptr;
        for (GameObject* root : world.engine.Roots()) {
            if ((obstacle = FindCrashObject(*root, c.name))) break;
        }
        ASSERT_NE(obstacle, nullptr) << "no " << c.name << " in mode " << c.mode << " level " << c.level + 1;
        GameObject& plane = *gm->activePlayer;
        const Vec3 at = obstacle->transform().position();
        // Head on along z at the object's height; the sea is met in a dive.
        const bool sea = std::string(c.name) == "Sea";
        const Vec3 start = sea ? Vec3(at.x, 30.0f, at.z) : at - Vec3(0.0f, 0.0f, DepthOf(*obstacle) + 40.0f);
        const Vec3 heading = sea ? glm::normalize(Vec3(0.0f, -1.0f, 1.0f)) : Vec3(0.0f, 0.0f, 1.0f);
        plane.transform().SetPositionAndRotation(start, LookRotation(heading));
        gm->PlaneForward(1.0f);
        if (auto* body = plane.GetComponent<Rigidbody>()) body->SetVelocity(heading * 60.0f);
        world.RunSeconds(4.0);
        EXPECT_TRUE(ui->gameOverDialogue->activeInHierarchy());
        EXPECT_FALSE(ui->gameWinDialogue->activeInHierarchy());
        EXPECT_FALSE(gm->callGameOverOnce);
        EXPECT_EQ(ui->crashText->text, c.reason);
        EXPECT_FALSE(plane.activeSelf());
    }
}

// A steep dive from 30 m onto the open land beside the runway.
void DiveIntoTheGround(test::PlaySceneWorld& world) {
    world.Launch({-1500.0f, 30.0f, 0.0f}, {0.0f, -1.0f, 0.4f}, 60.0f);
}

void DiveIntoTheSea(test::PlaySceneWorld& world) {
    const GameObject* sea = world.engine.Find("Levels/World/Sea");
    const Vec3 at = sea ? sea->transform().position() : Vec3(0.0f);
    world.Launch({at.x, 30.0f, at.z}, {0.0f, -1.0f, 1.0f}, 60.0f);
}

void RunOutTheClock(test::PlaySceneWorld& world) { world.gm->LevelTimer->StartTimer(1.0f); }

// The simpler crash side in place of the aircraft's own.
void DiveWithoutReason(test::PlaySceneWorld& world) {
    world.aircraft().GetComponent<DestroyPlane>()->SetEnabled(false);
    world.aircraft().AddComponent<CollisionTrigger>();
    DiveIntoTheSea(world);
}

// Every way a flight ends badly, against the reason it leaves on the failure
// screen. Each starts from another crash's reason still on the line, as a crash
// the aircraft came back from leaves it.
TEST(EveryCrashPath, ShowsTheReasonThatHappened) {
    const struct {
        const char* path;
        int mode;
        void (*crash)(test::PlaySceneWorld&);
        const char* reason;
        bool lost;  // the ground's crash surface sends the aircraft back instead
    } cases[] = {
        // clang-format off
        {"DestroyPlane",                       1, DiveIntoTheSea,     "You crashed into the sea!",    true},
        {"the ground, career",                 2, DiveIntoTheGround,  "You crashed into the ground!", false},
        {"the ground, free flight",            1, DiveIntoTheGround,  "You crashed into the ground!", false},
        {"time-up",                            5, RunOutTheClock,     "Time is up!",                  true},
        {"CollisionTrigger (names no reason)", 1, DiveWithoutReason,  "",                             true},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        test::PlaySceneWorld world(c.mode, 0);
        ASSERT_TRUE(world.ready());
        world.ui->CrashInstructions("Hurdles");
        ASSERT_EQ(world.ui->crashText->text, "You hit a hurdle!");
        world.gm->PlaneForward(1.0f);
        c.crash(world);
        world.RunSeconds(4.0);
        EXPECT_EQ(world.ui->crashText->text, c.reason);
        EXPECT_EQ(world.ui->gameOverDialogue->activeInHierarchy(), c.lost);
        EXPECT_EQ(world.gm->callGameOverOnce, !c.lost);
    }
}

}  // namespace
}  // namespace sky
