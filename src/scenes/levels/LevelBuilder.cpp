#include "scenes/levels/LevelBuilder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/GameModes.h"
#include "game/flight/ActivateObject.h"
#include "game/flight/ActiveNext.h"
#include "game/flight/BottomColliderScript.h"
#include "game/flight/MoveWater.h"
#include "game/flight/Parking.h"
#include "game/flight/SpeedLow.h"
#include "game/flight/SpeedUp.h"
#include "game/flight/StuntsHandler.h"
#include "game/flight/Turbalance.h"
#include "game/level/LevelStats.h"
#include "game/level/LevelsData.h"
#include "game/level/LevelsManager.h"
#include "scenes/levels/AircraftBuilder.h"
#include "scenes/levels/AircraftModel.h"
#include "scenes/levels/CombatBuilder.h"
#include "scenes/levels/OpenWorldBuilder.h"

namespace sky::levels {

namespace {

using modes::kCareer;
using modes::kOpenWorld;
using modes::kSpace;

void Trigger(GameObject& object, Vec3 size) {
    auto& volume = object.AddComponent<BoxCollider>();
    volume.size = size;
    volume.isTrigger = true;
}

Renderer& Look(GameObject& object, Mesh mesh, Color color, std::string texture = {}) {
    Renderer& r = object.AddComponent<Renderer>();
    r.mesh = std::move(mesh);
    r.material.color = color;
    r.material.texture = std::move(texture);
    return r;
}

GameObject& Child(Engine& engine, GameObject& parent, std::string name, Vec3 position, Vec3 euler = Vec3(0.0f)) {
    GameObject& object = engine.CreateObject(std::move(name), &parent.transform());
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    return object;
}

// A child placed in its parent's frame (Child places in the world's).
GameObject& LocalChild(Engine& engine, GameObject& parent, std::string name, Vec3 local, float yaw = 0.0f) {
    GameObject& object = engine.CreateObject(std::move(name), &parent.transform());
    object.transform().SetLocalPosition(local);
    object.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return object;
}

GameObject* BuildObjective(Engine& engine, GameObject& level, const ObjectiveDef& o, std::size_t index, bool visible,
                           bool career) {
    const std::string name = "objectives" + std::to_string(index);
    if (o.kind == "Ring") {
        // Stood upright and turned to face the leg that reaches it.
        GameObject& ring = Child(engine, level, name, o.position, {90.0f, o.yaw, 0.0f});
        ring.SetTag("Rings");
        // Glowing a little of its own gold, so it reads at night too.
        Material& gold = Look(ring, Mesh::Torus(12.0f, 1.6f), Color::Hex(0xF2B233FF)).material;
        gold.emission = gold.color;
        gold.emissionStrength = 0.4f;
        Trigger(ring, {20.0f, 3.0f, 20.0f});  // the hole, in the ring's own (lying) frame
        ring.SetActive(visible);
        return &ring;
    } else if (o.kind == "Checkpoint" || o.kind == "FinishPoint") {
        const bool finish = o.kind == "FinishPoint";
        GameObject& point = Child(engine, level, finish ? "FinishPoint" : "Checkpoint" + std::to_string(index + 1),
                                  o.position, {0.0f, o.yaw, 0.0f});
        point.SetTag(o.kind);
        Renderer& r =
            Look(point, Mesh::Cylinder(14.0f, 36.0f), finish ? Color::Hex(0xF2D43D99) : Color::Hex(0x3DD6F299));
        r.material.transparent = true;
        Trigger(point, {28.0f, 36.0f, 28.0f});
        point.SetActive(visible);
        return &point;
    } else if (o.kind == "Parking") {
        GameObject& spot = Child(engine, level, name, o.position, {0.0f, o.yaw, 0.0f});
        // Touching down on the spot ends the course the way its other objectives do: the
        // career's finish point, or the last ring of the ring modes.
        spot.SetTag(career ? "FinishPoint" : "Rings");
        Look(spot, Mesh::Box({30.0f, 0.2f, 40.0f}), Color::Hex(0xF2D43DFF));
        Trigger(spot, {30.0f, 16.0f, 40.0f});
        spot.SetActive(visible);
        // The strip to land on, ending at the spot.
        GameObject& strip =
            Child(engine, level, "LandingStrip", o.position - Vec3(0.0f, 0.6f, 0.0f), {0.0f, o.yaw, 0.0f});
        strip.transform().Translate({0.0f, 0.0f, -260.0f});
        Look(strip, Mesh::Box({40.0f, 1.0f, 600.0f}), Color::Hex(0x3C3C40FF), "runway");
        strip.AddComponent<BoxCollider>().size = {40.0f, 1.0f, 600.0f};
        return &spot;
    }
    return nullptr;
}

// Career checkpoints reveal one another: each names the next objective of its level.
void ChainCheckpoints(const std::vector<GameObject*>& objectives) {
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        if (!objectives[i]) continue;
        auto& next = objectives[i]->AddComponent<ActiveNext>();
        if (i + 1 < objectives.size() && objectives[i + 1]) next.nextObj = *objectives[i + 1];
    }
}

void AddParking(GameObject& level, const LevelDef& def, const LevelWiring& wiring) {
    for (std::size_t i = 0; i < def.objectives.size(); ++i) {
        if (def.objectives[i].kind != "Parking") continue;
        Transform* spot = level.transform().Find("objectives" + std::to_string(i));
        auto& parking = level.AddComponent<Parking>();
        parking.uI = wiring.ui;
        parking.throttleValue = def.throttle;
        if (spot) parking.parkedPosition = spot->gameObject();
        return;
    }
}

// Scenery that shows in some career levels only: each group starts hidden and the
// holder's ActivateObject shows the groups of the level being played.
void BuildLevelObjects(Engine& engine, GameObject& world, const std::vector<ActivateGroupDef>& groups) {
    GameObject& holder = Child(engine, world, "LevelObjects", Vec3(0.0f));
    holder.SetActive(false);
    auto& activate = holder.AddComponent<ActivateObject>();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        ObjectsToActivate entry;
        entry.activateInLevels = groups[g].levels;
        for (const PropDef& prop : groups[g].props) {
            GameObject& object = BuildProp(engine, holder, prop);
            object.SetActive(false);
            entry.gameObjects.emplace_back(object);
        }
        activate.objectsToActivate.push_back(std::move(entry));
    }
    holder.SetActive(true);
}

}  // namespace

