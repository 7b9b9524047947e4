#include <gtest/gtest.h>

#include <string>

#include "content/PlaySceneWorld.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/flight/AirplaneScript.h"
#include "game/flight/FlightModel.h"
#include "game/flight/FlightModelInput.h"

namespace sky {
namespace {

using test::PlaySceneWorld;

BoxCollider* ColliderAt(PlaySceneWorld& world, const std::string& path) {
    GameObject* object = world.engine.Find(path);
    return object ? object->GetComponent<BoxCollider>() : nullptr;
}

// Flies the aircraft through the object along `direction`, from 80 m before it.
void FlyThrough(PlaySceneWorld& world, const GameObject& object, Vec3 direction) {
    const Vec3 at = object.transform().position();
    world.Launch(at - 80.0f * direction, direction, 60.0f);
    world.gm->PlaneForward(1.0f);
    world.RunSeconds(2.5);
}

// Rings, zones and speed zones are the level's, not the airspace's: the guard
// leaves them armed, so every pass counts.
TEST(AirspaceGuard, LeavesTheCoursesTriggersArmed) {
    const struct {
        int mode;
        int level;
        const char* path;
        bool ring;  // passed through its hole, along its own up axis
    } cases[] = {
        {3, 0, "LevelMode3/Level1/Turbulence", false},
        {2, 0, "LevelsMode2/Level1/SpeedUp", false},
        {1, 0, "Levels/Level1/objectives0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        PlaySceneWorld world(c.mode, c.level);
        ASSERT_TRUE(world.ready());
        BoxCollider* trigger = ColliderAt(world, c.path);
        ASSERT_NE(trigger, nullptr);
        auto* guard = world.aircraft().GetComponent<AirplaneScript>();
        ASSERT_NE(guard, nullptr);
        const Vec3 direction = c.ring ? trigger->transform().up() : Vec3(0.0f, 0.0f, 1.0f);
        for (int pass = 0; pass < 2; ++pass) {
            FlyThrough(world, trigger->gameObject(), direction);
            EXPECT_TRUE(trigger->enabled()) << "pass " << pass;
            EXPECT_FALSE(guard->isPlaneResetting) << "pass " << pass;
            EXPECT_FALSE(guard->collider) << "pass " << pass;
        }
    }
}

// The thunderstorm's aircraft flown into the left wall at height.
struct WallWorld : PlaySceneWorld {
    AirplaneScript* guard = nullptr;
    BoxCollider* wall = nullptr;

    explicit WallWorld(int mode, int plane, const char* wallPath) : PlaySceneWorld(mode, 0, plane) {
        if (!ready()) return;
        guard = aircraft().GetComponent<AirplaneScript>();
        wall = ColliderAt(*this, wallPath);
        if (!wall) return;
        // Heading 300 degrees: the left wall turns it back to 33.75, away from the wall.
        const Vec3 inner = wall->transform().position() + Vec3(0.5f * wall->size.x + 25.0f, 0.0f, 0.0f);
        Launch({inner.x, 400.0f, 0.0f}, {-0.866f, 0.0f, 0.5f}, 60.0f);
        gm->PlaneForward(1.0f);
    }
    // Runs until the turn-back has begun, at most 3 s.
    bool TurningBack() {
        for (int i = 0; i < 180 && !guard->isPlaneResetting; ++i) Frames(1);
        return guard->isPlaneResetting;
    }
};

TEST(AirspaceGuard, AZoneCrossedDuringATurnBackLeavesTheWallToComeBack) {
    WallWorld world(3, 0, "LevelMode3/World/LeftCollider");
    ASSERT_TRUE(world.guard && world.wall);
    ASSERT_TRUE(world.TurningBack());
    EXPECT_FALSE(world.wall->enabled());
    BoxCollider* zone = ColliderAt(world, "LevelMode3/Level1/Turbulence");
    ASSERT_NE(zone, nullptr);
    const Vec3 home = zone->transform().position();
    // The storm drifts over the aircraft while it turns, and away again.
    zone->transform().SetPosition(world.aircraft().transform().position());
    world.RunSeconds(0.3);
    EXPECT_EQ(world.gm->forwardInput, 0.0f) << "the storm still cuts the throttle";
    zone->transform().SetPosition(home);
    world.gm->PlaneForward(1.0f);  // the storm cut the throttle; the pilot opens it again
    world.RunSeconds(2.5);
    EXPECT_FALSE(world.guard->isPlaneResetting);
    EXPECT_EQ(world.guard->collider.Get(), world.wall);
    EXPECT_TRUE(world.wall->enabled());
    EXPECT_TRUE(zone->enabled());
}

// After the turn the aerodynamic model flies on four times the engine power for
// the real-time wait, and on the usual power after it.
TEST(AirspaceGuard, TheAerodynamicModelFliesTheBoostedWait) {
    WallWorld world(1, 2, "Levels/World/LeftCollider");
    ASSERT_TRUE(world.guard && world.wall);
    auto* model = world.aircraft().GetComponent<FlightModel>();
    auto* input = world.aircraft().GetComponent<FlightModelInput>();
    ASSERT_TRUE(model && input) << "plane 2 is aerodynamic";
    model->Throttle = 1.0f;
    ASSERT_TRUE(world.TurningBack());
    EXPECT_TRUE(input->isPlaneResetting) << "the turn itself sets the attitude";
    const float full = model->speedMultiplier * model->maxEnginePower;
    world.RunSeconds(1.2);
    ASSERT_TRUE(world.guard->isPlaneResetting) << "in the wait after the turn";
    EXPECT_EQ(model->planeResetSpeedMultiplier, AirplaneScript::kResetPowerFactor);
    EXPECT_FALSE(input->isPlaneResetting);
    EXPECT_NEAR(model->EnginePower, AirplaneScript::kResetPowerFactor * full * model->Throttle, 1e-3f);
    const float early = model->ForwardSpeed;
    world.RunSeconds(0.5);
    EXPECT_GT(model->ForwardSpeed, early + 1.0f) << "the boosted engine pulls the aircraft away from the wall";
    world.RunSeconds(0.5);
    EXPECT_FALSE(world.guard->isPlaneResetting);
    EXPECT_EQ(model->planeResetSpeedMultiplier, 1);
    EXPECT_NEAR(model->EnginePower, full * model->Throttle, 1e-3f);
    EXPECT_TRUE(world.wall->enabled());
}

bool Played(NullAudioBackend& audio, AudioCallKind kind, std::string_view clip) {
    for (const AudioCall& call : audio.CallsOf(kind)) {
        if (call.clip == clip) return true;
    }
    return false;
}

// The collector sounds over the engine's hum, which plays all flight long: the
// career checkpoint's chime and the open-world checkpoint's bell.
TEST(CheckpointSound, PlaysOverTheEngineHum) {
    const struct {
        int mode;
        const char* tag;
        AudioCallKind call;  // the chime starts its source; the bell is a one-shot on it
    } cases[] = {
        {2, "Checkpoint", AudioCallKind::Start},
        {4, "OpenWorldCheckPoint", AudioCallKind::OneShot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        PlaySceneWorld world(c.mode, 0);
        ASSERT_TRUE(world.ready());
        if (c.mode == 4) world.gm->PlaneEnter();
        world.Frames(2);
        GameObject& plane = world.aircraft();
        auto* hum = plane.GetComponent<AudioSource>();
        ASSERT_TRUE(hum && hum->isPlaying());
        GameObject* point = world.engine.Find("LevelsMode2/Level1/Checkpoint1");
        if (c.mode == 4) {
            // The open world's map holds none of its own yet: one ahead of the boarded plane.
            point = &world.Create("OpenWorldCheckPoint");
            point->SetTag(c.tag);
            point->transform().SetPosition(plane.transform().position() + Vec3(0.0f, 100.0f, 0.0f));
            auto& volume = point->AddComponent<BoxCollider>();
            volume.size = Vec3(30.0f);
            volume.isTrigger = true;
        }
        ASSERT_NE(point, nullptr);
        NullAudioBackend* audio = world.engine.audio().nullBackend();
        ASSERT_NE(audio, nullptr);
        audio->Clear();
        const int before = world.ui->checkpointCounter;
        FlyThrough(world, *point, {0.0f, 0.0f, 1.0f});
        EXPECT_EQ(world.ui->checkpointCounter, before + 1);
        EXPECT_TRUE(Played(*audio, c.call, clips::kCheckpoint));
    }
}

// On foot in the open world the speed dial shows no needle and greets the pilot,
// until a plane is boarded.
TEST(OpenWorldStart, SpeedDialWaitsForThePlane) {
    PlaySceneWorld world(4, 0);
    ASSERT_TRUE(world.ready() && world.gm->speedNeedle && world.gm->speed);
    world.RunSeconds(3.0);
    EXPECT_FALSE(world.gm->speedNeedle->activeSelf());
    EXPECT_EQ(world.gm->speed->text, "Hello");
    world.gm->PlaneEnter();
    world.RunSeconds(1.0);
    EXPECT_TRUE(world.gm->speedNeedle->activeSelf());
    EXPECT_NE(world.gm->speed->text, "Hello");
}

}  // namespace
}  // namespace sky
