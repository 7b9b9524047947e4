#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace sky::levels {

// The layer of the player's aircraft; its ground probe and the walls' masks leave it out.
inline constexpr int kAircraftLayer = 8;
// The airspace's side walls, ceiling and ground crash surface: the only layer the
// aircraft's airspace guard watches, so rings, zones and pickups stay its own.
inline constexpr int kAirspaceLayer = 9;

// One flyable aircraft as content/aircraft.json gives it.
struct AircraftDef {
    std::string title;
    std::string shape;  // the aircraft model
    float scale = 1.0f;
    Color color = kWhite;
    bool aerodynamic = false;  // FlightModel, else PlaneController
    std::string zoneName;      // the hull's name the speed zones know, or empty
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    Vec3 hull{10.0f, 3.0f, 10.0f};
    float cameraDistance = 12.0f;
    float cameraHeight = 4.0f;
    bool rotor = false;
    std::map<std::string, float> handling;  // controller fields by name
};

struct [[nodiscard]] AircraftLoad {
    std::optional<std::vector<AircraftDef>> aircraft;
    std::string error;  // file, line and field of every mistake
};

AircraftLoad LoadAircraft();
AircraftLoad ParseAircraft(std::string text, std::string name);

// What the aircraft are wired to in the play scene.
// The touch screen's steering buttons and thumb stick that every arcade controller
// shows and hides as the player switches between stick and tilt.
struct SteeringControls {
    Ref<Button> tilt;
    Ref<Button> joyStick;
    Ref<Button> reset;
    Ref<GameObject> joyStickImage;
};

struct AircraftWiring {
    Ref<Slider> throttle;
    std::vector<Ref<AudioSource>>* sounds = nullptr;  // the screens mute these
    // The open world's aircraft: its hull is the "StuntPlane" that mission rings
    // and boost pickups react to.
    bool stuntPlane = false;
    SteeringControls steering;
};

// The aircraft "name": children 0 the pointer arrow, 1 the camera anchor, then the
// body mesh, the landing gear, rotor and boost flames; inactive and held still
// until play starts. Unknown handling fields are logged.
GameObject& BuildAircraft(Engine& engine, const std::string& name, const AircraftDef& def, const AircraftWiring& wiring,
                          Transform* parent = nullptr);

// A parked model of an aircraft, for the open-world airfield.
GameObject& BuildParkedAircraft(Engine& engine, const std::string& name, const AircraftDef& def, Transform* parent);

// The crash effect spawned where an aircraft went down.
GameObject& BuildExplosion(Engine& engine);

}  // namespace sky::levels