void BuildAirspace(Engine& engine, GameObject& parent, const AirspaceDef& a) {
    constexpr float kWall = 40.0f;
    const float floor = a.hasGround ? a.ground - 200.0f : -a.ceiling;
    const float height = a.ceiling - floor;
    const float length = a.farZ - a.nearZ;
    const float midZ = 0.5f * (a.nearZ + a.farZ);
    const float midX = 0.5f * (a.left + a.right);
    const float width = a.right - a.left;
    for (const auto& [name, x] : {std::pair{"LeftCollider", a.left}, std::pair{"RightCollider", a.right}}) {
        GameObject& wall = Child(engine, parent, name, {x, floor + 0.5f * height, midZ});
        wall.SetTag(name);
        wall.SetLayer(kAirspaceLayer);
        Trigger(wall, {kWall, height, length});
    }
    GameObject& top = Child(engine, parent, "TopCollider", {midX, a.ceiling + 0.5f * kWall, midZ});
    top.SetTag("TopCollider");
    top.SetLayer(kAirspaceLayer);
    top.AddComponent<BoxCollider>().size = {width, kWall, length};
    if (!a.hasGround) return;
    // Under the runways, strips and sea, so those are met first.
    GameObject& ground = Child(engine, parent, "BottomCollider", {midX, a.ground - 0.5f * kWall, midZ});
    ground.SetLayer(kAirspaceLayer);
    ground.AddComponent<BoxCollider>().size = {width, kWall, length};
    ground.AddComponent<BottomColliderScript>();
}

