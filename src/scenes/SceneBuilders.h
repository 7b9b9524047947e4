#pragma once

namespace sky {

class Engine;

// One builder per scene of the game; GameScenes.cpp registers them by name and
// build position.

}  // namespace sky
