#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sky {

class GameManager;

// What the guide points at: the object and what the player reads it as ("RING").
struct Objective {
    GameObject* object = nullptr;
    std::string kind;
};

// The next objective of the level being flown, by mode: a running open-world
// mission's next balloon or donut and then its finish; on foot the nearest parked
// aircraft; in a boarded plane with no mission the nearest mission start; otherwise
// the level's current objective (a ring, the runway to land on) or, in a career
// level, its first checkpoint still showing. Nothing when none is live.
Objective FindObjective(const GameManager& gm);

// The camera a marker is placed for.
struct ViewFrame {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
};

// Where the objective's marker goes: a point of the viewport (0..1, origin bottom
// left). On screen it is the target's own point; off screen, or behind the camera,
// it is pushed along the way from the middle of the screen to the edge of `bounds`.
// `degrees` is that way on screen (0 right, 90 up), for the marker's pointer.
struct MarkerPlacement {
    Vec2 point{0.5f};
    bool onScreen = false;
    bool behind = false;
    float degrees = 0.0f;
};
MarkerPlacement PlaceMarker(const ViewFrame& view, Vec3 target, const Rect& bounds);

// The point nearest `wanted` at which a marker drawn over `footprint` (offsets from
// its point) lies inside `screen` and over none of `keepOff`, all in one space (the
// screen's pixels). `wanted` itself when it is clear; the screen's clamp of it when no
// spot is.
Vec2 ClearSpot(Vec2 wanted, const Rect& footprint, const std::vector<Rect>& keepOff, const Rect& screen);

// Shows the way to the next objective in every mode: a 3D arrow just above the
// aircraft (or the pilot) pointing at it (giving way to the marker while the objective
// lies dead ahead), a beam over it that keeps its size on
// screen however far away it is, and a HUD marker with its kind and distance that
// sits over it on screen and on the screen's edge when it is not. Shown from the
// closing of the level's briefing to the level's end.
class ObjectiveGuide : public Component {
    SKY_COMPONENT(ObjectiveGuide)
public:
    static void Reflect(ClassBuilder<ObjectiveGuide>& c);

    Ref<GameObject> arrow;    // points along its forward
    Ref<GameObject> beacon;   // stands on the target, one unit wide and tall
    Ref<GameObject> marker;   // the HUD marker, moved by its anchors
    Ref<GameObject> pointer;  // turned towards an objective off screen
    Ref<Text> kindText;
    Ref<Text> distanceText;
    // What the marker never lies over: every picture and text drawn under these (the
    // top bar, the buttons, the dials, the throttle).
    std::vector<Ref<GameObject>> keepClearOf;

    // What it shows now.
    Ref<GameObject> target;
    std::string targetKind;
    float distance = 0.0f;
    bool onScreen = false;

    // Where the marker stays clear of the screen's edges; the HUD's own controls are
    // kept clear of one by one (keepClearOf).
    static inline const Rect kMarkerBounds{{0.04f, 0.05f}, {0.96f, 0.95f}};

    void Start() override;
    void LateUpdate() override;

private:
    bool Playing(const GameManager& gm);
    static void HideOwnPointer(const GameManager& gm);
    void Hide();
    void PlaceArrow(const Transform& camera, Vec3 follow, Vec3 goal);
    void PlaceBeacon(const Transform& camera, float farClip, Vec3 goal);
    MarkerPlacement PlaceHudMarker(const ViewFrame& view, Vec3 goal);
    // The screen rectangles (pixels) of everything drawn under keepClearOf.
    std::vector<Rect> HudRects(Vec2 screen) const;
    // Moves the placed marker off the HUD's controls; true when it had to move.
    bool StepAside(MarkerPlacement& place, Vec2 screen);
    void GiveWayToTheMarker(const ViewFrame& view, const MarkerPlacement& place);

    bool briefed_ = false;
    bool arrowGivesWay_ = false;
};

}  // namespace sky
