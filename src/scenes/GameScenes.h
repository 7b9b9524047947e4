#pragma once

namespace sky {

class Engine;

// Registers every scene of the game with its name and build position.
void RegisterGameScenes(Engine& engine);

}  // namespace sky
