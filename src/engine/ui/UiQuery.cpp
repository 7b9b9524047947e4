/*
 * Turns the live canvases into one flat list ordered back to front, then answers pointer and reach
 * questions from that list. Raycast walks it from the end, so its first match is the top-most
 * target, and the press, click and hidden-control checks compare the control it returns with the
 * one in question. A position in the list also serves as a depth, which lets FirstInReach name a
 * single index below which everything lies behind a screen or a dialog.
 */
#include "engine/ui/UiQuery.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DialogBackdrop.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenWidget.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFrame.h"

namespace sky::ui {
namespace {

void CollectTree(std::vector<UiNode>& out, GameObject& object, const UiFrame& frame, UiNode state) {
    for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        // A group that is not live leaves the inherited values as they were.
        if (!g->IsLive()) continue;
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    state.object = &object;
    state.rect = frame.Mapped();
    out.push_back(state);
    for (Transform* child : object.transform().children()) {
        GameObject& c = child->gameObject();
        // Skipping a child here drops its whole subtree, so nothing under an inactive object can
        // be hit.
        if (c.activeInHierarchy() && !c.IsDestroying()) CollectTree(out, c, frame.Child(c), state);
    }
}

struct Tree {
    std::vector<UiNode> nodes;
    int sortOrder;
};

Tree CollectCanvas(const Canvas& canvas, std::optional<Vec2> screenSize, float uiScale) {
    // The player's interface size applies on screen only; canvas units stay as built.
    const float ppu =
        screenSize ? canvas.ScaleFactor(*screenSize) * (canvas.followsInterfaceSize ? uiScale : 1.0f) : 1.0f;
    // Dividing by the same ppu that scales the tree keeps the root as large as the screen: 1920
    // pixels at 2.5 pixels per unit make a root 768 units wide.
    const Vec2 size = screenSize ? *screenSize / ppu : canvas.referenceResolution;
    Tree tree{{}, canvas.sortOrder};
    UiNode root;
    root.canvas = &canvas;
    root.pixelsPerUnit = ppu;
    CollectTree(tree.nodes, canvas.gameObject(), UiFrame::Root(size, ppu), root);
    return tree;
}

bool IsRaycastTarget(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->IsLive()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Selectable*>(c.get())) return true;
    }
    return false;
}

// The dimmed backdrop a live dialog among its siblings shows.
bool IsDialogBackdrop(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    if (!parent) return false;
    for (const Transform* sibling : parent->children()) {
        const auto* dialog = sibling->gameObject().GetComponent<DialogBackdrop>();
        // The dialog must be live: once it is disabled, its backdrop object no longer counts as
        // one.
        if (dialog && dialog->IsLive() && dialog->backdrop.Get() == &object) return true;
    }
    return false;
}

// Climbs from the hit object to the first live control, so a click on a label reaches its button.
// Whether that control is interactable is left to the callers. The canvas's own object is still
// searched before the climb stops.
Selectable* ControlOf(GameObject& hit, const Canvas* canvas) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        for (Selectable* s : t->gameObject().GetComponents<Selectable>()) {
            if (s->IsLive()) return s;
        }
        if (canvas && &t->gameObject() == &canvas->gameObject()) break;
    }
    return nullptr;
}

}  // namespace

std::vector<UiNode> CollectUi(const Engine& engine, std::optional<Vec2> screenSize) {
    // The engine's list of live root canvases: no walk of the whole scene.
    std::vector<Tree> trees;
    const float uiScale =
        std::clamp(engine.graphics().uiScale, GraphicsSettings::kMinUiScale, GraphicsSettings::kMaxUiScale);
    for (const Canvas* canvas : engine.rendering().RootCanvases()) {
        if (!canvas->gameObject().IsDestroying()) trees.push_back(CollectCanvas(*canvas, screenSize, uiScale));
    }
    // The sort has to be stable: canvases with equal sort orders keep the order in which the
    // engine lists them.
    std::stable_sort(trees.begin(), trees.end(),
                     [](const Tree& a, const Tree& b) { return a.sortOrder < b.sortOrder; });
    std::vector<UiNode> nodes;
    for (Tree& tree : trees) nodes.insert(nodes.end(), tree.nodes.begin(), tree.nodes.end());
    return nodes;
}

UiHit Raycast(const std::vector<UiNode>& nodes, Vec2 point) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // The component scan comes last because it is the costliest test. Alpha plays no part, so
        // a fully faded graphic still takes the point unless its group lets raycasts through.
        if (!it->blocksRaycasts || !it->rect.Contains(point) || !IsRaycastTarget(*it->object)) continue;
        return UiHit{it->object, ControlOf(*it->object, it->canvas)};
    }
    return {};
}

UiHit Raycast(const Engine& engine, Vec2 point, std::optional<Vec2> screenSize) {
    return Raycast(CollectUi(engine, screenSize), point);
}

const UiNode* FindNode(const std::vector<UiNode>& nodes, const GameObject& object) {
    for (const UiNode& n : nodes) {
        if (n.object == &object) return &n;
    }
    return nullptr;
}

