#pragma once

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "scenes/levels/AircraftBuilder.h"
#include "scenes/levels/LevelContent.h"

namespace sky::levels {

// Trucks, turrets and their guns: the enemies' own rounds fly through them.
inline constexpr int kEnemyLayer = 10;

// The player's gun ("GunLauncher" under the aircraft, its muzzle on the nose, fed by the
// weapon powers of aircraft number `gunIndex`) and what enemy rounds do to the
// aircraft (counted on `hitText`).
void ArmAircraft(Engine& engine, GameObject& plane, const AircraftDef& def, int gunIndex, const Ref<Text>& hitText);

// The height of the ground at a world x, z.
using GroundHeight = std::function<float(float x, float z)>;
// The ground of a mode: its terrain where it rises above the flat ground at 0.
GroundHeight GroundOf(const std::vector<SceneryDef>& world);

// One level's enemies as children of `level`: each truck of a convoy ("Convoy<i>"
// and "Convoy<i>_<k>") drives its loop over `ground`, and each turret ("Turret<i>")
// stands guard.
void BuildEnemies(Engine& engine, GameObject& level, const std::vector<EnemyDef>& enemies,
                  const GroundHeight& ground = {});

}  // namespace sky::levels
