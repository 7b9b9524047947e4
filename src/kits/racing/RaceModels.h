#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "kits/racing/RaceRules.h"

// The racing kit's models, built from the engine's meshes and materials: the cars,
// the road segments with their lanes and barriers, the look of each environment.
namespace sky::racing {

struct CarModel {
    GameObject* body = nullptr;       // the part that leans
    std::vector<GameObject*> wheels;  // front left, front right, rear left, rear right
};

// A car's paint, glass, lights and wheels under `root`; lights glow when `night`.
CarModel BuildCarModel(Engine& engine, GameObject& root, Color paint, bool night);

// The player's car at `position`: tagged "Player", its rigid body on the raycast
// vehicle, with the kit's player, car, and the model wired.
GameObject& BuildPlayerCar(Engine& engine, Vec3 position, RaceMode mode, const Look& look);

// A traffic car for the pool: a kinematic body on the "TrafficCar" layer.
GameObject& BuildTrafficCar(Engine& engine, GameObject& parent, int index, Color paint, bool night);

// One road segment starting at z: asphalt (the ground the wheels ride on), lane
// markings, verges, scenery, solid rails and the "Barriers" triggers inside them.
GameObject& BuildRoadSegment(Engine& engine, GameObject& parent, int index, float z, const Look& look);

// The time attack's checkpoint gate across the road.
GameObject& BuildCheckpointGate(Engine& engine);

// Sky, sun and fog for the look; layers set to keep traffic out of the barriers.
void BuildRaceWorld(Engine& engine, const Look& look);

// Paint colours the traffic is drawn from.
inline constexpr Color kTrafficPaints[] = {
    Color::Hex(0xC0392BFF), Color::Hex(0x2980B9FF), Color::Hex(0xF1C40FFF), Color::Hex(0x27AE60FF),
    Color::Hex(0xECF0F1FF), Color::Hex(0x8E44ADFF), Color::Hex(0x2C3E50FF), Color::Hex(0xE67E22FF),
};

}  // namespace sky::racing
