/*
 * Checks the rewards data and the menu built from it: the shipped file loads with the expected
 * contents, broken files are refused with a message that names the place, and the wheel is drawn
 * the way its manager turns it. The last test builds the whole main menu scene and compares the
 * layout with SectorAngle, so a change to either side alone shows up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PrefsKeys.h"
#include "game/rewards/FortuneWheelManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/RewardPanels.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

TEST(RewardPanels, TheShippedRewardsAreCleanAndComplete) {
    auto rewards = menus_ui::LoadRewards(content::MenusDir() / "rewards.json");
    ASSERT_TRUE(rewards.ok()) << rewards.error;
    EXPECT_EQ(rewards.value.daily, (std::vector<int>{100, 150, 200, 250, 300, 400, 500}));
    EXPECT_GE(rewards.value.wheel.size(), 2u);
    EXPECT_EQ(rewards.value.timed.size(), 6u);
}

TEST(RewardPanels, MistakesNameTheFileAndField) {
    struct Case {
        const char* text;
        const char* mistake;
    };
    // clang-format off
    const Case cases[] = {
        {R"({"daily": [{"coins": 1}], "wheel": [{"coins": 1, "weight": 1}], "timed": []})", "daily: expected the coins of the seven days"},
        {R"({"daily": [], "wheel": [{"coins": 1, "weight": 120}], "timed": []})",           "wheel[0].weight: must be 0..100"},
        {R"({"daily": [], "wheel": [], "timed": [{"item": "Pet", "title": "p", "coins": 1}]})", "timed[0].item: expected Wing here"},
    };
    // clang-format on
    const auto path = std::filesystem::temp_directory_path() / "skyborne-rewards-broken.json";
    for (const Case& c : cases) {
        // The stream is a temporary, so the file is written and closed by the end of this
        // statement, before LoadRewards opens it; opening it again for the next case replaces the
        // old text.
        std::ofstream(path) << c.text;
        auto loaded = menus_ui::LoadRewards(path);
        // The message is searched, not compared whole, since a text can hold more than one
        // mistake: the second case also leaves daily empty.
        EXPECT_NE(loaded.error.find(c.mistake), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find("skyborne-rewards-broken.json"), std::string::npos) << loaded.error;
    }
    std::filesystem::remove(path);
}

// Turning the wheel to a sector's angle must bring that sector, and its value, under
// the pointer at the top.
TEST(RewardPanels, EverySectorLiesWhereItsAngleBringsItUnderThePointer) {
    test::TestWorld world;
    world.prefs().SetInt(keys::kFirstTimeKey, 1);
    world.engine.Construct([&] { BuildMainMenuScene(world.engine); });
    world.Frames(1);
    world.engine.log().ForEach(0, [](const LogLine& line) {
        // The test world has no sound clips; anything about the panels' content counts.
        if (line.level == LogLevel::Error && line.text.find("AudioSource") != 0) ADD_FAILURE() << line.text;
    });
    auto* wheel = world.engine.FindObjectOfType<FortuneWheelManager>(true);
    ASSERT_NE(wheel, nullptr);
    const int n = static_cast<int>(wheel->Sectors.size());
    for (int i = 0; i < n; ++i) {
        const FortuneWheelSector& sector = *wheel->Sectors[static_cast<std::size_t>(i)];
        const float turn = static_cast<float>(FortuneWheelManager::SectorAngle(n, i));
        // The wedge fills clockwise from its top; its middle is half a sector on.
        const float wedgeMiddle = 180.0f / static_cast<float>(n) - sector.transform().localEulerAngles().z;
        EXPECT_NEAR(WrapAngle180(wedgeMiddle - turn), 0.0f, 0.01f) << "sector " << i;
        const Vec2 at = sector.ValueTextObject->gameObject().GetComponent<RectTransform>()->anchoredPosition;
        // With x given before y, the angle counts clockwise from the top, like the turn: a label
        // straight up gives 0 and one to the right gives 90.
        const float valueAngle = std::atan2(at.x, at.y) * 180.0f / 3.14159265f;
        EXPECT_NEAR(WrapAngle180(valueAngle - turn), 0.0f, 0.01f) << "sector " << i;
        EXPECT_EQ(sector.ValueTextObject->text, std::to_string(sector.RewardValue));
    }
}

}  // namespace
}  // namespace sky
