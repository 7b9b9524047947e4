/*
 * Builds the race's scene in code: cars, road segments, the checkpoint gate, and the sky, sun and
 * fog. The model builders hang simple meshes under one root through a shared helper, in metres
 * with +x to the right and +z down the road, so moving the root moves the whole model. Colliders
 * are added separately, because a drawn mesh is not solid by itself. The layers and the "Barriers"
 * tag set here are what RacePlayer tests in its collision callbacks, so both sides must change
 * together.
 */
#include "kits/racing/RaceModels.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "kits/racing/RaceCar.h"
#include "kits/racing/RacePlayer.h"

namespace sky::racing {

namespace {

// Makes a drawn child placed in the parent's local space, with no collider. A `glow` above 0 makes
// it emit its own colour at that strength; at 0 the renderer's emission settings are left alone.
GameObject& Part(Engine& engine, GameObject& parent, std::string name, const Mesh& mesh, Vec3 at, Color color,
                 float glow = 0.0f) {
    GameObject& part = engine.CreateObject(std::move(name), &parent.transform());
    part.transform().SetLocalPosition(at);
    auto& renderer = part.AddComponent<Renderer>();
    renderer.mesh = mesh;
    renderer.material.color = color;
    if (glow > 0.0f) {
        renderer.material.emission = color;
        renderer.material.emissionStrength = glow;
    }
    return part;
}

// The size is not read from the object's mesh, so resizing a mesh means resizing its box as well.
BoxCollider& Box(GameObject& object, Vec3 size, Vec3 center, bool trigger = false) {
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

constexpr Color kGlass = Color::Hex(0x1B2633FF);
constexpr Color kTyre = Color::Hex(0x18181AFF);
constexpr Color kAsphalt = Color::Hex(0x34363BFF);
constexpr Color kPaint = Color::Hex(0xF2F2EEFF);
constexpr Color kRail = Color::Hex(0xB9C0C8FF);

// Puts two shapes at random on each side, then a pair of lamps if the look has them. Offsets of 18
// to 60 m keep the shapes' centres outside the rails at 7.6 m and over the verge, which runs from
// 7.8 to 127.8 m.
void AddScenery(Engine& engine, GameObject& segment, int index, const Look& look) {
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 2; ++k) {
            const float x = static_cast<float>(side) * engine.random().Range(18.0f, 60.0f);
            const float z = engine.random().Range(0.0f, kSegmentLength);
            const float size = engine.random().Range(0.8f, 1.6f);
            GameObject& thing =
                Part(engine, segment, "Scenery" + std::to_string(index) + "_" + std::to_string(k),
                     Mesh::Named(std::string(look.scenery), Vec3(size)), {x, 0.0f, z}, look.sceneryColor);
            thing.transform().SetLocalEulerAngles({0.0f, engine.random().Range(0.0f, 360.0f), 0.0f});
        }
    }
    if (!look.lamps) return;
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side) * (kRoadHalfWidth + 3.0f);
        Part(engine, segment, "LampPost", Mesh::Cylinder(0.08f, 6.0f), {x, 3.0f, 10.0f}, kRail);
        Part(engine, segment, "Lamp", Mesh::Sphere(0.25f), {x * 0.93f, 6.0f, 10.0f}, Color::Hex(0xFFE3A0FF), 3.0f);
    }
}

void AddMarkings(Engine& engine, GameObject& segment) {
    for (int line = 1; line < kLanes; ++line) {
        // The left border of lane `line`: lane 1 has its centre at -1.75, less 1.75 gives -3.5;
        // lanes 2 and 3 give 0 and 3.5. Lane 0 is skipped because the solid edge line bounds it.
        const float x = LaneCentre(line) - kLaneWidth * 0.5f;
        for (int dash = 0; dash < 4; ++dash) {
            // Dashes sit at 6, 18.5, 31 and 43.5, and the next segment's first at 56, so the 12.5
            // m rhythm carries on across the joint.
            Part(engine, segment, "Dash", Mesh::Box({0.15f, 0.02f, 4.0f}), {x, 0.01f, 6.0f + 12.5f * dash}, kPaint);
        }
    }
    for (int side = -1; side <= 1; side += 2) {
        Part(engine, segment, "Edge", Mesh::Box({0.2f, 0.02f, kSegmentLength}),
             {static_cast<float>(side) * (kRoadHalfWidth - 0.3f), 0.01f, kSegmentLength * 0.5f}, kPaint);
    }
}