namespace {

// A zone of moving air over its whole box: never a solid block, only lines drifting
// across its faces (textureScale: their speed, how far they curl) and a haze at its edges.
void AirLook(GameObject& object, Vec3 size, Color color, Vec2 motion) {
    Renderer& r = Look(object, Mesh::Box(size), color, "wind");
    r.material.transparent = true;
    r.material.textureScale = motion;
    r.castShadows = false;
}

// The planets and moons a space briefing names, in the colours it names them by,
// far off round the way the course runs (so the chase camera sees them) with the
// glow of their air round them.
struct Planet {
    std::string_view word;  // in the briefing, lower case
    Color surface;
    Color glow;
    float side, up;  // degrees off the course's way: right and above
    float distance;  // metres from the start
    float size;      // across
    float bands;     // 0 patches of land, 1 a gas giant's bands
};
// clang-format off
constexpr Planet kPlanets[] = {
    {"red planet",    Color::Hex(0xC4421EFF), Color::Hex(0xFF6A3CFF),  16.0f,  -5.0f, 14000.0f,  4200.0f, 0.0f},
    {"gas giant",     Color::Hex(0xD9A066FF), Color::Hex(0xFFD8A0FF), -18.0f,  -3.0f, 18000.0f,  6600.0f, 1.0f},
    {"gas giant",     Color::Hex(0xA8A39CFF), Color::Hex(0xD0D8E8FF),   8.0f,  -4.0f,  9000.0f,   900.0f, 0.0f},
    {"gas giant",     Color::Hex(0x8E8A86FF), Color::Hex(0xD0D8E8FF),  20.0f,  -7.0f, 11000.0f,   600.0f, 0.0f},
    {"twin moons",    Color::Hex(0xCDD2DAFF), Color::Hex(0xB8D0FFFF), -12.0f,  -5.0f,  9000.0f,  1600.0f, 0.0f},
    {"twin moons",    Color::Hex(0xC8B89AFF), Color::Hex(0xFFE8C0FF),  12.0f,  -2.0f, 11000.0f,  1400.0f, 0.0f},
    {"three planets", Color::Hex(0xC4421EFF), Color::Hex(0xFF6A3CFF),  17.0f,  -6.0f, 13000.0f,  2400.0f, 0.0f},
    {"three planets", Color::Hex(0x3C78D8FF), Color::Hex(0x8CC8FFFF), -17.0f,  -3.0f, 15000.0f,  3900.0f, 0.0f},
    {"three planets", Color::Hex(0xD9A066FF), Color::Hex(0xFFD8A0FF),   3.0f,   2.0f, 18000.0f,  1800.0f, 1.0f},
};
// clang-format on

void BuildPlanets(Engine& engine, GameObject& level, const LevelDef& def) {
    std::string text = def.instructions;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Vec3 way = def.objectives.empty() ? Vec3(0.0f) : def.objectives.back().position - def.start;
    way.y = 0.0f;
    const float heading = glm::length(way) > 1.0f ? std::atan2(way.x, way.z) : glm::radians(def.startYaw);
    int n = 0;
    for (const Planet& p : kPlanets) {
        if (text.find(p.word) == std::string::npos) continue;
        const float yaw = heading + glm::radians(p.side), up = glm::radians(p.up);
        const Vec3 at =
            def.start + p.distance * Vec3(std::sin(yaw) * std::cos(up), std::sin(up), std::cos(yaw) * std::cos(up));
        GameObject& planet = Child(engine, level, "Planet" + std::to_string(n++), at);
        Renderer& body = Look(planet, Mesh::Named("planet", Vec3(p.size)), p.surface, "planet");
        body.material.emission = p.glow;
        body.material.emissionStrength = 0.6f;
        body.material.textureScale = {1.0f, p.bands};
        body.castShadows = false;
        GameObject& air = LocalChild(engine, planet, "Glow", Vec3(0.0f));
        Renderer& halo = Look(air, Mesh::Named("planet", Vec3(p.size * 1.25f)), p.glow, "halo");
        halo.material.color.a = 0.55f;
        halo.material.transparent = true;
        halo.castShadows = false;
    }
}

}  // namespace

