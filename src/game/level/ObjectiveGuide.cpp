#include "game/level/ObjectiveGuide.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFrame.h"
#include "game/core/GameModes.h"
#include "game/flight/ArrowDirection.h"
#include "game/flight/Parking.h"
#include "game/level/GameManager.h"
#include "game/level/HudReadout.h"
#include "game/level/UIManager.h"

namespace sky {
namespace {

struct KindOfTag {
    std::string_view tag;
    std::string_view kind;
};

// What the player reads each collectable as, by its scene tag.
// clang-format off
constexpr KindOfTag kKinds[] = {
    {"Rings",               "RING"},
    {"Checkpoint",          "CHECKPOINT"},
    {"FinishPoint",         "FINISH"},
    {"OpenWorldCheckPoint", "CHECKPOINT"},
    {"OpenWorldobjects",    "BALLOON"},
    {"OpenWorldobjectsM2",  "DONUT"},
    {"OpenWorldobjectsM3",  "DONUT"},
    {"Mission1",            "FINISH"},
    {"Mission2",            "FINISH"},
    {"Mission3",            "FINISH"},
    {"Mission4",            "FINISH"},
};
// clang-format on

std::string_view KindOf(const GameObject& object) {
    for (const KindOfTag& k : kKinds) {
        if (object.CompareTag(k.tag)) return k.kind;
    }
    return {};
}

bool Live(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// A balloon or donut still to collect: it switches its trigger off once collected.
bool Collectable(const GameObject& object) {
    if (!object.activeInHierarchy() || object.tag().rfind("OpenWorldobjects", 0) != 0) return false;
    const Collider* collider = object.GetComponent<Collider>();
    return collider && collider->enabled();
}

// A running mission leads: its objects stand in the order they are met, then its finish.
Objective MissionObjective(const GameManager& gm) {
    for (std::size_t i = 0; i < gm.OpenWorldMission.size(); ++i) {
        if (!Live(gm.OpenWorldMission[i])) continue;
        const std::string finishTag = "Mission" + std::to_string(i + 1);
        GameObject* finish = nullptr;
        for (Transform* child : gm.OpenWorldMission[i]->transform().children()) {
            GameObject& object = child->gameObject();
            if (Collectable(object)) return {&object, std::string(KindOf(object))};
            if (object.activeInHierarchy() && object.CompareTag(finishTag)) finish = &object;
        }
        if (finish) return {finish, "FINISH"};
    }
    return {};
}

GameObject* Nearest(const std::vector<Ref<GameObject>>& list, Vec3 from) {
    GameObject* best = nullptr;
    float bestDistance = INFINITY;
    for (const Ref<GameObject>& object : list) {
        if (!Live(object)) continue;
        const float d = glm::distance(object->transform().position(), from);
        if (d < bestDistance) best = object.Get(), bestDistance = d;
    }
    return best;
}

Objective OpenWorldObjective(const GameManager& gm) {
    if (Objective mission = MissionObjective(gm); mission.object) return mission;
    const Vec3 from = gm.activePlayer ? gm.activePlayer->transform().position() : Vec3(0.0f);
    if (gm.activePlayer && gm.activePlayer == gm.PlayerPilotObject) {
        // Only a plane the pilot can board is worth walking to.
        const auto boardable = std::min<std::size_t>(gm.StoppedPlanesObj.size(), GameManager::kBoardableSlots);
        const std::vector<Ref<GameObject>> planes(gm.StoppedPlanesObj.begin(),
                                                  gm.StoppedPlanesObj.begin() + static_cast<std::ptrdiff_t>(boardable));
        if (GameObject* plane = Nearest(planes, from)) return {plane, "AIRCRAFT"};
        return {};
    }
    if (Live(gm.ActiveObj)) return {};  // the level's own ring comes first, as in the other modes
    if (GameObject* start = Nearest({gm.Mission1Ring, gm.Mission2Ring, gm.Mission3Ring}, from))
        return {start, "MISSION"};
    return {};
}

bool IsLandingSpot(const GameManager& gm, const GameObject& object) {
    if (!gm.currentLevelObject) return false;
    for (const Parking* parking : gm.currentLevelObject->GetComponents<Parking>()) {
        if (parking->parkedPosition.Get() == &object) return true;
    }
    return false;
}

Objective Named(const GameManager& gm, GameObject& object) {
    if (IsLandingSpot(gm, object)) return {&object, "RUNWAY"};
    const std::string_view kind = KindOf(object);
    return {&object, std::string(kind.empty() ? "TARGET" : kind)};
}

// Vector from the middle of the screen to the edge of bounds, along d (not zero).
Vec2 ToEdge(Vec2 d, const Rect& bounds) {
    float t = INFINITY;
    if (d.x > 0.0f) t = std::min(t, (bounds.max.x - 0.5f) / d.x);
    if (d.x < 0.0f) t = std::min(t, (bounds.min.x - 0.5f) / d.x);
    if (d.y > 0.0f) t = std::min(t, (bounds.max.y - 0.5f) / d.y);
    if (d.y < 0.0f) t = std::min(t, (bounds.min.y - 0.5f) / d.y);
    return Vec2(0.5f) + d * t;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect Moved(const Rect& r, Vec2 by) { return {r.min + by, r.max + by}; }

// Something a player sees drawn: a picture, or a text with words in it.
bool Drawn(const GameObject& object) {
    for (const Graphic* g : object.GetComponents<Graphic>()) {
        if (!g->IsLive() || g->alpha() <= 0.0f) continue;
        if (const auto* text = dynamic_cast<const Text*>(g); text && text->text.empty()) continue;
        return true;
    }
    return false;
}

void CollectDrawn(const GameObject& object, const ui::UiFrame& frame, const GameObject* skip, std::vector<Rect>& out) {
    if (&object == skip) return;
    if (Drawn(object)) out.push_back(frame.Mapped());
    for (Transform* child : object.transform().children()) {
        const GameObject& c = child->gameObject();
        if (c.activeInHierarchy()) CollectDrawn(c, frame.Child(c), skip, out);
    }
}

// The frame of an object in screen pixels, from its root canvas down.
std::optional<ui::UiFrame> ScreenFrame(const GameObject& object, Vec2 screen, float uiScale) {
    const Canvas* canvas = ui::RootCanvas(object);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t && &t->gameObject() != &canvas->gameObject(); t = t->parent())
        chain.push_back(&t->gameObject());
    const float ppu = canvas->ScaleFactor(screen) * (canvas->followsInterfaceSize ? uiScale : 1.0f);
    ui::UiFrame frame = ui::UiFrame::Root(screen / ppu, ppu);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = frame.Child(**it);
    return frame;
}

}  // namespace

Vec2 ClearSpot(Vec2 wanted, const Rect& footprint, const std::vector<Rect>& keepOff, const Rect& screen) {
    const auto onScreen = [&](Vec2 p) {
        p.x = std::max(std::min(p.x, screen.max.x - footprint.max.x), screen.min.x - footprint.min.x);
        p.y = std::max(std::min(p.y, screen.max.y - footprint.max.y), screen.min.y - footprint.min.y);
        return p;
    };
    // Out of each rectangle it lies over, by each of its four sides; a step may land on
    // another, so a few rounds.
    std::vector<Vec2> frontier{onScreen(wanted)};
    std::optional<Vec2> best;
    for (int round = 0; round < 4 && !frontier.empty(); ++round) {
        std::vector<Vec2> next;
        for (const Vec2 p : frontier) {
            const Rect at = Moved(footprint, p);
            bool clear = true;
            for (const Rect& o : keepOff) {
                if (!Overlaps(at, o)) continue;
                clear = false;
                if (next.size() > 96) continue;
                next.push_back(onScreen({o.min.x - footprint.max.x - 1.0f, p.y}));
                next.push_back(onScreen({o.max.x - footprint.min.x + 1.0f, p.y}));
                next.push_back(onScreen({p.x, o.min.y - footprint.max.y - 1.0f}));
                next.push_back(onScreen({p.x, o.max.y - footprint.min.y + 1.0f}));
            }
            if (clear && (!best || glm::distance(p, wanted) < glm::distance(*best, wanted))) best = p;
        }
        frontier = std::move(next);
    }
    return best ? *best : onScreen(wanted);
}

Objective FindObjective(const GameManager& gm) {
    if (gm.modeNumber == modes::kOpenWorld) {
        if (Objective o = OpenWorldObjective(gm); o.object) return o;
    }
    if (Live(gm.ActiveObj)) return Named(gm, *gm.ActiveObj);
    // A career level hands out no objectives: its checkpoints reveal one another.
    if (!Live(gm.currentLevelObject)) return {};
    for (Transform* child : gm.currentLevelObject->transform().children()) {
        GameObject& object = child->gameObject();
        if (object.activeInHierarchy() && !KindOf(object).empty()) return Named(gm, object);
    }
    return {};
}

MarkerPlacement PlaceMarker(const ViewFrame& view, Vec3 target, const Rect& bounds) {
    MarkerPlacement out;
    const Vec3 local = glm::inverse(view.rotation) * (target - view.position);
    const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
    out.behind = local.z <= 1e-3f;
    // In front: its point on the screen (-1..1 each way). Behind: only the side it lies
    // on, as a projection through the camera would mirror it.
    Vec2 ndc = out.behind ? Vec2(local.x / view.aspect, local.y)
                          : Vec2(local.x / (local.z * tanHalf * view.aspect), local.y / (local.z * tanHalf));
    const Vec2 point = Vec2(0.5f) + ndc * 0.5f;
    out.onScreen = !out.behind && bounds.Contains(point);
    if (out.onScreen) {
        out.point = point;
    } else {
        if (glm::length(ndc) < 1e-5f) ndc = Vec2(0.0f, -1.0f);  // straight behind: below
        out.point = ToEdge(ndc * 0.5f, bounds);
    }
    const Vec2 way = (out.point - Vec2(0.5f)) * Vec2(view.aspect, 1.0f);
    out.degrees = glm::degrees(std::atan2(way.y, way.x));
    return out;
}

void ObjectiveGuide::Reflect(ClassBuilder<ObjectiveGuide>& c) {
    c.Field("arrow", &ObjectiveGuide::arrow);
    c.Field("beacon", &ObjectiveGuide::beacon);
    c.Field("marker", &ObjectiveGuide::marker);
    c.Field("pointer", &ObjectiveGuide::pointer);
    c.Field("kindText", &ObjectiveGuide::kindText);
    c.Field("distanceText", &ObjectiveGuide::distanceText);
    c.Field("target", &ObjectiveGuide::target);
    c.Field("targetKind", &ObjectiveGuide::targetKind);
    c.Field("distance", &ObjectiveGuide::distance);
    c.Field("onScreen", &ObjectiveGuide::onScreen);
}

void ObjectiveGuide::Start() { Hide(); }

// The aircraft's own pointer is a small cone that reads as a dot from the chase
// camera; this guide's arrow stands in for its look (it keeps turning).
void ObjectiveGuide::HideOwnPointer(const GameManager& gm) {
    Transform* first = gm.activePlayer ? gm.activePlayer->transform().GetChild(0) : nullptr;
    if (!first || !first->gameObject().GetComponent<ArrowDirection>()) return;
    for (Renderer* look : first->gameObject().GetComponentsInChildren<Renderer>(true)) {
        if (look->enabled()) look->SetEnabled(false);
    }
}

bool ObjectiveGuide::Playing(const GameManager& gm) {
    const UIManager* ui = gm.uiManRef.Get();
    if (!ui || !gm.callGameOverOnce) return false;
    // From the briefing's closing on; the open world hides the play screen itself.
    if (Live(ui->instructionDialogue)) briefed_ = true;
    return briefed_ && !Live(ui->instructionDialogue);
}

void ObjectiveGuide::Hide() {
    for (const Ref<GameObject>& part : {arrow, beacon, marker}) {
        if (part) part->SetActive(false);
    }
    target = nullptr;
    targetKind.clear();
    onScreen = false;
}

void ObjectiveGuide::LateUpdate() {
    const GameManager* gm = GameManager::instance.Get();
    const std::vector<Camera*> cameras = engine().rendering().Cameras();
    if (gm) HideOwnPointer(*gm);
    const Objective objective = gm && Playing(*gm) ? FindObjective(*gm) : Objective{};
    if (!objective.object || cameras.empty()) return Hide();
    const Camera& camera = *cameras.back();
    const Transform& view = camera.transform();
    const Vec3 goal = objective.object->transform().position();
    const Vec3 follow = gm->activePlayer ? gm->activePlayer->transform().position() : view.position();
    target = objective.object;
    targetKind = objective.kind;
    distance = glm::distance(follow, goal);
    PlaceArrow(view, follow, goal);
    PlaceBeacon(view, EffectiveFarClip(camera.farClip, engine().graphics()), goal);
    const Vec2 screen = engine().rendering().screenSize();
    const ViewFrame frame{view.position(), view.rotation(), camera.fieldOfView,
                          screen.y > 0.0f ? screen.x / screen.y : 1.0f};
    const MarkerPlacement place = PlaceHudMarker(frame, goal);
    GiveWayToTheMarker(frame, place);
}

// With the objective dead ahead the arrow would lie over its marker: the marker shows
// the way then. A margin between hiding and showing keeps it from flickering.
void ObjectiveGuide::GiveWayToTheMarker(const ViewFrame& view, const MarkerPlacement& place) {
    if (!arrow) return;
    const Rect whole{Vec2(0.0f), Vec2(1.0f)};
    const MarkerPlacement at = PlaceMarker(view, arrow->transform().position(), whole);
    const float apart = glm::length((place.point - at.point) * Vec2(view.aspect, 1.0f));
    if (!place.onScreen || apart > 0.16f) arrowGivesWay_ = false;
    if (place.onScreen && apart < 0.11f) arrowGivesWay_ = true;
    arrow->SetActive(!arrowGivesWay_);
}

// Just above what the camera follows (clear of the pilot's head), at its depth, sized
// to the same part of the screen whatever the aircraft's camera distance.
void ObjectiveGuide::PlaceArrow(const Transform& camera, Vec3 follow, Vec3 goal) {
    if (!arrow) return;
    arrow->SetActive(true);
    const float depth = std::max(glm::distance(camera.position(), follow), 4.0f);
    const Vec3 at = camera.position() + camera.forward() * (depth * 1.05f) + camera.up() * (depth * 0.12f + 1.0f);
    Transform& t = arrow->transform();
    t.SetPosition(at);
    t.SetLocalScale(Vec3(depth * 0.036f));
    if (glm::distance(goal, at) < 1e-3f) return;
    // Pointed straight at an objective ahead it would show the camera only its tip:
    // ahead tilts it up the screen (behind, down), so its shape always reads.
    const Vec3 way = glm::normalize(goal - at);
    const float ahead = glm::dot(way, camera.forward());
    const Vec3 across = way - camera.forward() * ahead;
    const Vec3 shown = across + camera.up() * (0.8f * ahead) + camera.forward() * (0.5f * ahead);
    if (glm::length(shown) > 1e-4f) t.SetRotation(LookRotation(glm::normalize(shown), camera.forward() * -1.0f));
}

// A beam rising from the objective, as wide on screen near or far; past the camera's
// far clip it stands in along the line of sight, where it looks the same.
void ObjectiveGuide::PlaceBeacon(const Transform& camera, float farClip, Vec3 goal) {
    if (!beacon) return;
    const Vec3 ray = goal - camera.position();
    const float away = glm::length(ray);
    const bool near = away < 60.0f;  // the objective itself is plain to see
    beacon->SetActive(!near);
    if (near) return;
    const float shown = std::min(away, farClip * 0.85f);
    beacon->transform().SetPosition(camera.position() + ray * (shown / away));
    beacon->transform().SetLocalScale({shown * 0.006f, shown * 0.22f, shown * 0.006f});
}

std::vector<Rect> ObjectiveGuide::HudRects(Vec2 screen) const {
    std::vector<Rect> out;
    const float uiScale = engine().graphics().uiScale;
    for (const Ref<GameObject>& root : keepClearOf) {
        if (!Live(root)) continue;
        if (auto frame = ScreenFrame(*root, screen, uiScale)) CollectDrawn(*root, *frame, marker.Get(), out);
    }
    return out;
}

bool ObjectiveGuide::StepAside(MarkerPlacement& place, Vec2 screen) {
    auto* rect = marker->GetComponent<RectTransform>();
    const std::optional<ui::UiFrame> frame = ScreenFrame(*marker, screen, engine().graphics().uiScale);
    if (!rect || !frame || keepClearOf.empty()) return false;
    const Vec2 wanted = place.point * screen;
    const Rect drawn = frame->Mapped();
    const Rect footprint{drawn.min - wanted, drawn.max - wanted};
    const Vec2 spot = ClearSpot(wanted, footprint, HudRects(screen), Rect{Vec2(0.0f), screen});
    if (glm::distance(spot, wanted) < 0.5f) return false;
    place.point = spot / screen;
    // The pointer shows where the objective really is, under the control it hides behind.
    const Vec2 way = wanted - spot;
    if (place.onScreen) place.degrees = glm::degrees(std::atan2(way.y, way.x));
    return true;
}

MarkerPlacement ObjectiveGuide::PlaceHudMarker(const ViewFrame& view, Vec3 goal) {
    MarkerPlacement place = PlaceMarker(view, goal, kMarkerBounds);
    onScreen = place.onScreen;
    if (!marker) return place;
    marker->SetActive(true);
    auto* rect = marker->GetComponent<RectTransform>();
    const auto anchor = [&](Vec2 at) {
        if (!rect) return;
        rect->anchorMin = at;
        rect->anchorMax = at;
        rect->anchoredPosition = Vec2(0.0f);
    };
    anchor(place.point);
    const Vec2 screen = engine().rendering().screenSize();
    const bool aside = screen.x > 0.0f && screen.y > 0.0f && StepAside(place, screen);
    if (aside) anchor(place.point);
    if (pointer) {
        pointer->SetActive(!place.onScreen || aside);
        // The pointer's triangle points down (-90 degrees) before it is turned.
        pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, place.degrees + 90.0f});
    }
    if (kindText) kindText->text = targetKind;
    if (distanceText) distanceText->text = FormatReadout("distance", distance).value;
    return place;
}

}  // namespace sky
