/*
 * Works out where UI elements lie and whether they may be used. ComputeRect finds the outermost
 * canvas, then passes a UiFrame down the chain of objects; each Child step places a rectangle
 * inside its parent's and folds in the element's scale, and Mapped gives the final rectangle.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFrame.h"

namespace sky {

void RectTransform::Apply(const Layout& layout) {
    anchorMin = layout.anchorMin;
    anchorMax = layout.anchorMax;
    pivot = layout.pivot;
    anchoredPosition = layout.position;
    sizeDelta = layout.size;
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 span = parent.size();
    const Vec2 aMin = parent.min + anchorMin * span;
    const Vec2 aMax = parent.min + anchorMax * span;
    // With anchors at 0 and 1 the size is a difference from the parent's: -20 in a 1920 wide
    // parent gives 1900.
    const Vec2 size = (aMax - aMin) + sizeDelta;
    const Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
    // Centred anchors and pivot in a 1920 wide parent, position 100 and size 200, put the pivot at
    // 1060 and the edges at 960 and 1160.
    const Vec2 min = pivotAt - pivot * size;
    return Rect{min, min + size};
}

namespace ui {

UiFrame UiFrame::Root(Vec2 size, float pixelsPerUnit) {
    UiFrame f;
    f.local = Rect{Vec2(0.0f), size};
    f.scale = Vec2(pixelsPerUnit);
    return f;
}

UiFrame UiFrame::Child(const GameObject& child) const {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    // An object without a RectTransform hands its parent's frame on unchanged, its own scale
    // ignored.
    if (!rt) return *this;
    UiFrame f;
    f.local = rt->RectIn(local);
    // The element's own scale works about its pivot and carries down to its children.
    const Vec3 s3 = child.transform().localScale();
    const Vec2 s{s3.x, s3.y};
    const Vec2 pivotAt = f.local.min + rt->pivot * f.local.size();
    f.scale = scale * s;
    // Keeps the pivot fixed under scaling: with the pivot at 100 and scale 2 the offset is -100,
    // so 100 stays at 100 and 110 moves to 120.
    f.offset = offset + scale * pivotAt * (Vec2(1.0f) - s);
    return f;
}

Rect UiFrame::Mapped() const {
    const Vec2 a = local.min * scale + offset;
    const Vec2 b = local.max * scale + offset;
    // A negative scale swaps the corners, so they are sorted again.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

Canvas* RootCanvas(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // No early exit: the last canvas found, nearest the root, wins over nested ones.
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return root;
}

std::optional<Rect> ComputeRect(const GameObject& object) {
    Canvas* canvas = RootCanvas(object);
    if (!canvas) return std::nullopt;
    std::vector<const GameObject*> chain;  // below the canvas, top down
    for (const Transform* t = &object.transform(); &t->gameObject() != &canvas->gameObject(); t = t->parent()) {
        chain.insert(chain.begin(), &t->gameObject());
    }
    // One pixel per unit keeps the result in canvas units.
    UiFrame frame = UiFrame::Root(canvas->referenceResolution, 1.0f);
    for (const GameObject* o : chain) frame = frame.Child(*o);
    return frame.Mapped();
}

bool GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            // A group that is not live blocks nothing.
            if (g->IsLive() && !g->interactable) return false;
        }
    }
    return true;
}

}  // namespace ui
}  // namespace sky