GameObject& BuildZone(Engine& engine, GameObject& parent, const ZoneDef& zone, const LevelWiring& wiring) {
    GameObject& object = Child(engine, parent, zone.kind, zone.position);
    Trigger(object, zone.size);
    if (zone.kind == "Turbulence") {
        auto& turbulence = object.AddComponent<Turbalance>();
        if (wiring.throttle) turbulence.throttle = wiring.throttle->gameObject();
        turbulence.turbalanceText = wiring.turbulenceWarning;
        // Gusts the player sees coming: curling grey-white wind lines and a haze on its edges.
        AirLook(object, zone.size, Color::Hex(0xC8D2E0B3), {0.5f, 3.0f});
    } else if (zone.kind == "SpeedUp") {
        object.AddComponent<SpeedUp>();
        AirLook(object, zone.size, Color::Hex(0x4CF08CA6), {1.6f, 0.0f});  // quick green streaks
    } else if (zone.kind == "SpeedLow") {
        object.AddComponent<SpeedLow>();
        AirLook(object, zone.size, Color::Hex(0xF2A23CA6), {0.35f, 0.0f});  // slow amber streaks
    } else if (zone.kind == "Boost") {
        object.AddComponent<StuntsHandler>().BoostType = zone.boost;
        Look(object, Mesh::Sphere(0.25f * zone.size.x), Color::Hex(0x3DF2A0FF)).material.emissionStrength = 0.8f;
    }
    return object;
}

GameObject& BuildCrashObject(Engine& engine, GameObject& parent, const CrashDef& crash, bool space) {
    GameObject& object = Child(engine, parent, crash.reason, crash.position);
    object.SetTag("Destroy");
    if (crash.sphere) {
        Color color = Color::Hex(0x6B5A48FF);
        if (space) color = crash.radius > 150.0f ? Color::Hex(0xB0523AFF) : Color::Hex(0x77726CFF);
        Look(object, Mesh::Sphere(crash.radius), color, space ? "" : "rock");
        object.AddComponent<SphereCollider>().radius = crash.radius;
        return object;
    }
    if (crash.reason == "Sea") {
        Look(object, Mesh::Box(crash.size), Color::Hex(0x1F5F8BFF), "water");
        object.AddComponent<MoveWater>();  // the sea's waves drift
    } else if (crash.reason == "City") {
        Look(object, Mesh::Box(crash.size), Color::Hex(0x7D8899FF), "windows");
    } else if (crash.reason == "CargoPlane") {
        object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        constexpr Color kCargo = Color::Hex(0xD8DCE0FF);
        Look(object, Mesh::Aircraft("jet", crash.size.x / 12.0f), kCargo);
        AddAircraftParts(engine, object, "jet", crash.size.x / 12.0f, false, kCargo);
    } else if (crash.reason == "Ring") {
        Look(object, Mesh::Box(crash.size), Color::Hex(0xE0642EFF));
    } else if (crash.reason == "Hurdles") {
        Look(object, Mesh::Box(crash.size), Color::Hex(0xD83A3AFF));
    } else {
        Look(object, Mesh::Box(crash.size), Color::Hex(0x6E5B3FFF), "grass");
    }
    // The cargo plane is turned a quarter; its box follows in its own frame.
    auto& solid = object.AddComponent<BoxCollider>();
    solid.size = crash.reason == "CargoPlane" ? Vec3(crash.size.z, crash.size.y, crash.size.x) : crash.size;
    return object;
}

// Where a course lies: the middle of its objectives and the way it runs (xz).
struct CourseFrame {
    Vec3 middle{0.0f};
    std::vector<Vec3> points;  // the start and every objective
    Vec3 along{0.0f, 0.0f, 1.0f};
    Vec3 side{1.0f, 0.0f, 0.0f};
    float yaw = 0.0f;
};
CourseFrame FrameOf(const LevelDef& def) {
    CourseFrame f;
    if (def.objectives.empty()) return f;
    for (const ObjectiveDef& o : def.objectives) f.middle += o.position;
    f.middle /= static_cast<float>(def.objectives.size());
    f.points.push_back(def.start);
    for (const ObjectiveDef& o : def.objectives) f.points.push_back(o.position);
    Vec3 run = def.objectives.back().position - def.start;
    run.y = 0.0f;
    if (glm::length(run) > 1.0f) f.along = glm::normalize(run);
    f.side = Vec3(f.along.z, 0.0f, -f.along.x);
    f.yaw = glm::degrees(std::atan2(f.along.x, f.along.z));
    return f;
}

