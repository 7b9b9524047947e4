/*
 * Turns aircraft.json into checked definitions and builds a definition into a game object. Reading
 * is all or nothing: a load gives either the full list or the report of its mistakes. Building
 * hangs the arrow, camera anchor, body and gear under one plane object, adds the flight controller
 * the definition picks, then the crash scripts, flames and sounds, and leaves the plane inactive.
 * Handling settings pass from reading to building as names and numbers, and meet the controller's
 * real fields only when the aircraft is built.
 */
#include "scenes/levels/AircraftBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/StandardClips.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/flight/AircraftMovementOnGround.h"
#include "game/flight/AirplaneScript.h"
#include "game/flight/ArrowDirection.h"
#include "game/flight/CollectCheckpoint.h"
#include "game/flight/ControlSurfaces.h"
#include "game/flight/DestroyPlane.h"
#include "game/flight/EngineSound.h"
#include "game/flight/FlightModel.h"
#include "game/flight/FlightModelInput.h"
#include "game/flight/PlaneController.h"
#include "game/flight/RingsCountNew.h"
#include "game/level/CamStats.h"
#include "kits/aircraft/AircraftShapes.h"
#include "scenes/content/ContentFile.h"
#include "scenes/levels/AircraftModel.h"

namespace sky::levels {

namespace {

using content::Reader;

// Every number of aircraft.json, handling settings included, and what it may be.
// clang-format off
constexpr content::FieldRange kAircraftRanges[] = {
    {"scale",            0.1,    10.0,   "times the model's size"},
    {"mass",             0.1,    1e6,    "kilograms a rigid body can step with"},
    {"drag",             0.0,    100.0,  "linear damping"},
    {"angularDrag",      0.0,    100.0,  "angular damping"},
    {"hull",             0.1,    200.0,  "metres of the collider box: the physics broadphase takes world-sized boxes only"},
    {"cameraDistance",   0.0,    500.0,  "metres behind the aircraft"},
    {"cameraHeight",     -100.0, 500.0,  "metres above it"},
    {"autoRollLevel",    0.0,    100.0,  "a handling factor"},
    {"bankedTurnEffect", 0.0,    100.0,  "a handling factor"},
    {"lift",             0.0,    100.0,  "a handling factor"},
    {"maxEnginePower",   0.0,    1e5,    "engine power"},
    {"maxMeshTilt",      0.0,    90.0,   "degrees"},
    {"maxVerticalAngle", 0.0,    90.0,   "degrees"},
    {"moveSpeed",        0.0,    1e5,    "a speed"},
    {"pitchEffect",      0.0,    100.0,  "a handling factor"},
    {"rollEffect",       0.0,    100.0,  "a handling factor"},
    {"rotationSpeedH",   0.0,    100.0,  "a turn rate"},
    {"rotationSpeedV",   0.0,    100.0,  "a turn rate"},
    {"takeOffSpeed",     0.0,    1000.0, "metres a second"},
    {"tiltSpeedMesh",    0.0,    1000.0, "a tilt rate"},
    {"yawEffect",        0.0,    100.0,  "a handling factor"},
    {"zeroLiftSpeed",    0.0,    1e4,    "metres a second"},
};
// clang-format on
// A handling setting with no row of its own.
constexpr content::FieldRange kAnyHandling{"", -1e5, 1e5, "a handling setting"};

constexpr Color kArrow = Color::Hex(0xF2C744FF);
constexpr Color kFlame = Color::Hex(0x5AB4FFFF);

// Gives white when the key is absent. Malformed text also gives white, so that reading can go on,
// but the recorded failure still sinks the whole load.
Color ReadColor(const Reader::Node& node, std::string_view key) {
    const std::string text = node.String(key, "#FFFFFFFF");
    char* end = nullptr;
    // The end pointer stays null unless the text has nine characters and starts with '#', so a
    // wrong length and a stray character after the digits meet the same test below. "#FF8000" has
    // seven characters and is refused; "#FF8000FF" gives 0xFF8000FF.
    const unsigned long value = text.size() == 9 && text[0] == '#' ? std::strtoul(text.c_str() + 1, &end, 16) : 0;
    if (!end || *end != '\0') {
        node.Fail(key, "expected a colour \"#RRGGBBAA\"");
        return kWhite;
    }
    return Color::Hex(static_cast<std::uint32_t>(value));
}

// Collects mistakes in the reader instead of stopping at the first. A bad field may leave a
// half-right definition in the list, but the list is dropped at the end if the reader holds any
// mistake.
AircraftLoad Read(const content::ContentFile& file) {
    Reader reader(file);
    Reader::Node root = reader.Root();
    Reader::Node list = root["aircraft"];
    std::vector<AircraftDef> out;
    // The raw JSON is kept beside the reader because handling has no fixed set of fields: its keys
    // have to be walked, while the reader is asked for fields by name.
    const nlohmann::json* raw = file.root().contains("aircraft") ? &file.root()["aircraft"] : nullptr;
    root.CheckRangesEverywhere(kAircraftRanges);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Reader::Node n = list[i];
        AircraftDef def;
        def.title = n.String("title");
        def.shape = n.String("shape");
        // An unknown shape has to be caught here: later on, EngineKindOf would quietly take it for
        // a propeller aircraft and AddAircraftParts would add no parts.
        if (!aircraft::FindAircraftShape(def.shape)) n.Fail("shape", "no aircraft model named \"" + def.shape + "\"");
        def.scale = n.Float("scale", 1.0f);
        def.color = ReadColor(n, "color");
        const std::string controller = n.String("controller");
        if (controller != "aero" && controller != "arcade") n.Fail("controller", "expected \"aero\" or \"arcade\"");
        def.aerodynamic = controller == "aero";
        def.zoneName = n.String("zoneName", "");
        def.mass = n.Float("mass");
        if (def.mass <= 0.0f) n.Fail("mass", "must be above 0");
        def.drag = n.Float("drag", 0.0f);
        def.angularDrag = n.Float("angularDrag", 0.05f);
        def.hull = n.Vector3("hull");
        def.cameraDistance = n.Float("cameraDistance");
        def.cameraHeight = n.Float("cameraHeight");
        def.rotor = n.Bool("rotor", false);
        if (n.Has("handling")) {
            Reader::Node handling = n["handling"];
            const nlohmann::json& fields = (*raw)[i]["handling"];
            if (fields.is_object()) {
                for (const auto& item : fields.items()) {
                    const std::string& key = item.key();
                    def.handling[key] = handling.Float(key);
                    // Keys with a row in the table were checked before the loop; the others get
                    // the wide catch-all limits. So "lift" must lie within 0 to 100, while a name
                    // the table lacks may be 5000 but not 200000.
                    const bool known = std::any_of(std::begin(kAircraftRanges), std::end(kAircraftRanges),
                                                   [&key](const content::FieldRange& r) { return r.field == key; });
                    content::FieldRange any = kAnyHandling;
                    any.field = key;
                    if (!known) handling.CheckRanges(std::span(&any, 1));
                }
            } else {
                n.Fail("handling", "expected an object of controller fields");
            }
        }
        out.push_back(std::move(def));
    }
    // Asked only when nothing else went wrong, so a list that failed for another reason is not
    // also reported as empty.
    if (out.empty() && reader.ok()) root.Fail("aircraft", "needs at least one aircraft");
    if (!reader.ok()) return {std::nullopt, reader.Report()};
    return {std::move(out), {}};
}

// Writes each handling value into the controller field of the same name through the engine's
// reflection. An unknown name, a field without a setter or a refused value is logged and skipped,
// and the rest still apply. A setting that only one of the two controllers has is therefore logged
// when the aircraft flies with the other.
void Tune(Engine& engine, Component& controller, const std::string& name, const AircraftDef& def) {
    for (const auto& [field, value] : def.handling) {
        const FieldInfo* info = controller.Class().FindField(field);
        if (!info || !info->set || !info->set(controller, FieldValue{value})) {
            engine.log().Error("aircraft " + name + " (" + def.title + "): " + controller.Class().name +
                               " has no setting '" + field + "'");
        }
    }
}

// Pairs a particle source with an unlit cone, both growing with the size: at 1.3 it emits 104
// particles a second and the cone measures 0.65 by 3.25. It starts inactive, and the returned
// reference goes to the script that works with it.
GameObject& Flame(Engine& engine, GameObject& plane, const std::string& name, Vec3 at, float size) {
    GameObject& flame = engine.CreateObject(name, &plane.transform());
    flame.transform().SetLocalPosition(at);
    auto& fx = flame.AddComponent<ParticleSystem>();
    fx.kind = "flame";
    fx.emissionRate = 80.0f * size;
    auto& look = flame.AddComponent<Renderer>();
    look.mesh = Mesh::Cone(0.5f * size, 2.5f * size);
    look.material.color = kFlame;
    look.material.unlit = true;
    flame.SetActive(false);
    return flame;
}

// The collector sounds only into silence, so it needs a source of its own: the
// engine hum on the plane loops for the whole flight.
void AddCollector(Engine& engine, GameObject& plane, const AircraftWiring& wiring) {
    GameObject& holder = engine.CreateObject("CheckpointSound", &plane.transform());
    auto& sound = holder.AddComponent<AudioSource>();
    sound.clip = std::string(clips::kCheckpoint);
    sound.playOnAwake = false;
    auto& collector = plane.AddComponent<CollectCheckpoint>();
    collector.audiosource = sound;
    collector.DingSound = std::string(clips::kCheckpoint);
    if (wiring.sounds) wiring.sounds->push_back(sound);
}

// What the engine sounds like: the model's family says which aircraft burn, turn a
// propeller or lift on a rotor.
std::string EngineKindOf(const AircraftDef& def) {
    const aircraft::AircraftShape* model = aircraft::FindAircraftShape(def.shape);
    if (!model) return "propeller";
    // Helicopters are settled before the blade count is looked at, so that count only divides jets
    // from propeller aircraft.
    if (model->family == aircraft::Family::Helicopter) return "rotor";
    return aircraft::LayoutOf(model->family).blades == 0 ? "jet" : "propeller";
}

// The engine loop on the aircraft itself (the first source on it: the screens switch
// it on with the flight) and the wind on a child, both driven by EngineSound.
void AddEngineSound(Engine& e, GameObject& plane, const AircraftDef& def, const AircraftWiring& wiring) {
    const std::string kind = EngineKindOf(def);
    const EngineSound::Mix idle = EngineSound::MixFor(kind, 0.0f, 0.0f);
    auto& engineSound = plane.AddComponent<AudioSource>();
    engineSound.clip = std::string(EngineSound::ClipFor(kind));
    engineSound.loop = true;
    engineSound.spatial = true;
    engineSound.pitch = idle.enginePitch;
    engineSound.volume = idle.engineVolume;
    engineSound.SetEnabled(false);  // until the instructions are closed
    GameObject& windHolder = e.CreateObject("WindSound", &plane.transform());
    auto& wind = windHolder.AddComponent<AudioSource>();
    wind.clip = std::string(clips::kWind);
    wind.loop = true;
    wind.spatial = true;
    wind.volume = 0.0f;
    auto& voice = plane.AddComponent<EngineSound>();
    voice.kind = kind;
    voice.engineSource = engineSound;
    voice.windSource = wind;
    if (wiring.sounds) {
        wiring.sounds->push_back(engineSound);
        wiring.sounds->push_back(wind);
    }
}

}  // namespace

