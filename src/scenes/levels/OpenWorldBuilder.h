#pragma once

#include "engine/core/Engine.h"
#include "scenes/levels/LevelContent.h"

namespace sky {
class GameManager;
class UIManager;
}  // namespace sky

namespace sky::levels {

// The open world's three missions on the shared map, under the open-world container:
// the start rings with their briefings on `canvas`, each mission's balloons or
// donuts, red donuts and finish (hidden until accepted), the fourth mission's
// trigger, mission 2's start position and the spots where the pilot may get out.
// The level controller and the screens are wired to all of it.
void BuildOpenWorldMissions(Engine& engine, GameManager& gm, UIManager& ui, GameObject& canvas, const ModeDef& mode);

// One piece of moving scenery under `parent`.
GameObject& BuildProp(Engine& engine, GameObject& parent, const PropDef& prop);

}  // namespace sky::levels
