#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "scenes/menus/MenuContent.h"

namespace sky {
class MainMenu;
}

namespace sky::menus_ui {

// The challenge list over the main panel, opened by its CHALLENGES button: one
// numbered row per challenge with its text, CLAIM on a done one and the claimed
// mark on a claimed one, the balance it pays into, CLOSE (Esc) and claim (Enter).
GameObject& BuildChallengePanel(Engine& engine, MainMenu& menu, GameObject& mainPanel,
                                const std::vector<content::ChallengeEntry>& rows);

}  // namespace sky::menus_ui