void AddBarriers(Engine& engine, GameObject& segment) {
    for (int side = -1; side <= 1; side += 2) {
        const float s = static_cast<float>(side);
        GameObject& rail =
            Part(engine, segment, side < 0 ? "RailLeft" : "RailRight", Mesh::Box({0.3f, 0.8f, kSegmentLength}),
                 {s * (kRoadHalfWidth + 0.6f), 0.4f, kSegmentLength * 0.5f}, kRail);
        rail.SetLayer(kBarrierLayer);
        Box(rail, {0.3f, 0.8f, kSegmentLength}, Vec3(0.0f));
        GameObject& trigger = engine.CreateObject(side < 0 ? "BarrierLeft" : "BarrierRight", &segment.transform());
        trigger.transform().SetLocalPosition({s * kRoadHalfWidth, 1.0f, kSegmentLength * 0.5f});
        trigger.SetTag("Barriers");
        trigger.SetLayer(kBarrierLayer);
        Box(trigger, {0.6f, 2.0f, kSegmentLength}, Vec3(0.0f), true);
    }
}

}  // namespace

CarModel BuildCarModel(Engine& engine, GameObject& root, Color paint, bool night) {
    CarModel model;
    GameObject& body = engine.CreateObject("Body", &root.transform());
    // The body leans about its middle, not about the road.
    constexpr float kPivot = 0.7f;
    body.transform().SetLocalPosition({0.0f, kPivot, 0.0f});
    // Heights are written from the root and lowered by the pivot: 0.62 - 0.7 is -0.08 inside the
    // body, which is 0.62 above the root again.
    Part(engine, body, "Paint", Mesh::Box({1.8f, 0.55f, 4.2f}), {0.0f, 0.62f - kPivot, 0.0f}, paint);
    Part(engine, body, "Cabin", Mesh::Box({1.5f, 0.48f, 2.0f}), {0.0f, 1.12f - kPivot, -0.25f}, kGlass);
    Part(engine, body, "Roof", Mesh::Box({1.45f, 0.06f, 1.7f}), {0.0f, 1.38f - kPivot, -0.3f}, paint);
    // By day the lights still emit, only faintly.
    const float glow = night ? 4.0f : 0.6f;
    for (int side = -1; side <= 1; side += 2) {
        const float x = 0.62f * static_cast<float>(side);
        Part(engine, body, "HeadLight", Mesh::Box({0.38f, 0.14f, 0.05f}), {x, 0.7f - kPivot, 2.11f},
             Color::Hex(0xFFF4D0FF), glow);
        Part(engine, body, "TailLight", Mesh::Box({0.38f, 0.14f, 0.05f}), {x, 0.72f - kPivot, -2.11f},
             Color::Hex(0xE02020FF), glow);
    }
    model.body = &body;
    // clang-format off
    const Vec3 wheelAt[] = {{-0.82f, 0.36f, 1.35f}, {0.82f, 0.36f, 1.35f}, {-0.82f, 0.36f, -1.3f}, {0.82f, 0.36f, -1.3f}};
    // clang-format on
    for (const Vec3& at : wheelAt) {
        // Wheels hang from the root, not the body, so they stay upright while the body leans.
        // Their radius equals their mounting height, 0.36, so they reach exactly down to the
        // root's level.
        GameObject& wheel = Part(engine, root, "Wheel", Mesh::Cylinder(0.36f, 0.28f), at, kTyre);
        // Turns the cylinder's upright axis across the car. The hub, as a child, turns with it and
        // shows 0.01 m beyond the tyre on each side.
        wheel.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        Part(engine, wheel, "Hub", Mesh::Cylinder(0.2f, 0.3f), Vec3(0.0f), kRail);
        model.wheels.push_back(&wheel);
    }
    return model;
}

GameObject& BuildPlayerCar(Engine& engine, Vec3 position, RaceMode mode, const Look& look) {
    GameObject& car = engine.CreateObject("PlayerCar");
    car.SetTag("Player");
    car.SetLayer(kRaceCarLayer);
    car.transform().SetPosition(position);
    auto& body = car.AddComponent<Rigidbody>();
    body.mass = 1200.0f;
    body.drag = 0.02f;
    body.angularDrag = 3.0f;
    // The heading stays down the road (steering slides the car across the lanes),
    // and the lean is the tilt's alone: the body model shows it.
    body.constraints = RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ;
    // At 200 km/h the car covers about 56 m a second and could otherwise skip past a thin collider
    // between two physics steps.
    body.continuousCollision = true;
    // Spans 0.4 to 1.1 m above the root, which keeps the chassis box off the road so that the
    // wheels carry the car.
    Box(car, {1.8f, 0.7f, 4.2f}, {0.0f, 0.75f, 0.0f});
    auto& player = car.AddComponent<RacePlayer>();
    player.mode = mode;
    player.body = body;
    auto& drive = car.AddComponent<RaceCar>();
    drive.chassis = body;
    drive.player = player;
    CarModel model = BuildCarModel(engine, car, Color::Hex(0xE8452CFF), look.lamps);
    drive.bodyModel = *model.body;
    for (GameObject* wheel : model.wheels) drive.wheels.emplace_back(wheel);
    return car;
}