ReachCheck CheckReach(const std::vector<UiNode>& nodes, const UiNode& own, const Selectable& control) {
    // Tested before the raycast, so a control that is both disabled and covered is reported as
    // NotInteractable.
    if (!control.IsInteractable() || !own.interactable) return {Reach::NotInteractable, nullptr};
    const UiHit hit = Raycast(nodes, own.rect.center());
    if (hit.control != &control) return {Reach::Covered, hit.object};
    return {};
}

std::size_t FirstInReach(const std::vector<UiNode>& nodes, Vec2 screenSize) {
    auto isFloor = [&](const UiNode& n) {
        if (!n.blocksRaycasts || !IsRaycastTarget(*n.object)) return false;
        // One pixel of slack absorbs rounding: on a 1920 by 1080 screen a panel from (1, 1) to
        // (1919, 1079) still counts as covering it.
        if (n.rect.min.x <= 1.0f && n.rect.min.y <= 1.0f && n.rect.max.x >= screenSize.x - 1.0f &&
            n.rect.max.y >= screenSize.y - 1.0f) {
            return true;
        }
        return IsDialogBackdrop(*n.object);
    };
    const auto floor = std::find_if(nodes.rbegin(), nodes.rend(), isFloor);
    // The base of a reverse iterator points one past its element, hence the minus one: a match at
    // index 3 has its base at 4. A result of 0 can mean no floor or a floor at index 0; either way
    // nothing lies beneath it.
    return floor == nodes.rend() ? 0 : static_cast<std::size_t>(std::distance(nodes.begin(), floor.base()) - 1);
}

bool BeneathFloor(const std::vector<UiNode>& nodes, std::size_t floor, const GameObject& object) {
    // The second bound keeps the loop inside the list when the floor exceeds its size. An object
    // without a node is not beneath the floor.
    for (std::size_t i = 0; i < floor && i < nodes.size(); ++i) {
        if (nodes[i].object == &object) return true;
    }
    return false;
}

std::vector<ScreenDisc> ScreenDiscs(const Engine& engine) {
    std::vector<ScreenDisc> discs;
    for (const ScreenWidget* widget : engine.rendering().All<ScreenWidget>(DrawnAs::Widget)) {
        UiList drawn;
        widget->Describe(drawn);
        for (const UiElement& e : drawn) {
            if (e.radius > 0.0f) discs.push_back({&widget->gameObject(), e.center, e.radius});
        }
    }
    return discs;
}

std::vector<HiddenControl> FindHiddenControls(const std::vector<UiNode>& nodes, Vec2 screenSize,
                                              const std::vector<ScreenDisc>& above) {
    const Rect screen{Vec2(0.0f, 0.0f), screenSize};
    const std::size_t floor = FirstInReach(nodes, screenSize);
    const auto first = nodes.begin() + static_cast<std::ptrdiff_t>(floor);
    // A touch control that lies beneath the floor is not drawn and hides nothing.
    std::vector<ScreenDisc> discs;
    for (const ScreenDisc& d : above) {
        // Discs without an object cannot be placed in the list, so they are kept.
        if (!d.object || !BeneathFloor(nodes, floor, *d.object)) discs.push_back(d);
    }
    std::vector<HiddenControl> hidden;
    for (auto it = first; it != nodes.end(); ++it) {
        const UiNode& node = *it;
        const auto* control = node.object->GetComponent<Selectable>();
        if (!control || !control->IsLive() || !control->IsInteractable()) continue;
        if (!node.interactable || !node.blocksRaycasts || node.alpha <= 0.0f) continue;
        const Vec2 centre = node.rect.center();
        // Checked first, because neither a disc nor a raycast says anything useful about a centre
        // the player cannot see.
        if (!screen.Contains(centre)) {
            hidden.push_back({node.object, nullptr});
            continue;
        }
        const auto disc = std::find_if(discs.begin(), discs.end(),
                                       [&](const ScreenDisc& d) { return glm::length(centre - d.center) <= d.radius; });
        if (disc != discs.end()) {
            hidden.push_back({node.object, disc->object});
            continue;
        }
        const UiHit hit = Raycast(nodes, centre);
        if (hit.control == control) continue;
        // A target nested inside the control, even one with a control of its own, does not count
        // as a cover here, whereas CheckReach would report Covered.
        if (hit.object && hit.object->transform().IsChildOf(node.object->transform())) continue;
        hidden.push_back({node.object, hit.object});
    }
    return hidden;
}

Button* ButtonAt(const Engine& engine, Vec2 point, std::optional<Vec2> screenSize) {
    // The cast gives null for no control and for other kinds, so a toggle on top is not looked
    // through to a button beneath.
    auto* button = dynamic_cast<Button*>(Raycast(engine, point, screenSize).control);
    return button && button->IsInteractable() ? button : nullptr;
}

bool ClickAt(const Engine& engine, Vec2 point, std::optional<Vec2> screenSize) {
    Selectable* control = Raycast(engine, point, screenSize).control;
    // Interactability is not tested here; the result is whatever Click returns. Controls other
    // than buttons and toggles, such as sliders, give false.
    if (auto* button = dynamic_cast<Button*>(control)) return button->Click();
    if (auto* toggle = dynamic_cast<Toggle*>(control)) return toggle->Click();
    return false;
}

}  // namespace sky::ui