// Where the land meets the sea north of (x, fromZ): the first z where the ground
// has fallen to the water and stays there; nullopt when no sea lies within reach.
std::optional<float> CoastNorthOf(const GroundHeight& ground, float x, float fromZ) {
    if (!ground) return std::nullopt;
    for (float z = fromZ; z < fromZ + 6000.0f; z += 10.0f) {
        if (ground(x, z) < 0.3f && ground(x, z + 60.0f) < 0.3f && ground(x, z + 120.0f) < 0.3f) return z;
    }
    return std::nullopt;
}

GameObject& Piece(Engine& engine, GameObject& parent, const char* name, std::string_view shape, Vec3 size, Vec3 at,
                  float yaw, Color color) {
    GameObject& piece = LocalChild(engine, parent, name, at, yaw);
    Look(piece, Mesh::Named(std::string(shape), size), color);
    return piece;
}

// Metres from (x, z) to the nearest of `points`, across the ground.
float Farness(const std::vector<Vec3>& points, float x, float z) {
    float best = 1e9f;
    for (const Vec3& p : points) best = std::min(best, std::hypot(p.x - x, p.z - z));
    return best;
}

// A harbour on the stretch of coast nearest the course (so the flight passes or
// heads for it): a quay along the shore, piers out to sea with boats moored beside
// them, cranes over the water, containers on the quay and a lighthouse at the end
// of the breakwater. Every piece of a kind is one look.
void BuildHarbour(Engine& engine, GameObject& parent, const GroundHeight& ground, const CourseFrame& f) {
    std::optional<float> coast;
    float x = f.middle.x;
    // Searched north from the course's southern end (the runway), inside the land.
    float lo = f.middle.x, hi = f.middle.x, south = f.middle.z;
    for (const Vec3& p : f.points) lo = std::min(lo, p.x), hi = std::max(hi, p.x), south = std::min(south, p.z);
    for (float at = lo - 600.0f; at <= hi + 600.0f; at += 100.0f) {
        const std::optional<float> z = CoastNorthOf(ground, at, south);
        if (z && (!coast || Farness(f.points, at, *z) < Farness(f.points, x, *coast))) {
            coast = z;
            x = at;
        }
    }
    if (!coast) return;
    // Along the shore as it runs here, the quay's sea face to the north.
    const std::optional<float> west = CoastNorthOf(ground, x - 200.0f, *coast - 400.0f);
    const std::optional<float> east = CoastNorthOf(ground, x + 200.0f, *coast - 400.0f);
    const float yaw = west && east ? -glm::degrees(std::atan2(*east - *west, 400.0f)) : 0.0f;
    GameObject& harbour = Child(engine, parent, "Harbour", {x, 0.0f, *coast}, {0.0f, yaw, 0.0f});
    constexpr float kQuay = 520.0f;
    Piece(engine, harbour, "Quay", "quay", {kQuay, 2.2f, 60.0f}, {0.0f, -0.6f, -10.0f}, 0.0f, kWhite);
    for (int i = 0; i < 3; ++i) {
        const float px = -150.0f + 150.0f * static_cast<float>(i);
        Piece(engine, harbour, "Pier", "pier", {8.0f, 1.8f, 150.0f}, {px, 0.0f, 95.0f}, 0.0f, kWhite);
        // Boats of three sizes along each side: one look, scaled by their transforms.
        for (int k = 0; k < 4; ++k) {
            const float side = k % 2 ? 1.0f : -1.0f;
            const float scale = 0.8f + 0.25f * static_cast<float>((i + k) % 3);
            GameObject& boat = Piece(engine, harbour, "Boat", "boat", {5.0f, 6.0f, 16.0f},
                                     {px + side * (10.0f * scale), -0.4f, 50.0f + 30.0f * static_cast<float>(k)},
                                     side * 4.0f + static_cast<float>(k), Color::Hex(0xF4F1EAFF));
            boat.transform().SetLocalScale(Vec3(scale));
        }
    }
    for (int i = 0; i < 3; ++i) {
        Piece(engine, harbour, "Crane", "crane", {16.0f, 48.0f, 40.0f},
              {-220.0f + 60.0f * static_cast<float>(i) + (i == 2 ? 300.0f : 0.0f), 1.4f, 2.0f}, 0.0f,
              Color::Hex(0xE8A23AFF));
    }
    for (int i = 0; i < 4; ++i) {
        Piece(engine, harbour, "Containers", "containers", {14.0f, 8.0f, 52.0f},
              {-240.0f + 40.0f * static_cast<float>(i) + (i > 1 ? 300.0f : 0.0f), 1.6f, -25.0f}, 90.0f, kWhite);
    }
    Piece(engine, harbour, "Breakwater", "breakwater", {12.0f, 2.2f, 220.0f}, {kQuay * 0.5f + 6.0f, -0.6f, 100.0f},
          0.0f, kWhite);
    Piece(engine, harbour, "Lighthouse", "lighthouse", {7.0f, 26.0f, 7.0f}, {kQuay * 0.5f + 6.0f, 1.6f, 205.0f}, 0.0f,
          kWhite);
}

