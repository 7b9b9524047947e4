#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Color.h"

namespace sky::levels {

// A crash object: a box or a sphere named by its crash reason ("City", "Sea", ...).
struct CrashDef {
    std::string reason;
    bool sphere = false;
    Vec3 position{0.0f};
    Vec3 size{1.0f};  // box: full extents
    float radius = 1.0f;
};

// One objective of a course: "Ring", "Checkpoint", "FinishPoint" or "Parking".
struct ObjectiveDef {
    std::string kind;
    Vec3 position{0.0f};
    float yaw = 0.0f;
};

// Ground, runways and other looks that stand for the whole mode.
struct SceneryDef {
    std::string name;
    std::string mesh;  // "box", "terrain", "sphere", "plane"
    Vec3 position{0.0f};
    Vec3 size{1.0f};
    Color color = kWhite;
    std::string texture;
    int seed = 0;
};

// A trigger volume on a course: "Turbulence", "SpeedUp", "SpeedLow" or "Boost".
struct ZoneDef {
    std::string kind;
    Vec3 position{0.0f};
    Vec3 size{1.0f};
    int boost = 0;  // Boost: the stunt shown, 0..4
};

// The box a mode is flown in: side walls that turn the aircraft back, a ceiling it
// bounces off, and (except in space) the ground surface it crashes on.
struct AirspaceDef {
    float left = 0.0f;   // x of the left wall
    float right = 0.0f;  // x of the right wall
    float nearZ = 0.0f;  // the walls run from nearZ to farZ
    float farZ = 0.0f;
    float ceiling = 0.0f;
    bool hasGround = false;
    float ground = 0.0f;  // top of the crash surface
};

// Armed ground content of a level. A "convoy" of `count` trucks drives round a
// rectangular loop of `loop` (x by z metres, 0 by 0: parked) centred on `position`;
// a "turret" stands at `position` and cannot be destroyed. `range` is the distance
// (metres) at which they open fire, `fireRate` the seconds between shots. Their
// height comes from the ground they stand on; `position.y` is not read.
struct EnemyDef {
    std::string kind;
    Vec3 position{0.0f};
    Vec3 loop{0.0f};
    int count = 1;
    float health = 300.0f;
    float fireRate = 1.5f;
    float range = 400.0f;
    int muzzles = 2;
    bool onTerrain = true;  // stands on the mode's terrain; false: on the flat ground (a runway's side)
};

// A place and the way it faces (degrees about y).
struct PoseDef {
    Vec3 position{0.0f};
    float yaw = 0.0f;
};

// One open-world mission on the shared map: the start ring the aircraft flies into
// for the briefing, what it collects in the order a pilot meets it (balloons for
// mission 1, blue donuts for 2 and 3), the red donuts that fail it, and the finish.
struct MissionDef {
    std::string title;
    std::string briefing;
    PoseDef ring;
    std::vector<Vec3> collect;
    std::vector<Vec3> hazards;
    PoseDef finish;
};

// Scenery that moves by itself: turning asteroids and debris, scrolling water and
// cloud, effects that hide after a while, hidden path points.
struct PropDef {
    std::string kind;  // "Asteroid", "Debris", "Water", "Cloud", "Waypoint", "Smoke", "Airship", "Hangar"
    Vec3 position{0.0f};
    Vec3 size{1.0f};
};

// Career scenery that shows only in the listed level indexes.
struct ActivateGroupDef {
    std::vector<int> levels;
    std::vector<PropDef> props;
};

struct LevelDef {
    std::string name;
    std::string instructions;
    float time = 0.0f;
    int points = 0;
    float throttle = 0.5f;
    Vec3 start{0.0f};
    float startYaw = 0.0f;
    std::vector<ObjectiveDef> objectives;
    std::vector<CrashDef> crash;
    std::vector<ZoneDef> zones;
    std::vector<EnemyDef> enemies;
    bool landing = false;
    // Free-flight level 2 is flown in the thunderstorm container; its own object stays empty.
    bool stormVariant = false;
    bool cutsceneCamera = false;
    // kSkies, or empty: the scene's. Only career and private-aircraft levels carry
    // their own; the player's day or night choice sets the others'.
    std::string sky;
    // Where the level is flown ("city", "sea", "mountains", ...: kPlaces): the world
    // shows these, and the briefing may name only these.
    std::vector<std::string> places;
};

inline constexpr std::string_view kSkies[] = {"day", "sunset", "night"};

// Every place a level may be set in.
inline constexpr std::string_view kPlaces[] = {"airfield", "bay",       "city", "coast",  "harbour",
                                               "islands",  "mountains", "sea",  "valley", "space"};

struct ModeDef {
    int mode = 0;
    std::string container;
    std::string file;  // for messages
    std::vector<SceneryDef> world;
    std::vector<CrashDef> crashObjects;  // shared by every level of the mode
    std::optional<AirspaceDef> airspace;
    std::vector<LevelDef> levels;
    // The open world's missions (three or none), where mission 2 starts, and the
    // spots where the pilot may get out ("RideOut").
    std::vector<MissionDef> missions;
    std::optional<PoseDef> mission2Start;
    std::vector<ZoneDef> rideOut;
    std::vector<PropDef> props;              // shared by every level of the mode
    std::vector<ActivateGroupDef> activate;  // career only
};

struct [[nodiscard]] ModeLoad {
    std::optional<ModeDef> mode;
    std::string error;  // every mistake, one per line, each naming file, line and field
};

struct LevelCatalogue {
    std::vector<ModeDef> modes;
    const ModeDef* Find(int mode) const;
    // A mode whose file loaded and holds at least one level.
    bool Playable(int mode) const;
};

// Each level file stands alone: one with a mistake leaves out its own mode, adds
// its mistakes to `error`, and the other modes still play.
struct [[nodiscard]] CatalogueLoad {
    LevelCatalogue catalogue;
    std::string error;  // every mistake, one per line; empty when all six files loaded
};

// The level files of the six modes, in mode order.
inline constexpr const char* kLevelFiles[] = {"freeflight.json", "career.json", "thunderstorm.json",
                                              "openworld.json",  "space.json",  "privateaircraft.json"};

// `expectedMode`, when given, is the number the file must declare.
ModeLoad LoadModeFile(const std::filesystem::path& path, std::optional<int> expectedMode = std::nullopt);
ModeLoad ParseMode(std::string text, std::string name);
// content/levels/ under `root` (content::ContentRoot() when empty).
CatalogueLoad LoadLevelCatalogue(const std::filesystem::path& root = {});

}  // namespace sky::levels
