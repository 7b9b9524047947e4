#pragma once

#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace sky {

class Canvas;
class GameObject;

// An axis-aligned rectangle; UI coordinates have their origin at the bottom left,
// x right, y up.
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where an element sits in its parent's rectangle. Anchors are fractions (0..1) of
// the parent; position is the pivot's offset from the anchors' reference point and
// size what is added to the anchors' span, both in the canvas's reference units.
struct Layout {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};
    Vec2 size{100.0f};

    // A fixed-size element whose pivot sits `position` away from one anchor point
    // of the parent ({0.5, 0.5} is the centre, {0, 1} the top left corner).
    static Layout At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = Vec2(0.5f)) {
        return Layout{anchor, anchor, pivot, position, size};
    }
    static Layout Centered(Vec2 position, Vec2 size) { return At(Vec2(0.5f), position, size); }
    // Fills the parent, less `inset` on every side.
    static Layout Stretch(float inset = 0.0f) {
        return Layout{Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(-2.0f * inset)};
    }
};

// Layout data of a UI element. A UI tree is rooted at an object with a Canvas; an
// object without a RectTransform inside the tree takes its parent's rectangle.
class RectTransform : public Component {
    SKY_COMPONENT(RectTransform)
public:
    static void Reflect(ClassBuilder<RectTransform>&) {}

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};

    void Apply(const Layout& layout);
    // Its rectangle, given its parent's (both in the same units, before scale).
    Rect RectIn(const Rect& parent) const;
};

namespace ui {

// The object's rectangle in its canvas's reference units, from its chain of parents
// (local scales included, about each pivot). Empty when it is not under a canvas.
std::optional<Rect> ComputeRect(const GameObject& object);
// The root canvas of the tree the object belongs to, or null.
Canvas* RootCanvas(const GameObject& object);
// False when a live CanvasGroup on the object or above it forbids interaction.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace ui
}  // namespace sky
