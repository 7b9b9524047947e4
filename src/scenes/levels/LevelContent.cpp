/*
 * Turns level files into ModeDef values and gathers the modes that loaded into a catalogue.
 * LoadLevelCatalogue walks the file list, LoadModeFile and ParseMode obtain a document, and both
 * hand it to ReadMode, which calls the small readers for crash objects, zones, enemies, courses,
 * missions and props. A bad value is recorded with Fail on its node and reading goes on, so one
 * report can name several mistakes. ReadMode looks at the result only at the end and then returns
 * either the whole mode or just the report.
 */
#include "scenes/levels/LevelContent.h"

#include <algorithm>
#include <cstdlib>

#include "scenes/content/ContentFile.h"

namespace sky::levels {

namespace {

using content::Reader;

// Every number of a mode's level file, in whatever object it stands, and what it
// may be: the world is a few kilometres across, and nothing may ask for more
// objects or time than a level can hold.
// clang-format off
constexpr content::FieldRange kLevelRanges[] = {
    {"mode",     1.0,     6.0,    "the six flight modes"},
    {"position", -1e5,    1e5,    "metres from the world's centre"},
    {"size",     0.0,     5e4,    "metres"},
    {"radius",   0.0,     5e4,    "metres"},
    {"loop",     0.0,     1e4,    "metres of a convoy's round"},
    {"yaw",      -3600.0, 3600.0, "degrees"},
    {"left",     -1e5,    1e5,    "metres"},
    {"right",    -1e5,    1e5,    "metres"},
    {"near",     -1e5,    1e5,    "metres"},
    {"far",      -1e5,    1e5,    "metres"},
    {"ceiling",  -1e4,    1e5,    "metres"},
    {"ground",   -1e4,    1e4,    "metres"},
    {"time",     0.0,     1e7,    "seconds on the level clock"},
    {"points",   0.0,     1e6,    "coins a win pays"},
    {"throttle", 0.0,     1.0,    "the lever's share"},
    {"boost",    0.0,     4.0,    "the boost levels"},
    {"count",    1.0,     8.0,    "vehicles of a convoy"},
    {"health",   0.0,     1e6,    "hit points"},
    {"fireRate", 0.0,     100.0,  "shots a second"},
    {"range",    0.0,     1e5,    "metres"},
    {"muzzles",  0.0,     4.0,    "guns of a turret"},
    {"seed",     0.0,     2147483647.0, "a noise seed"},
    {"levels",   0.0,     999.0,  "level indexes"},
};
// clang-format on

Color ParseColor(const Reader::Node& node, std::string_view key, Color fallback) {
    // A missing key is no mistake and gives the fallback; a malformed value also gives the
    // fallback but is recorded, so the mode is refused later.
    if (!node.Has(key)) return fallback;
    const std::string text = node.String(key, "");
    // Nine characters are the '#' and eight digits, so alpha has to be written out: "#F2C744" has
    // seven characters and is refused.
    if (text.size() != 9 || text[0] != '#') {
        node.Fail(key, "expected a colour \"#RRGGBBAA\"");
        return fallback;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
    // strtoul stops at the first character it cannot use, so end must have reached the terminator:
    // "#F2C74GFF" stops at the G and is refused.
    if (!end || *end != '\0') {
        node.Fail(key, "expected a colour \"#RRGGBBAA\"");
        return fallback;
    }
    return Color::Hex(static_cast<std::uint32_t>(value));
}

// Reads only the measure that belongs to the shape; the other keeps CrashDef's default of 1 and
// means nothing for this object.
CrashDef ReadCrash(const Reader::Node& node) {
    CrashDef crash;
    crash.reason = node.String("reason");
    const std::string shape = node.String("shape", "box");
    crash.sphere = shape == "sphere";
    if (shape != "box" && shape != "sphere") node.Fail("shape", "expected \"box\" or \"sphere\"");
    crash.position = node.Vector3("position");
    if (crash.sphere) {
        crash.radius = node.Float("radius");
        if (crash.radius <= 0.0f) node.Fail("radius", "must be above 0");
    } else {
        crash.size = node.Vector3("size");
        if (crash.size.x <= 0.0f || crash.size.y <= 0.0f || crash.size.z <= 0.0f) node.Fail("size", "must be above 0");
    }
    return crash;
}

// Serves both the mode's shared crash objects and a level's own. Anything that is not a list gives
// no objects and records no mistake here, so the key may be left out.
std::vector<CrashDef> ReadCrashList(const Reader::Node& list) {
    std::vector<CrashDef> out;
    if (!list.IsArray()) return out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(ReadCrash(list[i]));
    return out;
}

// Exact, case-sensitive names. "RideOut" is not among them because ReadMissions sets that kind
// itself and does not come through ReadZones.
bool KnownZone(const std::string& kind) {
    return kind == "Turbulence" || kind == "SpeedUp" || kind == "SpeedLow" || kind == "Boost";
}

std::vector<ZoneDef> ReadZones(const Reader::Node& list) {
    std::vector<ZoneDef> out;
    if (!list.IsArray()) return out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Reader::Node z = list[i];
        // The braces fill ZoneDef in the order its fields are declared, so moving a field there
        // means moving the matching read here.
        ZoneDef zone{z.String("kind"), z.Vector3("position"), z.Vector3("size"), z.Int("boost", 0)};
        if (!KnownZone(zone.kind)) z.Fail("kind", "expected Turbulence, SpeedUp, SpeedLow or Boost");
        if (zone.size.x <= 0.0f || zone.size.y <= 0.0f || zone.size.z <= 0.0f) z.Fail("size", "must be above 0");
        if (zone.boost < 0 || zone.boost > 4) z.Fail("boost", "expected 0..4");
        out.push_back(std::move(zone));
    }
    return out;
}

std::vector<EnemyDef> ReadEnemies(const Reader::Node& list) {
    std::vector<EnemyDef> out;
    if (!list.IsArray()) return out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Reader::Node n = list[i];
        EnemyDef e;
        e.kind = n.String("kind");
        e.position = n.Vector3("position");
        e.loop = n.Vector3("loop", Vec3(0.0f));
        e.count = n.Int("count", 1);
        // The defaults are EnemyDef's own initialisers: a turret that gives just its kind and
        // position gets 300 health, a fireRate of 1.5, a range of 400 and 2 muzzles.
        e.health = n.Float("health", e.health);
        e.fireRate = n.Float("fireRate", e.fireRate);
        e.range = n.Float("range", e.range);
        e.muzzles = n.Int("muzzles", e.muzzles);
        e.onTerrain = n.Bool("onTerrain", true);
        if (e.kind != "convoy" && e.kind != "turret") n.Fail("kind", "expected convoy or turret");
        // Only x and z span the loop, so y is not tested. Zero in both passes, since that is a
        // parked convoy.
        if (e.loop.x < 0.0f || e.loop.z < 0.0f) n.Fail("loop", "must not be below 0");
        if (e.count < 1 || e.count > 8) n.Fail("count", "expected 1..8");
        if (e.health <= 0.0f) n.Fail("health", "must be above 0");
        if (e.fireRate <= 0.0f) n.Fail("fireRate", "must be above 0");
        if (e.range <= 0.0f) n.Fail("range", "must be above 0");
        if (e.muzzles < 0 || e.muzzles > 4) n.Fail("muzzles", "expected 0..4");
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<AirspaceDef> ReadAirspace(const Reader::Node& node) {
    if (!node.IsObject()) return std::nullopt;
    AirspaceDef a;
    a.left = node.Float("left");
    a.right = node.Float("right");
    a.nearZ = node.Float("near");
    a.farZ = node.Float("far");
    a.ceiling = node.Float("ceiling");
    // The key's presence decides, not its value: a ground of 0 is a real surface at height 0,
    // while without the key the ceiling is not compared with anything.
    a.hasGround = node.Has("ground");
    a.ground = node.Float("ground", 0.0f);
    if (a.left >= a.right) node.Fail("right", "must be right of left");
    if (a.nearZ >= a.farZ) node.Fail("far", "must be beyond near");
    if (a.hasGround && a.ceiling <= a.ground) node.Fail("ceiling", "must be above the ground");
    return a;
}

bool KnownKind(const std::string& kind) {
    return kind == "Ring" || kind == "Checkpoint" || kind == "FinishPoint" || kind == "Parking";
}

LevelDef ReadLevel(const Reader::Node& node) {
    LevelDef level;
    level.name = node.String("name");
    level.instructions = node.String("instructions");
    level.time = node.Float("time");
    level.points = node.Int("points");
    // This 0.5 replaces LevelDef's initialiser on every read, so a new default has to be set here
    // to take effect.
    level.throttle = node.Float("throttle", 0.5f);
    const Reader::Node start = node["start"];
    level.start = start.Vector3("position");
    level.startYaw = start.Float("yaw", 0.0f);
    const Reader::Node objectives = node["objectives"];
    if (!objectives.IsArray()) node.Fail("objectives", "expected a list");
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        const Reader::Node o = objectives[i];
        ObjectiveDef objective{o.String("kind"), o.Vector3("position"), o.Float("yaw", 0.0f)};
        if (!KnownKind(objective.kind)) o.Fail("kind", "expected Ring, Checkpoint, FinishPoint or Parking");
        level.objectives.push_back(std::move(objective));
    }
    level.crash = ReadCrashList(node["crash"]);
    level.zones = ReadZones(node["zones"]);
    level.enemies = ReadEnemies(node["enemies"]);
    level.landing = node.Bool("landing", false);
    level.stormVariant = node.Bool("stormVariant", false);
    level.cutsceneCamera = node.Bool("cutsceneCamera", false);
    level.sky = node.String("sky", "");
    if (!level.sky.empty() && std::find(std::begin(kSkies), std::end(kSkies), level.sky) == std::end(kSkies)) {
        node.Fail("sky", "expected day, sunset or night");
    }
    level.places = node.Strings("places");
    for (std::size_t k = 0; k < level.places.size(); ++k) {
        if (std::find(std::begin(kPlaces), std::end(kPlaces), level.places[k]) == std::end(kPlaces)) {
            // Raised on entry k and not on the level, so the report points at the wrong name among
            // several.
            node["places"][k].Fail("", "unknown place '" + level.places[k] + "'");
        }
    }
    return level;
}

PoseDef ReadPose(const Reader::Node& node) { return PoseDef{node.Vector3("position"), node.Float("yaw", 0.0f)}; }

// A missing list yields no points. ReadMissions records that for "collect" but accepts it for
// "hazards", so a mission may have no red donuts.
std::vector<Vec3> ReadPoints(const Reader::Node& list) {
    std::vector<Vec3> out;
    for (std::size_t i = 0; list.IsArray() && i < list.size(); ++i) out.push_back(list[i].Vector3("position"));
    return out;
}

// Has to agree with the three-row mission table in OpenWorldBuilder.cpp: BuildOpenWorldMissions
// builds nothing when the counts differ.
constexpr std::size_t kMissions = 3;

void ReadMissions(const Reader::Node& root, ModeDef& mode) {
    const Reader::Node missions = root["missions"];
    if (!missions.IsArray() || missions.size() != kMissions) {
        root.Fail("missions", "expected the three open-world missions");
        // Leaving here skips the start position and the ride-out spots as well, so mistakes in
        // those come up only once the mission list has the right length.
        return;
    }
    for (std::size_t i = 0; i < missions.size(); ++i) {
        const Reader::Node m = missions[i];
        MissionDef mission{m.String("title"),        m.String("briefing"),     ReadPose(m["ring"]),
                           ReadPoints(m["collect"]), ReadPoints(m["hazards"]), ReadPose(m["finish"])};
        if (mission.collect.empty()) m.Fail("collect", "expected at least one balloon or donut");
        mode.missions.push_back(std::move(mission));
    }
    if (!root.Has("mission2Start")) root.Fail("mission2Start", "mission 2 needs its start position");
    mode.mission2Start = ReadPose(root["mission2Start"]);
    const Reader::Node spots = root["rideOut"];
    for (std::size_t i = 0; spots.IsArray() && i < spots.size(); ++i) {
        ZoneDef spot{"RideOut", spots[i].Vector3("position"), spots[i].Vector3("size"), 0};
        if (spot.size.x <= 0.0f || spot.size.y <= 0.0f || spot.size.z <= 0.0f) spots[i].Fail("size", "must be above 0");
        mode.rideOut.push_back(spot);
    }
}

// These names are the ones BuildProp branches on. One added here alone would load and then give an
// object with no look or behaviour.
bool KnownProp(const std::string& kind) {
    for (const char* known : {"Asteroid", "Debris", "Water", "Cloud", "Waypoint", "Smoke", "Airship", "Hangar"}) {
        if (kind == known) return true;
    }
    return false;
}

std::vector<PropDef> ReadProps(const Reader::Node& list) {
    std::vector<PropDef> out;
    for (std::size_t i = 0; list.IsArray() && i < list.size(); ++i) {
        const Reader::Node p = list[i];
        PropDef prop{p.String("kind"), p.Vector3("position"), p.Vector3("size", Vec3(1.0f))};
        if (!KnownProp(prop.kind))
            p.Fail("kind", "expected Asteroid, Debris, Water, Cloud, Waypoint, Smoke, Airship or Hangar");
        if (prop.size.x <= 0.0f || prop.size.y <= 0.0f || prop.size.z <= 0.0f) p.Fail("size", "must be above 0");
        out.push_back(std::move(prop));
    }
    return out;
}

}  // namespace

// Returns a pointer into modes, valid while that vector is neither changed nor destroyed, or null
// when the catalogue holds no such mode.
const ModeDef* LevelCatalogue::Find(int mode) const {
    for (const ModeDef& m : modes) {
        if (m.mode == mode) return &m;
    }
    return nullptr;
}

bool LevelCatalogue::Playable(int mode) const {
    const ModeDef* def = Find(mode);
    return def && !def->levels.empty();
}

static ModeLoad ReadMode(const content::ContentFile& file, std::optional<int> expectedMode) {
    Reader reader(file);
    Reader::Node root = reader.Root();
    // One sweep applies the limits by key name at every depth; the readers below add what a table
    // of limits cannot say, such as left being less than right.
    root.CheckRangesEverywhere(kLevelRanges);
    ModeDef mode;
    mode.file = file.name();
    mode.mode = root.Int("mode");
    if (expectedMode && mode.mode != *expectedMode) root.Fail("mode", "expected " + std::to_string(*expectedMode));
    mode.container = root.String("container");
    const Reader::Node world = root["world"];
    for (std::size_t i = 0; i < world.size(); ++i) {
        const Reader::Node w = world[i];
        SceneryDef s;
        s.name = w.String("name", "");
        s.mesh = w.String("mesh");
        s.position = w.Vector3("position");
        s.size = w.Vector3("size", Vec3(1.0f));
        s.color = ParseColor(w, "color", kWhite);
        s.texture = w.String("texture", "");
        s.seed = w.Int("seed", 0);
        mode.world.push_back(std::move(s));
    }
    mode.crashObjects = ReadCrashList(root["crashObjects"]);
    // An absent airspace is allowed and leaves nullopt. The next line tests Has again to tell that
    // case from a key that holds something other than an object.
    if (root.Has("airspace")) mode.airspace = ReadAirspace(root["airspace"]);
    if (root.Has("airspace") && !mode.airspace) root.Fail("airspace", "expected an object");
    const Reader::Node levels = root["levels"];
    if (!levels.IsArray()) root.Fail("levels", "expected a list");
    // A mode with no level could only be shown as unavailable: say which file.
    if (levels.IsArray() && levels.size() == 0) root.Fail("levels", "expected at least one level");
    for (std::size_t i = 0; i < levels.size(); ++i) mode.levels.push_back(ReadLevel(levels[i]));
    // The ride-out spots and mission 2's start are read in there too, so a file without "missions"
    // gets none of them.
    if (root.Has("missions")) ReadMissions(root, mode);
    mode.props = ReadProps(root["props"]);
    const Reader::Node activate = root["activate"];
    for (std::size_t i = 0; activate.IsArray() && i < activate.size(); ++i) {
        ActivateGroupDef group;
        group.levels = activate[i].Ints("levels");
        if (group.levels.empty()) activate[i].Fail("levels", "expected the level indexes it shows in");
        group.props = ReadProps(activate[i]["props"]);
        mode.activate.push_back(std::move(group));
    }
    // All or nothing: a single recorded mistake drops the whole mode, so callers never receive one
    // that is partly read.
    if (!reader.ok()) return ModeLoad{std::nullopt, reader.Report()};
    return ModeLoad{std::move(mode), {}};
}

ModeLoad LoadModeFile(const std::filesystem::path& path, std::optional<int> expectedMode) {
    content::ContentLoad load = content::ContentFile::Load(path);
    if (!load.file) return ModeLoad{std::nullopt, load.error};
    return ReadMode(*load.file, expectedMode);
}

ModeLoad ParseMode(std::string text, std::string name) {
    content::ContentLoad load = content::ContentFile::Parse(std::move(text), std::move(name));
    if (!load.file) return ModeLoad{std::nullopt, load.error};
    return ReadMode(*load.file, std::nullopt);
}

CatalogueLoad LoadLevelCatalogue(const std::filesystem::path& root) {
    const std::filesystem::path dir = (root.empty() ? content::ContentRoot() : root) / "levels";
    CatalogueLoad out;
    int mode = 0;
    for (const char* name : kLevelFiles) {
        // The count goes up even when a file fails, so later files still get their own number:
        // space.json is fifth in kLevelFiles and must declare mode 5.
        ModeLoad load = LoadModeFile(dir / name, ++mode);
        if (load.mode) {
            // A failed file leaves no gap. Without career.json the modes are 1, 3, 4, 5 and 6, and
            // index 1 holds mode 3, so look modes up with Find and not by index.
            out.catalogue.modes.push_back(std::move(*load.mode));
            continue;
        }
        out.error += load.error;
        // Keeps the last line of one report from running into the first line of the next.
        if (!out.error.empty() && out.error.back() != '\n') out.error += '\n';
    }
    return out;
}

}  // namespace sky::levels
