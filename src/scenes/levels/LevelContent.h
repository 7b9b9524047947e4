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
    bool landing = false;
    // Free-flight level 2 is flown in the thunderstorm container; its own object stays empty.
    bool stormVariant = false;
    bool cutsceneCamera = false;
    std::string sky;  // career: "day", "night" or empty
    // Where the level is flown ("city", "sea", "mountains", ...: kPlaces): the world
    // shows these, and the briefing may name only these.
    std::vector<std::string> places;
};

// Every place a level may be set in.
inline constexpr std::string_view kPlaces[] = {"airfield", "bay", "city", "coast", "harbour", "islands",
                                               "mountains", "sea", "valley", "space"};

struct ModeDef {
    int mode = 0;
    std::string container;
    std::string file;  // for messages
    std::vector<SceneryDef> world;
    std::vector<CrashDef> crashObjects;  // shared by every level of the mode
    std::optional<AirspaceDef> airspace;
    std::vector<LevelDef> levels;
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
