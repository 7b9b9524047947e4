#pragma once

#include <string_view>

#include "engine/core/Engine.h"

// What the racing kit reaches outside itself, by name: the current steering panel
// (the game's dashboard, whose ResetInput, LeftInput, PositiveInput and NoInput the
// kit calls through the reflection registry) and the shared coin balance.
namespace sky::racing {

void SetDashboard(Component& dashboard);
void ClearDashboard(const Component& dashboard);
Ref<Component> Dashboard();
// Calls the action on the current dashboard; false (and logged once per name) when
// there is none that has it.
bool CallDashboard(Engine& engine, std::string_view action, const ActionArg& arg = {});

inline constexpr std::string_view kPointsKey = "Points";
// The kit's own keys.
inline constexpr std::string_view kSelectedModeKey = "HRMode";
inline constexpr std::string_view kSelectedEnvironmentKey = "HREnvironment";
inline constexpr std::string_view kBestScoreKey = "HRBest";  // + mode
// Adds to "Points" without overflowing; returns the new balance.
int PayCoins(Engine& engine, int coins);

}  // namespace sky::racing
