#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameModes.h"
#include "game/core/PrefsKeys.h"
#include "game/flight/Autopilot.h"
#include "game/flight/Missin1Start.h"
#include "game/flight/Mission2Start.h"
#include "game/flight/Mission3Start.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/levels/LevelCheck.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

struct Flight {
    bool won = false;
    bool lost = false;
    double seconds = 0.0;
    std::string counter;
    std::string crash;
    std::string aircraft;
};

// SKY_AUTOPILOT_TRACE=mode:level prints that level's flight twice a second, to
// see where and why the autopilot goes wrong on a course.
bool Traced(int mode, int level) {
    const char* v = std::getenv("SKY_AUTOPILOT_TRACE");
    return v && std::to_string(mode) + ":" + std::to_string(level + 1) == v;
}

void Trace(double t, GameManager& gm) {
    const Autopilot* pilot = Autopilot::instance.Get();
    GameObject* plane = gm.activePlayer.Get();
    if (!pilot || !plane) return;
    const Vec3 p = plane->transform().position();
    const Vec3 e = plane->transform().eulerAngles();
    Vec3 v{0.0f};
    if (auto* body = plane->GetComponent<Rigidbody>()) v = body->velocity();
    const GameObject* goal = pilot->target.Get();
    const Vec3 g = goal ? goal->transform().position() : Vec3{0.0f};
    std::printf("%6.1f pos %7.1f %6.1f %7.1f rot %5.0f %5.0f %5.0f vel %6.1f %6.1f %6.1f", t, p.x, p.y, p.z, e.x, e.y,
                e.z, v.x, v.y, v.z);
    std::printf(" stick %5.2f %5.2f -> %s %7.1f %6.1f %7.1f%s\n", pilot->horizontal, pilot->vertical,
                goal ? goal->name().c_str() : "-", g.x, g.y, g.z, plane->activeInHierarchy() ? "" : " (down)");
}

// Flies one level on the autopilot from its start until it is won or lost or its
// clock has long run out, with the aircraft the player would have chosen.
Flight FlyLevel(int mode, int level, int plane) {
    test::TestWorld world;
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    world.prefs().SetInt(keys::kMode, mode);
    world.prefs().SetInt(keys::kCurrentLevel, level);
    world.prefs().SetInt(keys::kSelectedPlane, plane);
    EXPECT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.RunSeconds(1.0);
    Flight flight;
    UIManager* ui = UIManager::instance.Get();
    GameManager* gm = GameManager::instance.Get();
    if (!ui || !gm) return flight;
    ui->CloseInstruction();
    world.Frames(1);
    if (mode == modes::kOpenWorld) {
        // On foot on the apron: the pilot boards the first parked plane, wherever the level starts.
        gm->dummyPlane = 0;
        gm->PlaneEnter();
    }
    world.Frames(1);
    if (gm->activePlayer) flight.aircraft = gm->activePlayer->name();
    EXPECT_TRUE(SwitchAutopilot(world.engine, true));
    // Career levels have no clock; no course takes longer than this.
    const double limit = std::min(gm->levelTime, 600.0f) + 15.0;
    const bool traced = Traced(mode, level);
    while (flight.seconds < limit) {
        world.Frames(6);
        flight.seconds += 6 * test::TestWorld::kFrame;
        if (traced && static_cast<int>(flight.seconds * 10 + 0.5) % 5 == 0) Trace(flight.seconds, *gm);
        flight.won = ui->gameWinDialogue && ui->gameWinDialogue->activeInHierarchy();
        flight.lost = ui->gameOverDialogue && ui->gameOverDialogue->activeInHierarchy();
        if (flight.won || flight.lost) break;
    }
    if (ui->TotalcheckpointText) flight.counter = ui->TotalcheckpointText->text;
    if (ui->crashText) flight.crash = ui->crashText->text;
    return flight;
}

// The aircraft each level is flown with: the player's choice cycles through the
// list (the career table overrides it where a level names its own aircraft).
int PlaneFor(int mode, int level) { return mode == modes::kPrivateAircraft ? level % 3 : level % 10; }

class EveryFlyingLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryFlyingLevel, IsWonByTheAutopilotWithinItsTime) {
    const int mode = GetParam();
    for (int level = 0; level < levels::LevelCountOf(mode); ++level) {
        const Flight f = FlyLevel(mode, level, PlaneFor(mode, level));
        std::ostringstream where;
        where << "mode " << mode << " level " << level + 1 << " " << f.aircraft << ": after " << f.seconds
              << " s, rings " << f.counter << (f.lost ? ", lost" : "") << " " << f.crash;
        EXPECT_TRUE(f.won) << where.str();
        EXPECT_FALSE(f.lost) << where.str();
    }
}

struct MissionFlight {
    bool briefed = false;
    bool won = false;
    bool failed = false;
    double seconds = 0.0;
    int left = -1;  // balloons or donuts still to collect
};

void Accept(GameManager& gm, int n) {
    if (n == 1) gm.Mission1Ring->GetComponent<Missin1Start>()->Mission1StartMethod();
    if (n == 2) gm.Mission2Ring->GetComponent<Mission2Start>()->Mission2StartMethod();
    if (n == 3) gm.Mission3Ring->GetComponent<Mission3Start>()->Mission3StartMethod();
}

// Boards the first parked plane of open-world level 1, flies it into mission n's
// start ring, accepts the briefing and flies the mission on the autopilot until it
// is won, failed, or its six minutes are up.
MissionFlight FlyMission(int n) {
    test::TestWorld world;
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    world.prefs().SetInt(keys::kMode, modes::kOpenWorld);
    world.prefs().SetInt(keys::kCurrentLevel, 0);
    EXPECT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.RunSeconds(1.0);
    MissionFlight flight;
    UIManager* ui = UIManager::instance.Get();
    GameManager* gm = GameManager::instance.Get();
    if (!ui || !gm) return flight;
    ui->CloseInstruction();
    world.Frames(1);
    gm->dummyPlane = 0;
    gm->PlaneEnter();
    world.Frames(1);
    EXPECT_TRUE(SwitchAutopilot(world.engine, true));
    const std::string ring = "LevelMode4/OpenWorldMissions/Mission" + std::to_string(n) + "Ring";
    Autopilot::instance->FlyTo(ring);
    const std::string briefing = "canvas/ParentPanel/PanelM" + std::to_string(n);
    const bool traced = Traced(modes::kOpenWorld, 100 + n);
    while (flight.seconds < 480.0) {
        world.Frames(6);
        flight.seconds += 6 * test::TestWorld::kFrame;
        if (traced && static_cast<int>(flight.seconds * 10 + 0.5) % 5 == 0) Trace(flight.seconds, *gm);
        if (!flight.briefed && world.engine.Find(briefing)) {
            flight.briefed = true;
            Accept(*gm, n);
        }
        flight.won = gm->GameWin;
        flight.failed = gm->LosePanel && gm->LosePanel->activeInHierarchy();
        if (flight.won || flight.failed || ui->gameOverDialogue->activeInHierarchy()) break;
    }
    const int left[] = {gm->objNumber, gm->objNumber2, gm->objNumber3};
    flight.left = left[n - 1];
    return flight;
}

// Each mission is flown from its ring to its finish, every balloon or donut on the way.
TEST(EveryOpenWorldMission, IsWonByTheAutopilot) {
    for (int n = 1; n <= 3; ++n) {
        const MissionFlight f = FlyMission(n);
        EXPECT_TRUE(f.briefed) << "mission " << n << " never reached its ring";
        EXPECT_TRUE(f.won) << "mission " << n << " after " << f.seconds << " s";
        EXPECT_FALSE(f.failed) << "mission " << n << " failed after " << f.seconds << " s";
        EXPECT_EQ(f.left, 0) << "mission " << n << " left some to collect";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryFlyingLevel,
                         ::testing::Values(modes::kFreeFlight, modes::kCareer, modes::kThunderstorm, modes::kOpenWorld,
                                           modes::kSpace, modes::kPrivateAircraft),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
}  // namespace sky
