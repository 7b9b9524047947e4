/*
 * Runs the boot scene against simulated time and checks that it starts analytics, fills its
 * loading bar and opens the scene at position 1 after six seconds of game time. Analytics is
 * installed before the boot scene loads, so the scene finds it on its first frames. Its output is
 * a real file in a temporary folder with one JSON object per line, which the tests read back to
 * check the order and times of what was recorded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/UiBuilder.h"
#include "game/core/StartNextScene.h"
#include "kits/analytics/Analytics.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps one test from reading the lines of another.
        dataDir = std::filesystem::temp_directory_path() /
                  ("skyborne-boot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        analytics = &Analytics::Install(world.engine, dataDir);
        // The builder captures the fixture to hand out a pointer to the boot component. The tests
        // use that pointer only while this scene is active.
        world.engine.scenes().Register("Boot", 0, [this](Engine& e) {
            GameObject& canvas = ui::MakeCanvas(e, "Canvas");
            boot = &canvas.AddComponent<StartNextScene>();
            Image& bar = ui::MakeImage(e, canvas, "loadingBar", Layout::Stretch(), "");
            bar.type = ImageType::Filled;
            boot->loadingBar = bar;
        });
        world.engine.scenes().Register("MainMenu", 1, [](Engine& e) { e.CreateObject("Menu"); });
        world.engine.scenes().LoadScene(0);
        world.Frames(1);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dataDir / Analytics::kFileName);
        // A line that is not valid JSON makes parse throw and so fails the test. A file that does
        // not exist gives an empty list.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    test::TestWorld world;
    std::filesystem::path dataDir;
    Analytics* analytics = nullptr;
    StartNextScene* boot = nullptr;
};

TEST_F(BootTest, StartsAnalyticsOnceBeforeTheWaitAndOpensPositionOneAfterSixSeconds) {
    world.Frames(1);
    EXPECT_TRUE(analytics->started);
    EXPECT_EQ(world.engine.scenes().activeName(), "Boot");
    world.RunSeconds(2.9);
    // 2.9 of 6 seconds is about 0.483, and the frames already run add a little; the tolerance of
    // 0.02 covers both.
    EXPECT_NEAR(boot->loadingBar->fillAmount(), 0.5f, 0.02f);
    world.RunSeconds(2.9);
    // About 5.8 seconds have passed, just short of the wait; the next 0.3 carry it past six.
    EXPECT_EQ(world.engine.scenes().activeName(), "Boot");
    world.RunSeconds(0.3);
    EXPECT_EQ(world.engine.scenes().activeName(), "MainMenu");
    EXPECT_EQ(analytics->startCalls, 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_TRUE(lines[0].contains("time"));
}

TEST_F(BootTest, TheWaitIsGameTime) {
    world.Frames(1);
    world.engine.time().SetTimeScale(0.0f);
    // Longer than the whole wait, yet at time scale 0 none of it counts, so the boot scene must
    // still be there.
    world.RunSeconds(10.0);
    EXPECT_EQ(world.engine.scenes().activeName(), "Boot");
    world.engine.time().SetTimeScale(1.0f);
    world.RunSeconds(6.2);
    EXPECT_EQ(world.engine.scenes().activeName(), "MainMenu");
}

TEST_F(BootTest, EventsAreAppendedInOrderWithTheirTime) {
    world.Frames(1);
    // The start line was written before the clock is set, so only the two events carry the known
    // time.
    world.SetClock(2026, 5, 4, 10, 30, 0);
    AnalyticsEvent(world.engine, "name_created");
    AnalyticsEvent(world.engine, "age_selected");
    AnalyticsStart(world.engine);  // a second start is not a restart
    const auto lines = Lines();
    // One start line and two events. The second start adds to startCalls but writes nothing, so
    // the events sit at positions 1 and 2.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["name"], "name_created");
    EXPECT_EQ(lines[1]["time"], "2026-05-04T10:30:00");
    EXPECT_EQ(lines[2]["name"], "age_selected");
    EXPECT_EQ(analytics->startCalls, 2);
}

}  // namespace
}  // namespace sky