AircraftLoad ParseAircraft(std::string text, std::string name) {
    content::ContentLoad load = content::ContentFile::Parse(std::move(text), std::move(name));
    if (!load.file) return {std::nullopt, load.error};
    return Read(*load.file);
}

AircraftLoad LoadAircraft() {
    content::ContentLoad load = content::ContentFile::Load(content::ContentRoot() / "aircraft.json");
    // A file that does not load ends here with the loader's report; field checks run only on one
    // that did.
    if (!load.file) return {std::nullopt, load.error};
    return Read(*load.file);
}

namespace {

// Sets up a one-shot emitter: no loop and no steady emission, just the burst. The kind doubles as
// the object's name. Callers may still change the returned system, as the smoke does to keep
// emitting after its burst.
ParticleSystem& Blast(Engine& engine, GameObject& root, const char* kind, int burst, float life, float speed,
                      float size) {
    GameObject& part = engine.CreateObject(kind, &root.transform());
    auto& fx = part.AddComponent<ParticleSystem>();
    fx.kind = kind;
    fx.loop = false;
    fx.duration = 0.3f;
    fx.emissionRate = 0.0f;
    fx.burst = burst;
    fx.startLifetime = life;
    fx.startSpeed = speed;
    fx.startSize = size;
    return fx;
}

}  // namespace

