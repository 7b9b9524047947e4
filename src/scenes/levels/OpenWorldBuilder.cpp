/*
 * Builds the open world's missions and the scenery props out of small helpers that add a look, a
 * collider or a map marker. BuildOpenWorldMissions hangs the missions under the mode's container,
 * creates the start rings with their briefings, then the missions themselves, and stores the
 * results in the GameManager, which must already hold that container. Missions and briefings start
 * inactive. Tags and action strings tie these objects to the game scripts, so they cannot be
 * renamed here alone. BuildProp stands apart and makes one piece of scenery.
 */
#include "scenes/levels/OpenWorldBuilder.h"

#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ButtonShortcut.h"
#include "game/flight/AirEffectScript.h"
#include "game/flight/AutoDisable.h"
#include "game/flight/CompleteChalllenge.h"
#include "game/flight/Missin1Start.h"
#include "game/flight/Mission2Start.h"
#include "game/flight/Mission3Start.h"
#include "game/flight/MoveWater.h"
#include "game/flight/RandomRotationScript.h"
#include "game/flight/Waypoint.h"
#include "game/flight/ondestroy.h"
#include "game/level/GameManager.h"
#include "game/level/UIManager.h"
#include "kits/minimap/MiniMapMarker.h"

namespace sky::levels {

namespace {

constexpr Color kRingColor = Color::Hex(0x3DD6F2FF);
constexpr Color kBlueDonut = Color::Hex(0x3D7BF2FF);
constexpr Color kRedDonut = Color::Hex(0xE5333DFF);
constexpr Color kFinishColor = Color::Hex(0xF2D43D99);
constexpr Color kBalloons[] = {Color::Hex(0xF2545BFF), Color::Hex(0xF2C744FF), Color::Hex(0x5FD35FFF),
                               Color::Hex(0xB565F2FF)};
constexpr Color kPanel = Color::Hex(0x1B2433F2);
constexpr Color kDim = Color::Hex(0x05080CA0);
constexpr Color kAccent = Color::Hex(0xF2913DFF);
constexpr Color kCalm = Color::Hex(0x3D7BD6FF);
constexpr Color kGold = Color::Hex(0xF2C744FF);

// clang-format off
struct MissionKind {
    const char* tag;        // what the aircraft's collector knows the objects by
    const char* object;     // their names
    const char* finishTag;  // the finish trigger
};
// Row i goes with mode.missions[i], and the number of rows is the number of missions
// BuildOpenWorldMissions insists on.
constexpr MissionKind kMissions[] = {
    {"OpenWorldobjects",   "Balloon", "Mission1"},
    {"OpenWorldobjectsM2", "Donut",   "Mission2"},
    {"OpenWorldobjectsM3", "Donut",   "Mission3"},
};
// clang-format on

GameObject& Child(Engine& e, GameObject& parent, std::string name, Vec3 position, Vec3 euler = Vec3(0.0f)) {
    GameObject& object = e.CreateObject(std::move(name), &parent.transform());
    // World position, although the object already has a parent: callers place a balloon's basket
    // at the balloon's position minus 10 in y, not at -10.
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    return object;
}

Renderer& Look(GameObject& object, Mesh mesh, Color color) {
    Renderer& r = object.AddComponent<Renderer>();
    r.mesh = std::move(mesh);
    r.material.color = color;
    return r;
}

BoxCollider& Box(GameObject& object, Vec3 size, bool trigger) {
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

MiniMapMarker& Marker(GameObject& object, Color color, float size, const char* sprite, bool pinned) {
    auto& marker = object.AddComponent<MiniMapMarker>();
    marker.color = color;
    marker.size = size;
    marker.sprite = sprite;
    marker.pinned = pinned;
    return marker;
}

// The heading (degrees) from a to b on the ground.
float Heading(Vec3 a, Vec3 b) { return glm::degrees(std::atan2(b.x - a.x, b.z - a.z)); }

// A burst of confetti that goes by itself.
GameObject& Burst(Engine& e, GameObject& parent) {
    GameObject& bom = e.CreateObject("bom", &parent.transform());
    auto& fx = bom.AddComponent<ParticleSystem>();
    fx.kind = "confetti";
    fx.loop = false;
    fx.duration = 1.0f;
    fx.burst = 60;
    bom.AddComponent<AutoDisable>().TimeToDisable = 2.0f;
    bom.SetActive(false);
    return bom;
}

// One balloon (mission 1) or blue donut, facing the way to it.
void BuildCollectable(Engine& e, GameObject& mission, const MissionKind& kind, Vec3 at, float heading, int k) {
    const bool balloon = std::string(kind.object) == "Balloon";
    // A donut's mesh lies flat, so 90 degrees about x stands it upright and the heading turns its
    // hole toward the way flown; a balloon needs only the heading.
    GameObject& object =
        Child(e, mission, kind.object + std::to_string(k), at, {balloon ? 0.0f : 90.0f, heading, 0.0f});
    object.SetTag(kind.tag);
    if (balloon) {
        const Color color = kBalloons[static_cast<std::size_t>(k) % std::size(kBalloons)];
        Look(object, Mesh::Sphere(7.0f), color).material.emissionStrength = 0.2f;
        GameObject& basket = Child(e, object, "Basket", at - Vec3(0.0f, 10.0f, 0.0f));
        Look(basket, Mesh::Box({3.0f, 2.5f, 3.0f}), Color::Hex(0x8A5A2BFF));
        // The sphere is 14 across, so 18 leaves 2 to spare on each side. The height of 22 reaches
        // 11 below the centre, which takes in most of the basket hanging at 10.
        Box(object, {18.0f, 22.0f, 18.0f}, true);
    } else {
        Look(object, Mesh::Torus(8.0f, 2.4f), kBlueDonut).material.emissionStrength = 0.35f;
        // y is the donut's axis, so once it is stood up the 8 is the depth along the flight line
        // and 20 by 20 faces the aircraft.
        Box(object, {20.0f, 8.0f, 20.0f}, true);  // in the donut's own (lying) frame
    }
    object.AddComponent<ondestroy>().bom = Burst(e, object);
    Marker(object, balloon ? kBalloons[0] : kBlueDonut, 14.0f, "dot", false);
}

// A red donut: touching it fails the open-world missions (the aircraft flies on).
void BuildHazard(Engine& e, GameObject& mission, Vec3 at, int k) {
    GameObject& object = Child(e, mission, "RedDonut" + std::to_string(k), at, {90.0f, 0.0f, 0.0f});
    object.SetTag("OpDestroy");
    Look(object, Mesh::Torus(8.0f, 2.4f), kRedDonut).material.emissionStrength = 0.35f;
    // Solid where the collectables are triggers, so touching it is a collision and not an overlap;
    // the OpDestroy tag says what was hit.
    Box(object, {20.0f, 5.0f, 20.0f}, false);
    Marker(object, kRedDonut, 12.0f, "dot", false);
}

GameObject& BuildFinish(Engine& e, GameObject& mission, const char* tag, const PoseDef& pose) {
    GameObject& finish = Child(e, mission, std::string(tag) + "Finish", pose.position, {0.0f, pose.yaw, 0.0f});
    finish.SetTag(tag);
    Renderer& r = Look(finish, Mesh::Cylinder(14.0f, 36.0f), kFinishColor);
    r.material.transparent = true;
    // A square box round a cylinder of radius 14: along the diagonals it reaches about 19.8 from
    // the axis, so its corners stand a little outside the visible column.
    Box(finish, {28.0f, 36.0f, 28.0f}, true);
    Marker(finish, kGold, 26.0f, "circle", true);
    return finish;
}

GameObject& BuildMission(Engine& e, GameObject& root, std::size_t i, const MissionDef& def) {
    const MissionKind& kind = kMissions[i];
    GameObject& mission = Child(e, root, "OpenWorldMission" + std::to_string(i), Vec3(0.0f));
    // Each object is turned by the heading from the one before, starting at the ring. With the
    // ring at (0, 0, 0) and objects at (0, 50, 100) and (100, 50, 100), the headings are 0 and 90
    // degrees; height plays no part.
    Vec3 from = def.ring.position;
    for (std::size_t k = 0; k < def.collect.size(); ++k) {
        BuildCollectable(e, mission, kind, def.collect[k], Heading(from, def.collect[k]), static_cast<int>(k));
        from = def.collect[k];
    }
    for (std::size_t k = 0; k < def.hazards.size(); ++k) BuildHazard(e, mission, def.hazards[k], static_cast<int>(k));
    BuildFinish(e, mission, kind.finishTag, def.finish);
    mission.SetActive(false);
    return mission;
}

Text& Label(Engine& e, GameObject& parent, std::string name, Layout layout, std::string text, int size, Color color) {
    return ui::MakeText(e, parent, std::move(name), layout, std::move(text), size, color);
}

// The briefing of mission n: its story, ACCEPT and DECLINE.
GameObject& BuildBriefing(Engine& e, GameObject& parent, int n, const MissionDef& def, Component& start,
                          const std::string& accept, const std::string& decline) {
    GameObject& panel =
        ui::MakePanel(e, parent, "PanelM" + std::to_string(n), Layout::Centered({0, 0}, {1300, 680}), kPanel);
    Text& title = Label(e, panel, "Title", Layout::At({0.5f, 1.0f}, {0, -80}, {1200, 100}),
                        "MISSION " + std::to_string(n) + ": " + def.title, 60, kGold);
    title.bold = true;
    Label(e, panel, "Briefing", Layout::Centered({0, 40}, {1140, 300}), def.briefing, 42, kWhite);
    Label(e, panel, "Clock", Layout::Centered({0, -130}, {1140, 60}), "Time: 6 minutes", 34, kGold);
    // Both buttons call the ring's script by method name, so the strings must match it. Centres at
    // -230 and 230 with a width of 400 leave a gap of 60 between them.
    ui::MakeButton(e, panel, "Accept", Layout::At({0.5f, 0}, {-230, 100}, {400, 120}), "ACCEPT", {Bind(start, accept)},
                   kAccent);
    ui::MakeButton(e, panel, "Decline", Layout::At({0.5f, 0}, {230, 100}, {400, 120}), "DECLINE",
                   {Bind(start, decline)}, kCalm);
    // ParentPanel is hidden as well, so a briefing appears only when both are active.
    panel.SetActive(false);
    return panel;
}

template <class Start>
Start& BuildStartRing(Engine& e, GameObject& root, int n, const MissionDef& def, GameObject& parentPanel,
                      Ref<GameObject>& briefing) {
    GameObject& ring =
        Child(e, root, "Mission" + std::to_string(n) + "Ring", def.ring.position, {90.0f, def.ring.yaw, 0.0f});
    Look(ring, Mesh::Torus(14.0f, 2.0f), kRingColor).material.emissionStrength = 0.6f;
    // The torus has a radius of 14 and a tube of 2, which leaves an opening of 2 * (14 - 2) = 24.
    Box(ring, {24.0f, 3.0f, 24.0f}, true);  // the hole, in the ring's own (lying) frame
    Marker(ring, kRingColor, 28.0f, "circle", true);
    auto& start = ring.AddComponent<Start>();
    start.ParentPanel = parentPanel;
    const std::string name = std::to_string(n);
    // For n = 2 the names are "Mission2StartMethod" and "CrossBtnM2", the same ones AddShortcuts
    // lists. The panel goes back through `briefing` because its field is named differently in each
    // Start type: PanelM1, PanelM2, PanelM3.
    briefing = BuildBriefing(e, parentPanel, n, def, start, "Mission" + name + "StartMethod", "CrossBtnM" + name);
    return start;
}

void SetTitle(const UIManager& ui, std::size_t i, const std::string& title) {
    // A screen without this objective, its "Title" child or a Text on it is left as it is; the
    // size test comes first because it guards the index.
    if (i >= ui.OPMissionObjectives.size() || !ui.OPMissionObjectives[i]) return;
    if (Transform* t = ui.OPMissionObjectives[i]->transform().Find("Title")) {
        if (auto* text = t->gameObject().GetComponent<Text>()) text->text = title;
    }
}

// Enter and A accept a briefing or close a mission notice; Esc and B decline.
void AddShortcuts(GameManager& gm) {
    auto& accept = gm.gameObject().AddComponent<ButtonShortcut>();
    accept.inputButton = "Submit";
    // Each entry is a type name and a method name, so the spelling "Missin1Start" has to stay as
    // long as the type is called that.
    accept.actions = {"Missin1Start.Mission1StartMethod", "Mission2Start.Mission2StartMethod",
                      "Mission3Start.Mission3StartMethod", "onenableGW.NORMALTIME"};
    auto& decline = gm.gameObject().AddComponent<ButtonShortcut>();
    decline.actions = {"Missin1Start.CrossBtnM1", "Mission2Start.CrossBtnM2", "Mission3Start.CrossBtnM3"};
    decline.reachableOnly = true;
}

}  // namespace

void BuildOpenWorldMissions(Engine& e, GameManager& gm, UIManager& ui, GameObject& canvas, const ModeDef& mode) {
    // Without the container or exactly three missions nothing is built, and the GameManager, the
    // titles and the shortcuts stay untouched.
    if (!gm.LevelMode4 || mode.missions.size() != std::size(kMissions)) return;
    GameObject& root = Child(e, *gm.LevelMode4, "OpenWorldMissions", Vec3(0.0f));
    GameObject& parentPanel = ui::MakePanel(e, canvas, "ParentPanel", Layout::Stretch(), kDim);
    parentPanel.SetActive(false);
    // Overwritten by each BuildStartRing call, so it has to be copied into the ring's panel field
    // before the next call.
    Ref<GameObject> briefing;
    auto& one = BuildStartRing<Missin1Start>(e, root, 1, mode.missions[0], parentPanel, briefing);
    one.PanelM1 = briefing;
    gm.Mission1Ring = one.gameObject();
    auto& two = BuildStartRing<Mission2Start>(e, root, 2, mode.missions[1], parentPanel, briefing);
    two.PanelM2 = briefing;
    gm.Mission2Ring = two.gameObject();
    auto& three = BuildStartRing<Mission3Start>(e, root, 3, mode.missions[2], parentPanel, briefing);
    three.PanelM3 = briefing;
    gm.Mission3Ring = three.gameObject();

    // Emptied first so that index i is mission i + 1 even if the list held entries before.
    gm.OpenWorldMission.clear();
    for (std::size_t i = 0; i < std::size(kMissions); ++i) {
        gm.OpenWorldMission.push_back(BuildMission(e, root, i, mode.missions[i]));
        SetTitle(ui, i, "MISSION " + std::to_string(i + 1) + ": " + mode.missions[i].title);
    }
    // The fourth mission ends the open-world visit over the airfield; nothing in
    // the three missions shows it.
    GameObject& last = Child(e, root, "OpenWorldMission3", Vec3(0.0f));
    BuildFinish(e, last, "Mission4", PoseDef{{0.0f, 60.0f, -300.0f}, 0.0f});
    last.SetActive(false);
    gm.OpenWorldMission.push_back(last);

    // The totals come from the same lists the collectables were built from, so they agree; they
    // are set before the UpdateNumber calls so that those work with the new values.
    gm.objNumber = static_cast<int>(mode.missions[0].collect.size());
    gm.objNumber2 = static_cast<int>(mode.missions[1].collect.size());
    gm.objNumber3 = static_cast<int>(mode.missions[2].collect.size());
    gm.UpdateNumber();
    gm.UpdateNumberM2();
    gm.UpdateNumberM3();

    if (mode.mission2Start) {
        GameObject& start =
            Child(e, root, "Mission2PlayerPos", mode.mission2Start->position, {0.0f, mode.mission2Start->yaw, 0.0f});
        gm.Mission2PlayerPos = start;
    }
    for (std::size_t k = 0; k < mode.rideOut.size(); ++k) {
        const ZoneDef& spot = mode.rideOut[k];
        GameObject& pad = Child(e, root, "RideOutSpot" + std::to_string(k), spot.position);
        pad.SetTag("RideOut");
        // Only x sets the disc, while the trigger uses the full size: 40 by 10 by 30 gives a disc
        // of radius 20 and a box 40 wide and 30 long.
        Look(pad, Mesh::Cylinder(0.5f * spot.size.x, 0.3f), Color::Hex(0xF2D43DFF));
        Box(pad, spot.size, true);
        Marker(pad, Color::Hex(0xF2D43DFF), 14.0f, "circle", false);
    }
    AddShortcuts(gm);
}

// Chooses look and scripts by name. A kind that matches no branch still gives a placed, named
// object, but an empty one.
GameObject& BuildProp(Engine& e, GameObject& parent, const PropDef& prop) {
    GameObject& object = Child(e, parent, prop.kind, prop.position);
    if (prop.kind == "Asteroid" || prop.kind == "Debris") {
        const bool debris = prop.kind == "Debris";
        // Debris uses all three sizes; an asteroid is a sphere as wide as size.x, and y and z have
        // no effect.
        Look(object, debris ? Mesh::Box(prop.size) : Mesh::Sphere(0.5f * prop.size.x),
             debris ? Color::Hex(0x8C8F96FF) : Color::Hex(0x77726CFF));
        auto& spin = object.AddComponent<RandomRotationScript>();
        spin.useRandomValues = true;
        spin.randomDestruction = debris;  // a debris field thins out differently each flight
    } else if (prop.kind == "Water") {
        Look(object, Mesh::Plane(prop.size.x, prop.size.z), Color::Hex(0x1F5F8BFF)).material.texture = "water";
        object.AddComponent<MoveWater>();
    } else if (prop.kind == "Cloud") {
        Renderer& r = Look(object, Mesh::Box(prop.size), Color::Hex(0xFFFFFF99));
        r.material.transparent = true;
        r.material.texture = "clouds";
        object.AddComponent<AirEffectScript>().speed = 0.01f;
    } else if (prop.kind == "Waypoint") {
        Look(object, Mesh::Sphere(0.5f * prop.size.x), kGold);
        object.AddComponent<Waypoint>();
    } else if (prop.kind == "Airship") {
        // The golden airship: seeing it completes a challenge.
        object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        Look(object, Mesh::Capsule(0.5f * prop.size.y, prop.size.x), Color::Hex(0xE8B04AFF)).material.emissionStrength =
            0.3f;
        // Placed in world space, just under the hull: with size.y = 20 the hull reaches 10 down,
        // and a gondola 4 high centred 12 down has its top at that same 10.
        GameObject& gondola = Child(e, object, "Gondola", prop.position - Vec3(0.0f, 0.6f * prop.size.y, 0.0f));
        Look(gondola, Mesh::Box({prop.size.x * 0.2f, prop.size.y * 0.2f, prop.size.y * 0.3f}), Color::Hex(0x6B4A2BFF));
        object.AddComponent<CompleteChalllenge>();
    } else if (prop.kind == "Hangar") {
        Look(object, Mesh::Box(prop.size), Color::Hex(0x8C96A3FF)).material.texture = "windows";
    } else if (prop.kind == "Smoke") {
        // No mesh: the particles are the whole look. AutoDisable keeps its default time here,
        // while Burst sets its own.
        object.AddComponent<ParticleSystem>().kind = "smoke";
        object.AddComponent<AutoDisable>();
    }
    return object;
}

}  // namespace sky::levels
