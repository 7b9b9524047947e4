/*
 * Builds what is driven through in a race: scenery, the player's car, road, traffic, gun, camera,
 * sound and the controller. The car comes before the road, traffic and autopilot because they keep
 * a reference to its RacePlayer. The controller object comes last, gathers the finished pieces and
 * is returned with the car for the overlay to bind to.
 */
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardClips.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/racing/CarSound.h"
#include "game/racing/DestroyedTrafficAiScript.h"
#include "game/racing/KillAudio.h"
#include "game/racing/TrafficCarScript.h"
#include "kits/racing/EndlessRoad.h"
#include "kits/racing/RaceAutopilot.h"
#include "kits/racing/RaceCamera.h"
#include "kits/racing/RaceCar.h"
#include "kits/racing/RaceController.h"
#include "kits/racing/RaceModels.h"
#include "kits/racing/RacePlayer.h"
#include "kits/racing/TrafficSystem.h"
#include "kits/weapons/Launcher.h"
#include "scenes/racing/RaceSceneParts.h"
#include "scenes/racing/VoiceLines.h"

namespace sky::race_scene {

namespace {

// A shot car's wreck: the burnt shell, its fire and its bang.
GameObject& BuildWreck(Engine& engine) {
    // Makes a new wreck on each call; traffic cars keep this as a factory, so nothing is built
    // until a car needs one.
    GameObject& wreck = engine.CreateObject("Wreck");
    racing::BuildCarModel(engine, wreck, Color::Hex(0x2A2522FF), false);
    GameObject& fire = engine.CreateObject("CrashParticle", &wreck.transform());
    fire.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto& effect = fire.AddComponent<ParticleSystem>();
    effect.kind = "explosion";
    // A single explosion: 40 particles in one burst, not repeated, each living 1.2 seconds.
    effect.loop = false;
    effect.duration = 0.6f;
    effect.burst = 40;
    effect.startLifetime = 1.2f;
    effect.color = Color::Hex(0xFF8A30FF);
    auto& bang = wreck.AddComponent<AudioSource>();
    bang.clip = std::string(clips::kExplosion);
    // Spatial sound places the bang at the wreck, unlike sounds that play at the same strength
    // everywhere.
    bang.spatial = true;
    auto& drift = wreck.AddComponent<DestroyedTrafficAiScript>();
    drift.crashParticle = fire;
    drift.maxMovementSpeed = 14.0f;
    drift.maxRotationSpeed = 240.0f;
    drift.rotationSpeed = 120.0f;
    return wreck;
}

void BuildRoad(Engine& engine, const racing::Look& look, RacePlayer& player) {
    GameObject& roadRoot = engine.CreateObject("Road");
    auto& road = roadRoot.AddComponent<EndlessRoad>();
    road.player = player;
    road.segmentLength = racing::kSegmentLength;
    for (int i = 0; i < racing::kSegments; ++i) {
        // The road begins two segments behind the origin, where the car starts: i = 0 lies at -2
        // lengths, i = 2 at 0, and the rest stretch ahead.
        const float z = (static_cast<float>(i) - 2.0f) * racing::kSegmentLength;
        road.segments.emplace_back(&racing::BuildRoadSegment(engine, roadRoot, i, z, look));
    }
    road.checkpoint = racing::BuildCheckpointGate(engine);
}

TrafficSystem& BuildTraffic(Engine& engine, const racing::Look& look, RacePlayer& player, int count) {
    GameObject& root = engine.CreateObject("Traffic");
    auto& traffic = root.AddComponent<TrafficSystem>();
    traffic.player = player;
    for (int i = 0; i < count; ++i) {
        // The paints repeat in turn: with n paints, car n gets the first one again. The count of
        // cars may therefore exceed the count of paints.
        const Color paint = racing::kTrafficPaints[static_cast<std::size_t>(i) % std::size(racing::kTrafficPaints)];
        GameObject& car = racing::BuildTrafficCar(engine, root, i, paint, look.lamps);
        car.AddComponent<TrafficCarScript>().destroyedModel = [](Engine& e) -> GameObject& { return BuildWreck(e); };
        traffic.cars.emplace_back(&car);
    }
    return traffic;
}

// Two guns under the bumper, firing tracer rounds that only traffic stops.
void BuildGun(Engine& engine, GameObject& car) {
    GameObject& gun = engine.CreateObject("Gun", &car.transform());
    auto& launcher = gun.AddComponent<Launcher>();
    // The step of 2 skips zero, so the loop runs for -1 and 1 and puts the muzzles at x = -0.55
    // and 0.55.
    for (int side = -1; side <= 1; side += 2) {
        GameObject& muzzle = engine.CreateObject("Muzzle", &gun.transform());
        muzzle.transform().SetLocalPosition({0.55f * static_cast<float>(side), 0.55f, 2.3f});
        launcher.muzzles.emplace_back(&muzzle);
    }
    // A factory and not a finished object, since each shot needs a round of its own.
    launcher.projectile = [](Engine& e) -> GameObject& { return BuildTracerRound(e, Color::Hex(0xFFE066FF), 1.6f); };
    launcher.onHit = TrafficCarScript::OnProjectileHit;
    // An interval of 0.12 seconds gives about eight shots a second; at speed 220 a round covers
    // its range of 150 in roughly 0.68 seconds.
    launcher.fireInterval = 0.12f;
    launcher.muzzleSpeed = 220.0f;
    launcher.damage = 20.0f;
    launcher.range = 150.0f;
    // The mask holds one bit per layer, so the layer number has to be shifted into place; used
    // directly it would select other layers.
    launcher.layerMask = 1u << racing::kTrafficCarLayer;
    launcher.carrier = car;
}

void BuildSound(Engine& engine, GameObject& car, GameObject& controller) {
    // A child of the car, so the engine sound travels with it.
    GameObject& engineNote = engine.CreateObject("EngineSound", &car.transform());
    auto& hum = engineNote.AddComponent<AudioSource>();
    hum.clip = std::string(clips::kEngineHum);
    hum.loop = true;
    hum.volume = 0.5f;
    engineNote.AddComponent<CarSound>();
    // The controller object already has an AudioSource for effects; this second one is for the
    // voice lines, and KillAudio is given it directly because a search by type could find the
    // other.
    auto& voice = controller.AddComponent<AudioSource>();
    voice.playOnAwake = false;
    auto& kills = controller.AddComponent<KillAudio>();
    kills.audio = voice;
    // The clips are referred to by name, which is why BuildWorld registers the voice lines before
    // it gets here.
    for (const VoiceLine& line : kVoiceLines) kills.clips.emplace_back(line.clip);
}

void BuildCamera(Engine& engine, GameObject& car) {
    GameObject& camera = engine.CreateObject("RaceCamera");
    camera.SetTag("MainCamera");
    auto& view = camera.AddComponent<Camera>();
    view.fieldOfView = 62.0f;
    view.farClip = 700.0f;
    camera.AddComponent<AudioListener>();
    camera.AddComponent<RaceCamera>().target = car;
}

}  // namespace

RaceWorld BuildWorld(Engine& engine, racing::RaceMode mode, int environment, int trafficCars) {
    // `environment` and `mode` index their tables without a check, so the caller must pass values
    // in range.
    const racing::Look& look = racing::kLooks[static_cast<std::size_t>(environment)];
    RegisterVoiceLines(engine);
    racing::BuildRaceWorld(engine, look);
    // The start is in the inner lane that drives the player's way.
    const int startLane = racing::kModeRules[static_cast<std::size_t>(mode)].oncoming ? 2 : 1;
    // A mode with oncoming traffic starts in lane 2, the others in lane 1. The z of 0 matches the
    // third road segment.
    GameObject& car = racing::BuildPlayerCar(engine, {racing::LaneCentre(startLane), 0.45f, 0.0f}, mode, look);
    RacePlayer& player = *car.GetComponent<RacePlayer>();
    BuildRoad(engine, look, player);
    TrafficSystem& traffic = BuildTraffic(engine, look, player, trafficCars);
    BuildGun(engine, car);
    BuildCamera(engine, car);

    GameObject& controllerObject = engine.CreateObject("RaceController");
    auto& controller = controllerObject.AddComponent<RaceController>();
    controller.player = player;
    controller.car = car.GetComponent<RaceCar>();
    auto& autopilot = controllerObject.AddComponent<RaceAutopilot>();
    autopilot.player = player;
    autopilot.car = controller.car;
    autopilot.traffic = traffic;
    // The autopilot begins with the lane the car is already in, so it has no lane change to make
    // at the start.
    autopilot.targetLane = startLane;
    controller.autopilot = autopilot;
    auto& sfx = controllerObject.AddComponent<AudioSource>();
    sfx.playOnAwake = false;
    controller.sfx = sfx;
    BuildSound(engine, car, controllerObject);
    return RaceWorld{&car, &controllerObject};
}

}  // namespace sky::race_scene