// A road on the ground from `from` to `to`, over the flat land round the airfield.
void BuildRoad(Engine& engine, GameObject& parent, Vec3 from, Vec3 to) {
    Vec3 run = to - from;
    run.y = 0.0f;
    const float length = glm::length(run);
    if (length < 20.0f) return;
    const Vec3 mid = (from + to) * 0.5f;
    GameObject& road =
        Child(engine, parent, "Road", {mid.x, 1.0f, mid.z}, {0.0f, glm::degrees(std::atan2(run.x, run.z)), 0.0f});
    Renderer& look = Look(road, Mesh::Box({12.0f, 0.3f, length}), kWhite, "road");
    look.material.textureScale = Vec2(1.0f, length / 100.0f);
    look.castShadows = false;
}

// The city: blocks of buildings over a plate of streets, and the road to the airfield.
void BuildCity(Engine& engine, GameObject& root, const CourseFrame& f, int seed) {
    const Vec3 ground{f.middle.x, 0.0f, f.middle.z};
    const Vec3 centre = ground + f.side * 520.0f;
    GameObject& city = Child(engine, root, "City", centre, {0.0f, f.yaw, 0.0f});
    Look(city, Mesh{.kind = MeshKind::Shape, .size = {620.0f, 95.0f, 900.0f}, .shape = "city", .seed = seed},
         Color::Hex(0xE6E2DAFF), "windows");
    // The streets between the blocks: 78 m a block and its street, as the city lays them.
    constexpr float kCell = 78.0f;
    const float nx = std::max(1.0f, std::floor(620.0f / kCell)), nz = std::max(1.0f, std::floor(900.0f / kCell));
    GameObject& streets = LocalChild(engine, city, "Streets", {0.0f, 1.2f, 0.0f});
    Renderer& plate = Look(streets, Mesh::Plane(nx * kCell, nz * kCell), kWhite, "streets");
    plate.material.textureScale = Vec2(nx, nz);
    plate.castShadows = false;
    // From the airfield's apron to where the line from the city's middle to it
    // leaves the city's blocks.
    const Vec3 apron{150.0f, 1.0f, 140.0f};
    Vec3 toApron = apron - centre;
    toApron.y = 0.0f;
    if (glm::length(toApron) < 1.0f) return;
    const Vec3 dir = glm::normalize(toApron);
    const float across = std::fabs(glm::dot(dir, f.side)), along = std::fabs(glm::dot(dir, f.along));
    const float out = std::min(across > 1e-3f ? 310.0f / across : 1e9f, along > 1e-3f ? 450.0f / along : 1e9f);
    if (glm::length(toApron) > out + 40.0f) BuildRoad(engine, root, apron, centre + dir * (out + 5.0f));
}