// A flash, a fireball that cools to soot, dark smoke rising after it and debris
// thrown out and falling, all over within the 2 s an effect lives.
GameObject& BuildExplosion(Engine& engine) {
    GameObject& boom = engine.CreateObject("Explosion");
    Blast(engine, boom, "flash", 1, 0.22f, 0.0f, 26.0f);
    Blast(engine, boom, "fireball", 70, 1.0f, 11.0f, 5.0f);
    ParticleSystem& smoke = Blast(engine, boom, "smoke", 24, 1.9f, 6.0f, 4.5f);
    smoke.color = Color{0.24f, 0.22f, 0.21f, 0.55f};
    smoke.emissionRate = 30.0f;
    smoke.duration = 0.6f;
    Blast(engine, boom, "debris", 30, 1.8f, 16.0f, 1.6f);
    Blast(engine, boom, "sparks", 40, 0.9f, 18.0f, 3.0f);
    auto& sound = boom.AddComponent<AudioSource>();
    sound.clip = std::string(clips::kExplosion);
    sound.playOnAwake = true;
    sound.spatial = true;  // heard from where it blows, fainter far off
    return boom;
}

// The arrow and the camera anchor must be created first, to be children 0 and 1, and parts must
// exist before the scripts that refer to them are wired. The definition is expected to be checked
// already; no value is refused here.
GameObject& BuildAircraft(Engine& e, const std::string& name, const AircraftDef& def, const AircraftWiring& wiring,
                          Transform* parent) {
    GameObject& plane = e.CreateObject(name, parent);
    plane.SetTag("Player");
    plane.SetLayer(kAircraftLayer);
    const float s = def.scale;

    // First child: the pointer arrow; second: the camera anchor.
    GameObject& arrow = e.CreateObject("Arrow", &plane.transform());
    // Two units above the hull's height and level with its nose: a hull of 10 by 3 by 10 puts the
    // arrow at (0, 5, 5).
    arrow.transform().SetLocalPosition({0, def.hull.y + 2.0f, def.hull.z * 0.5f});
    arrow.AddComponent<ArrowDirection>();
    GameObject& tip = e.CreateObject("Tip", &arrow.transform());
    tip.transform().SetLocalEulerAngles({90, 0, 0});  // the cone lies along the arrow's forward
    auto& arrowLook = tip.AddComponent<Renderer>();
    arrowLook.mesh = Mesh::Cone(0.6f, 2.0f);
    arrowLook.material.color = kArrow;
    arrowLook.material.unlit = true;
    GameObject& anchor = e.CreateObject("CameraTarget", &plane.transform());
    anchor.transform().SetLocalPosition({0, def.hull.y * 0.5f, 0});
    auto& stats = anchor.AddComponent<CamStats>();
    stats.distance = def.cameraDistance;
    stats.height = def.cameraHeight;

    // The body banks on its own for the arcade controller; the hull stays upright.
    GameObject& body = e.CreateObject("planeBody", &plane.transform());
    auto& look = body.AddComponent<Renderer>();
    look.mesh = Mesh::Aircraft(def.shape, s);
    look.material.color = def.color;
    // The moving parts hang under the body, not the plane, so they bank with it. The wheels are a
    // child of the plane instead, which lets the arcade controller handle them apart from the
    // body.
    const AircraftParts parts = AddAircraftParts(e, body, def.shape, s, def.rotor, def.color);
    AddExhausts(e, body, def.shape, s);
    // Shown on the ground only by the arcade controller: its gear folds away in flight.
    GameObject& wheels = e.CreateObject("bottomWheels", &plane.transform());
    AddGearLook(wheels, def.shape, s);
    auto& surfaces = plane.AddComponent<ControlSurfaces>();
    surfaces.aileronLeft = parts.aileronLeft;
    surfaces.aileronRight = parts.aileronRight;
    surfaces.elevator = parts.elevator;
    surfaces.rudder = parts.rudder;
    surfaces.rudder2 = parts.rudder2;

    // Held still until play starts; the controller flies the body.
    auto& rb = plane.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = def.aerodynamic;
    rb.mass = def.mass;
    rb.drag = def.drag;
    rb.angularDrag = def.angularDrag;
    // Collision is swept between physics steps, so a fast aircraft does not pass through a thin
    // wall from one step to the next.
    rb.continuousCollision = true;
    // A plain aircraft carries its box itself. One that must be recognised by name or tag gets the
    // same box on a child instead. A zone name wins over "Hull", even for the stunt plane.
    if (def.zoneName.empty() && !wiring.stuntPlane) {
        plane.AddComponent<BoxCollider>().size = def.hull;
    } else {
        // The speed zones know an airliner by its hull's name; the open world's
        // pickups and mission rings know its aircraft by the hull's tag.
        GameObject& hull = e.CreateObject(def.zoneName.empty() ? "Hull" : def.zoneName, &plane.transform());
        hull.SetTag(wiring.stuntPlane ? "StuntPlane" : "Player");
        hull.SetLayer(kAircraftLayer);
        hull.AddComponent<BoxCollider>().size = def.hull;
    }

    // Exactly one controller is added. The throttle slider goes only to the aerodynamic input, and
    // the steering controls only to the arcade controller. Tune needs the matching component, so
    // it runs inside each branch.
    if (def.aerodynamic) {
        auto& model = plane.AddComponent<FlightModel>();
        auto& input = plane.AddComponent<FlightModelInput>();
        input.planeSlider = wiring.throttle;
        Tune(e, model, name, def);
    } else {
        auto& controller = plane.AddComponent<PlaneController>();
        controller.planeBody = body;
        controller.bottomWheels = wheels;
        // The ground's crash surface is ground to the probe too, wherever no runway lies over it.
        controller.layerMask = controller.layerMask | (1 << kAirspaceLayer);
        controller.tilt = wiring.steering.tilt;
        controller.joyStick = wiring.steering.joyStick;
        controller.reset = wiring.steering.reset;
        controller.joyStickImage = wiring.steering.joyStickImage;
        Tune(e, controller, name, def);
    }
    plane.AddComponent<AircraftMovementOnGround>();
    auto& guard = plane.AddComponent<AirplaneScript>();
    // Both crash scripts get the builder function, not a finished effect, so no explosion exists
    // until one of them calls it.
    guard.explosion = BuildExplosion;
    guard.colliderMasks = 1 << kAirspaceLayer;
    auto& crash = plane.AddComponent<DestroyPlane>();
    crash.explosion = BuildExplosion;
    // The flames sit at the back face of the hull. For a hull of 10 by 3 by 10 that is z = -5,
    // with Nos3 and Nos4 two units to either side and Nos5 0.9 higher and 1.3 times as large.
    const float tail = -def.hull.z * 0.5f;
    crash.Nos2 = Flame(e, plane, "Nos2", {0, 0, tail}, s);
    crash.Nos3 = Flame(e, plane, "Nos3", {-def.hull.x * 0.2f, 0, tail}, s);
    crash.Nos4 = Flame(e, plane, "Nos4", {def.hull.x * 0.2f, 0, tail}, s);
    crash.Nos5 = Flame(e, plane, "Nos5", {0, def.hull.y * 0.3f, tail}, s * 1.3f);

    plane.AddComponent<RingsCountNew>().chekcPointSound = std::string(clips::kCheckpoint);

    // When the caller gives a sound list, it receives the engine, the wind and the checkpoint
    // sound, in that order.
    AddEngineSound(e, plane, def, wiring);
    AddCollector(e, plane, wiring);
    // Switched off last, once the parts and scripts are in place; play has to activate the plane
    // as well as release its kinematic body.
    plane.SetActive(false);
    return plane;
}

// Shares the mesh, parts and gear of the flying aircraft, but its rotors stay still whatever the
// definition says, and it gets no rigid body, controller or sound. Unlike BuildAircraft, it leaves
// the object active.
GameObject& BuildParkedAircraft(Engine& e, const std::string& name, const AircraftDef& def, Transform* parent) {
    GameObject& parked = e.CreateObject(name, parent);
    auto& look = parked.AddComponent<Renderer>();
    look.mesh = Mesh::Aircraft(def.shape, def.scale);
    look.material.color = def.color;
    AddAircraftParts(e, parked, def.shape, def.scale, false, def.color);
    AddGearLook(e.CreateObject("Gear", &parked.transform()), def.shape, def.scale);
    parked.AddComponent<BoxCollider>().size = def.hull;
    return parked;
}

}  // namespace sky::levels
