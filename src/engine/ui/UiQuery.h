#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/RectTransform.h"

namespace sky {

class Canvas;
class Engine;
class GameObject;
class Selectable;
class Button;

namespace ui {

// One active object of a UI tree as it stands now. The pointers are for the caller's
// immediate use (drawing this frame, one hit test); never keep them.
struct UiNode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas of its tree
    Rect rect;                       // screen pixels, origin bottom left (canvas units without a screen size)
    float pixelsPerUnit = 1.0f;      // for font sizes and borders
    float alpha = 1.0f;              // the CanvasGroups on and above it, multiplied
    bool interactable = true;        // no CanvasGroup on or above it forbids interaction
    bool blocksRaycasts = true;      // no CanvasGroup on or above it lets the pointer through
};

// Every active object of every live canvas, back to front: canvases by sort order
// (hierarchy order between equal ones), each tree depth-first, so later siblings lie
// over earlier ones. Without a screen size every canvas is its reference resolution.
std::vector<UiNode> CollectUi(const Engine& engine, std::optional<Vec2> screenSize = std::nullopt);

struct UiHit {
    GameObject* object = nullptr;   // the top-most raycast target under the point
    Selectable* control = nullptr;  // the live control it belongs to: itself or its nearest ancestor
};

// The top-most raycast target (a live graphic with its raycast flag, or a live
// control) whose rectangle holds the point, and the control that takes its clicks.
// A target without a control still hides everything beneath it.
UiHit Raycast(const std::vector<UiNode>& nodes, Vec2 point);
UiHit Raycast(const Engine& engine, Vec2 point, std::optional<Vec2> screenSize = std::nullopt);

// The node of an object in the list, or null when it is not drawn.
const UiNode* FindNode(const std::vector<UiNode>& nodes, const GameObject& object);

// Whether a person could press a control they see, as a tap or the keyboard's focus
// would: it is interactable (its CanvasGroups too) and the top-most target at the
// centre of its node is the control itself, not something lying over it.
enum class Reach { Pressable, NotInteractable, Covered };
struct ReachCheck {
    Reach reach = Reach::Pressable;
    GameObject* cover = nullptr;  // what lies over it when covered (null: nothing takes the point)
};
ReachCheck CheckReach(const std::vector<UiNode>& nodes, const UiNode& own, const Selectable& control);

// Where what a person can reach begins: the index of the top-most layer that takes
// the whole screen (another screen) or of the top-most live dialog's dimmed backdrop,
// 0 when there is none. What is drawn before it lies behind a screen or a dialog.
std::size_t FirstInReach(const std::vector<UiNode>& nodes, Vec2 screenSize);
// Whether the object's node comes before `floor` (it lies behind a screen or a dialog).
bool BeneathFloor(const std::vector<UiNode>& nodes, std::size_t floor, const GameObject& object);

// A control a person sees as live but cannot press: interactable and drawn, yet the
// top-most target at its centre belongs to something else (a panel, a dialog's
// backdrop, another control), or its centre lies off the screen. What lies inside
// the control (its label, its icon) does not hide it; a control switched off, made
// non-interactable or faded out by its CanvasGroup is deliberate and not listed.
struct HiddenControl {
    GameObject* control = nullptr;
    GameObject* cover = nullptr;  // null: off the screen
};
// A round control drawn straight on the screen over every canvas (the touch kit's
// stick and buttons), in screen pixels: it hides any control whose centre it holds,
// unless its own object lies behind a screen or a dialog (then it is not drawn).
struct ScreenDisc {
    GameObject* object = nullptr;
    Vec2 center{0.0f};
    float radius = 0.0f;
};
std::vector<HiddenControl> FindHiddenControls(const std::vector<UiNode>& nodes, Vec2 screenSize,
                                              const std::vector<ScreenDisc>& above = {});
// The discs the live screen widgets draw now, at the screen size they were last told.
std::vector<ScreenDisc> ScreenDiscs(const Engine& engine);

// The button a click at the point presses: the control of the top-most target,
// when it is a live, interactable button. Null otherwise.
Button* ButtonAt(const Engine& engine, Vec2 point, std::optional<Vec2> screenSize = std::nullopt);
// Clicks the button or toggle at the point; true when one took the click.
bool ClickAt(const Engine& engine, Vec2 point, std::optional<Vec2> screenSize = std::nullopt);

}  // namespace ui
}  // namespace sky