// The scenery of the places a level names, beside its course so it is seen but
// never flown into (it has no colliders): a city with its streets and a road to the
// airfield, a harbour on the coast ahead (for a harbour or a bay), a mountain range
// (two for a valley), and clouds above. The sea, its coast and beaches, islands and
// the fields are the world's terrain; the airfield is built beside the runway.
void BuildPlaces(Engine& engine, GameObject& parent, const std::vector<std::string>& places, const CourseFrame& f,
                 int seed, const GroundHeight& land) {
    auto has = [&](std::string_view p) { return std::find(places.begin(), places.end(), p) != places.end(); };
    if (has("space")) return;
    GameObject& root = Child(engine, parent, "Places", Vec3(0.0f));
    const Vec3 ground{f.middle.x, 0.0f, f.middle.z};
    if (has("city")) BuildCity(engine, root, f, seed);
    if (has("harbour") || has("bay")) BuildHarbour(engine, root, land, f);
    const bool valley = has("valley");
    if (has("mountains") || valley) {
        for (float side : valley ? std::vector<float>{-1.0f, 1.0f} : std::vector<float>{1.0f}) {
            // Ahead and to the side, where the course heads and the camera looks.
            GameObject& range = Child(engine, root, "Range", ground + f.along * 1400.0f - f.side * (1300.0f * side),
                                      {0.0f, f.yaw + 90.0f, 0.0f});
            Look(range,
                 Mesh{.kind = MeshKind::Shape, .size = {3600.0f, 480.0f, 700.0f}, .shape = "range", .seed = seed},
                 kWhite, "terrain");
        }
    }
    GameObject& clouds = Child(engine, root, "Clouds", ground, {0.0f, f.yaw, 0.0f});
    Renderer& puffs =
        Look(clouds, Mesh{.kind = MeshKind::Shape, .size = {3200.0f, 210.0f, 3200.0f}, .shape = "clouds", .seed = seed},
             Color{1.0f, 1.0f, 1.0f, 0.82f});
    puffs.material.transparent = true;
    puffs.castShadows = false;
}

