#pragma once

#include "engine/core/Engine.h"
#include "kits/racing/RaceRules.h"

// The stages of the race scene, built in this order by BuildRaceScene.
namespace sky::race_scene {

struct RaceWorld {
    GameObject* car = nullptr;
    GameObject* controller = nullptr;
};

// Road, traffic, the player's car with its gun and sound, the camera and the controller.
RaceWorld BuildWorld(Engine& engine, racing::RaceMode mode, int environment, int trafficCars);
// The dashboard, its panels, the steering and fire controls and the pause and result screens.
void BuildOverlay(Engine& engine, const RaceWorld& world);

}  // namespace sky::race_scene