GameObject& BuildTrafficCar(Engine& engine, GameObject& parent, int index, Color paint, bool night) {
    GameObject& car = engine.CreateObject("TrafficCar" + std::to_string(index), &parent.transform());
    car.SetLayer(kTrafficCarLayer);
    auto& body = car.AddComponent<Rigidbody>();
    // TrafficSystem sets the car's position itself, so forces and gravity must not move it.
    body.isKinematic = true;
    body.useGravity = false;
    Box(car, {1.8f, 1.4f, 4.2f}, {0.0f, 0.75f, 0.0f});
    BuildCarModel(engine, car, paint, night);
    return car;
}

// The segment's origin is its near end and the road parts fill local z 0 to 50, so segments placed
// 50 m apart join without a gap. Scenery is drawn at random once, here, and travels with the
// segment when it is moved.
GameObject& BuildRoadSegment(Engine& engine, GameObject& parent, int index, float z, const Look& look) {
    GameObject& segment = engine.CreateObject("Segment" + std::to_string(index), &parent.transform());
    segment.transform().SetPosition({0.0f, 0.0f, z});
    // Centred 0.2 m down and 0.4 m thick, so the driving surface is at y = 0.
    GameObject& asphalt =
        Part(engine, segment, "Asphalt", Mesh::Box({kRoadHalfWidth * 2.0f + 1.6f, 0.4f, kSegmentLength}),
             {0.0f, -0.2f, kSegmentLength * 0.5f}, kAsphalt);
    Box(asphalt, {kRoadHalfWidth * 2.0f + 1.6f, 0.4f, kSegmentLength}, Vec3(0.0f));
    for (int side = -1; side <= 1; side += 2) {
        GameObject& verge =
            Part(engine, segment, "Verge", Mesh::Box({120.0f, 0.2f, kSegmentLength}),
                 {static_cast<float>(side) * (kRoadHalfWidth + 60.8f), -0.15f, kSegmentLength * 0.5f}, look.verge);
        // The look's name decides the texture: any name other than "DESERT" gives grass.
        verge.GetComponent<Renderer>()->material.texture = look.name == "DESERT" ? "sand" : "grass";
    }
    AddMarkings(engine, segment);
    AddBarriers(engine, segment);
    AddScenery(engine, segment, index, look);
    return segment;
}

// The gate has no colliders, so cars drive through it. The banner's 16.9 m width ends flush with
// the pillars' outer faces at 8.2 + 0.25 = 8.45 m.
GameObject& BuildCheckpointGate(Engine& engine) {
    GameObject& gate = engine.CreateObject("Checkpoint");
    const Color glow = Color::Hex(0x3CE0A0FF);
    for (int side = -1; side <= 1; side += 2) {
        Part(engine, gate, "Pillar", Mesh::Box({0.5f, 6.0f, 0.5f}),
             {static_cast<float>(side) * (kRoadHalfWidth + 1.2f), 3.0f, 0.0f}, glow, 1.5f);
    }
    GameObject& banner =
        Part(engine, gate, "Banner", Mesh::Box({kRoadHalfWidth * 2.0f + 2.9f, 1.0f, 0.3f}), {0.0f, 6.0f, 0.0f}, kWhite);
    banner.GetComponent<Renderer>()->material.texture = "checker";
    return gate;
}

void BuildRaceWorld(Engine& engine, const Look& look) {
    engine.physics().IgnoreLayerCollision(kTrafficCarLayer, kBarrierLayer);
    // Traffic cars in one lane run at different speeds, so a faster one may overlap the one ahead
    // without a contact.
    engine.physics().IgnoreLayerCollision(kTrafficCarLayer, kTrafficCarLayer);
    GameObject& sky = engine.CreateObject("Sky");
    auto& environment = sky.AddComponent<Environment>();
    environment.sky.top = look.skyTop;
    environment.sky.horizon = look.skyHorizon;
    environment.sky.ground = look.ground;
    environment.sky.stars = look.stars;
    environment.sky.clouds = look.stars ? 0.0f : 0.3f;
    environment.ambient = look.ambient;
    environment.fog = true;
    environment.fogDensity = 0.0035f;
    GameObject& sun = engine.CreateObject("Sun");
    // The stars flag stands for night here as it does for the clouds: the sun is pitched 30
    // degrees instead of 50.
    sun.transform().SetEulerAngles({look.stars ? 30.0f : 50.0f, 35.0f, 0.0f});
    auto& light = sun.AddComponent<Light>();
    light.intensity = look.sun;
    light.shadows = true;
}

}  // namespace sky::racing