// Every place any mission names, once, around the map's middle.
void BuildOpenWorldPlaces(Engine& engine, GameObject& world, const ModeDef& mode, const GroundHeight& land) {
    std::vector<std::string> places;
    for (const LevelDef& def : mode.levels) {
        for (const std::string& p : def.places) {
            if (std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
        }
    }
    // West of the runway: the city near it, the range out at the map's edge, where
    // the missions send the player round rather than through.
    CourseFrame f;
    f.middle = Vec3(-2500.0f, 0.0f, -600.0f);
    f.points = {f.middle};
    BuildPlaces(engine, world, places, f, 1, land);
}

namespace {

// A level's own sky by its content name; null: the scene's stays.
const SkyMaterial* SkyOf(const std::string& name, const LevelWiring& wiring) {
    if (name == "day") return wiring.daySky;
    if (name == "night") return wiring.nightSky;
    if (name == "sunset") return wiring.sunsetSky;
    return nullptr;
}

}  // namespace

GameObject& BuildEmptyContainer(Engine& engine, const std::string& name) {
    GameObject& container = engine.CreateObject(name);
    container.SetActive(false);
    return container;
}

GameObject& BuildContainer(Engine& engine, const ModeDef& mode, const LevelWiring& wiring) {
    GameObject& container = engine.CreateObject(mode.container);
    const bool career = mode.mode == kCareer;
    const bool space = mode.mode == kSpace;
    if (career) container.AddComponent<LevelsManager>();
    const GroundHeight ground = GroundOf(mode.world);
    for (const LevelDef& def : mode.levels) {
        GameObject& level = Child(engine, container, def.name, Vec3(0.0f));
        GameObject& start =
            Child(engine, level, career ? "playerPosition" : "startPoint", def.start, {0.0f, def.startYaw, 0.0f});
        std::vector<GameObject*> objectives;
        for (std::size_t i = 0; i < def.objectives.size(); ++i) {
            // A career chain shows its first checkpoint; the others are revealed by the one before.
            objectives.push_back(BuildObjective(engine, level, def.objectives[i], i, career && i == 0, career));
        }
        for (const CrashDef& crash : def.crash) BuildCrashObject(engine, level, crash, space);
        for (const ZoneDef& zone : def.zones) BuildZone(engine, level, zone, wiring);
        if (space) BuildPlanets(engine, level, def);
        BuildEnemies(engine, level, def.enemies, ground);
        if (career) ChainCheckpoints(objectives);
        AddParking(level, def, wiring);
        // The open world's levels all stay on: its places are built once, on the map.
        if (mode.mode != kOpenWorld)
            BuildPlaces(engine, level, def.places, FrameOf(def), static_cast<int>(&def - mode.levels.data()) + 1,
                        ground);
        if (career) {
            auto& data = level.AddComponent<LevelsData>();
            data.playerPosition = start;
            data.slider = wiring.throttle;
            data.sliderValue = def.throttle;
            data.instructions = def.instructions;
            data.points = def.points;
            data.isLandingLevel = def.landing;
            data.totalCheckpoints = static_cast<int>(def.objectives.size());
            if (const SkyMaterial* sky = SkyOf(def.sky, wiring)) {
                data.levelSkybox = *sky;
                data.hasLevelSkybox = true;
            }
            if (def.cutsceneCamera) {
                // The opening shot looks at the plane on the runway from the side.
                GameObject& camera = Child(engine, level, "camera", def.start + Vec3(60.0f, 20.0f, 40.0f));
                camera.transform().LookAt(def.start);
                camera.AddComponent<Camera>().depth = 2.0f;
                data.isCutsceneLevel = true;
                data.camera = camera;
            }
        } else {
            auto& stats = level.AddComponent<LevelStats>();
            stats.startPoint = start;
            stats.instructions = def.instructions;
            stats.levelTime = def.time;
            stats.points = def.points;
            stats.slider = wiring.throttle;
            stats.sliderValue = def.throttle;
            if (const SkyMaterial* sky = SkyOf(def.sky, wiring)) {
                stats.levelSkybox = *sky;
                stats.hasLevelSkybox = true;
            }
            for (std::size_t i = 0; i < def.objectives.size(); ++i) {
                Transform* t = level.transform().Find("objectives" + std::to_string(i));
                stats.objectives.push_back(t ? Ref<GameObject>(t->gameObject()) : Ref<GameObject>());
            }
        }
        // Open-world levels share the map and are not switched on by the controller:
        // they stay on, and only the objective handed out shows.
        level.SetActive(mode.mode == kOpenWorld);
    }
    GameObject& world = Child(engine, container, "World", Vec3(0.0f));
    for (const SceneryDef& s : mode.world) {
        GameObject& piece = Child(engine, world, s.name.empty() ? s.mesh : s.name, s.position);
        Mesh mesh = s.mesh == "terrain"  ? Mesh::Terrain(s.size, s.seed, 1.0f)
                    : s.mesh == "sphere" ? Mesh::Sphere(s.size.x)
                    : s.mesh == "plane"  ? Mesh::Plane(s.size.x, s.size.z)
                                         : Mesh::Box(s.size);
        Look(piece, std::move(mesh), s.color, s.texture);
        // Runways are solid to roll on, over the ground's crash surface.
        if (s.mesh == "box") piece.AddComponent<BoxCollider>().size = s.size;
        if (s.mesh == "terrain") {
            GameObject& forest = LocalChild(engine, piece, "Forest", Vec3(0.0f));
            Look(forest, Mesh{.kind = MeshKind::Shape, .size = s.size, .shape = "forest", .seed = s.seed}, kWhite,
                 "terrain");
        }
        if (s.texture == "runway") {
            GameObject& airport = LocalChild(engine, piece, "Airport", Vec3(0.0f, -s.size.y * 0.5f, 0.0f));
            Look(airport, Mesh{.kind = MeshKind::Shape, .size = {0.0f, 0.0f, s.size.z}, .shape = "airport"}, kWhite);
        }
    }
    if (mode.mode == kOpenWorld) BuildOpenWorldPlaces(engine, world, mode, ground);
    for (const CrashDef& crash : mode.crashObjects) BuildCrashObject(engine, world, crash, space);
    for (const PropDef& prop : mode.props) BuildProp(engine, world, prop);
    if (!mode.activate.empty()) BuildLevelObjects(engine, world, mode.activate);
    if (mode.airspace) BuildAirspace(engine, world, *mode.airspace);
    container.SetActive(false);
    return container;
}

}  // namespace sky::levels
