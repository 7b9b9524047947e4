#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Environment.h"
#include "engine/ui/Slider.h"
#include "scenes/levels/LevelContent.h"

namespace sky {
class UIManager;
}

namespace sky::levels {

// What the level objects of a container are wired to.
struct LevelWiring {
    Ref<Slider> throttle;  // LevelStats.slider / LevelsData.slider
    const SkyMaterial* daySky = nullptr;
    const SkyMaterial* nightSky = nullptr;
    Ref<UIManager> ui;                  // Parking.uI
    Ref<GameObject> turbulenceWarning;  // Turbalance.turbalanceText
    const SkyMaterial* sunsetSky = nullptr;
};

// Builds one mode's container under the scene root: child i is level i (inactive,
// with LevelStats, or LevelsData in career), and the mode's shared ground and crash
// objects follow as the last child "World", so they show with the container.
GameObject& BuildContainer(Engine& engine, const ModeDef& mode, const LevelWiring& wiring);
// A container with no levels, when the mode's file could not be read.
GameObject& BuildEmptyContainer(Engine& engine, const std::string& name);

// The airspace of a mode under `parent`: "LeftCollider" and "RightCollider" wall
// triggers, the solid "TopCollider" ceiling and the ground's crash surface, all on
// the airspace layer.
void BuildAirspace(Engine& engine, GameObject& parent, const AirspaceDef& airspace);
// One zone or pickup of a course.
GameObject& BuildZone(Engine& engine, GameObject& parent, const ZoneDef& zone, const LevelWiring& wiring);

// One crash object, named by its reason and tagged "Destroy".
GameObject& BuildCrashObject(Engine& engine, GameObject& parent, const CrashDef& crash, bool space);

}  // namespace sky::levels
