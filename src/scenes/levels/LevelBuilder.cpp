#include "scenes/levels/LevelBuilder.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/level/LevelStats.h"
#include "game/level/LevelsData.h"
#include "game/level/LevelsManager.h"

namespace sky::levels {

namespace {

constexpr int kCareer = 2;
constexpr int kOpenWorld = 4;
constexpr int kSpace = 5;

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

void BuildObjective(Engine& engine, GameObject& level, const ObjectiveDef& o, std::size_t index, bool visible) {
    const std::string name = "objectives" + std::to_string(index);
    if (o.kind == "Ring") {
        // Stood upright and turned to face the leg that reaches it.
        GameObject& ring = Child(engine, level, name, o.position, {90.0f, o.yaw, 0.0f});
        ring.SetTag("Rings");
        Look(ring, Mesh::Torus(12.0f, 1.6f), Color::Hex(0xF2B233FF)).material.emissionStrength = 0.4f;
        Trigger(ring, {20.0f, 3.0f, 20.0f});  // the hole, in the ring's own (lying) frame
        ring.SetActive(visible);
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
    } else if (o.kind == "Parking") {
        GameObject& spot = Child(engine, level, name, o.position, {0.0f, o.yaw, 0.0f});
        spot.SetTag("Parking");
        Look(spot, Mesh::Box({30.0f, 0.2f, 40.0f}), Color::Hex(0xF2D43DFF));
        Trigger(spot, {30.0f, 6.0f, 40.0f});
        spot.SetActive(visible);
        // The strip to land on, ending at the spot.
        GameObject& strip =
            Child(engine, level, "LandingStrip", o.position - Vec3(0.0f, 0.6f, 0.0f), {0.0f, o.yaw, 0.0f});
        strip.transform().Translate({0.0f, 0.0f, -260.0f});
        Look(strip, Mesh::Box({40.0f, 1.0f, 600.0f}), Color::Hex(0x3C3C40FF), "runway");
        strip.AddComponent<BoxCollider>().size = {40.0f, 1.0f, 600.0f};
    }
}

}  // namespace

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
    } else if (crash.reason == "City") {
        Look(object, Mesh::Box(crash.size), Color::Hex(0x7D8899FF), "windows");
    } else if (crash.reason == "CargoPlane") {
        object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        Look(object, Mesh::Aircraft("jet", crash.size.x / 12.0f), Color::Hex(0xD8DCE0FF));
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
    for (const LevelDef& def : mode.levels) {
        GameObject& level = Child(engine, container, def.name, Vec3(0.0f));
        GameObject& start =
            Child(engine, level, career ? "playerPosition" : "startPoint", def.start, {0.0f, def.startYaw, 0.0f});
        for (std::size_t i = 0; i < def.objectives.size(); ++i) {
            // A career chain shows its first checkpoint; the others are revealed by the one before.
            BuildObjective(engine, level, def.objectives[i], i, career && i == 0);
        }
        for (const CrashDef& crash : def.crash) BuildCrashObject(engine, level, crash, space);
        if (career) {
            auto& data = level.AddComponent<LevelsData>();
            data.playerPosition = start;
            data.slider = wiring.throttle;
            data.sliderValue = def.throttle;
            data.instructions = def.instructions;
            data.points = def.points;
            data.isLandingLevel = def.landing;
            data.totalCheckpoints = static_cast<int>(def.objectives.size());
            if (def.sky == "day" && wiring.daySky) {
                data.levelSkybox = *wiring.daySky;
                data.hasLevelSkybox = true;
            } else if (def.sky == "night" && wiring.nightSky) {
                data.levelSkybox = *wiring.nightSky;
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
    }
    for (const CrashDef& crash : mode.crashObjects) BuildCrashObject(engine, world, crash, space);
    container.SetActive(false);
    return container;
}

}  // namespace sky::levels
