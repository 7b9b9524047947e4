#pragma once

#include "engine/ui/RectTransform.h"

namespace sky::ui {

// An element's rectangle in its own local units and the map from those units to
// the output (canvas units or screen pixels): out = local * scale + offset.
struct UiFrame {
    Rect local;
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};

    static UiFrame Root(Vec2 size, float pixelsPerUnit);
    // The frame of a direct child object; without a RectTransform it shares this one.
    UiFrame Child(const GameObject& child) const;
    Rect Mapped() const;
};

}  // namespace sky::ui
