#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "game/menus/MMananger.h"
#include "game/menus/MainMenu.h"
#include "scenes/menus/MenuContent.h"

// The main menu's reward panels: the daily reward (the first run's "Reward"
// panel), the fortune wheel (its "Spin" panel) and the timed gift panel.
namespace sky::menus_ui {

struct WheelSectorEntry {
    int coins = 0;
    int weight = 0;
    Color color = kWhite;
};

struct TimedItemEntry {
    std::string item;  // Wing, Spring, ColorSpark, ColorBottle, Skin, Pet: the cycle order
    std::string title;
    int coins = 0;
    Color color = kWhite;
};

struct RewardsContent {
    std::vector<int> daily;
    std::vector<WheelSectorEntry> wheel;
    std::vector<TimedItemEntry> timed;
};

// content/menus/rewards.json.
content::MenuLoad<RewardsContent> LoadRewards(const std::filesystem::path& file);

// Fills the first-run step panels `reward` and `spin` (each with its NEXT button
// already wired) with the daily reward and the wheel, and puts on `mainPanel` the
// two buttons that open them at any later time, with a CLOSE back to the main panel.
void BuildRewardPanels(Engine& engine, MainMenu& menu, MMananger& panels, GameObject& mainPanel, GameObject& reward,
                       GameObject& spin, const RewardsContent& rewards);

// The timed gift panel on the main panel; `failPanels` hold it back while shown.
void BuildTimedPanel(Engine& engine, MainMenu& menu, GameObject& mainPanel, std::vector<Ref<GameObject>> failPanels,
                     const RewardsContent& rewards);

}  // namespace sky::menus_ui
