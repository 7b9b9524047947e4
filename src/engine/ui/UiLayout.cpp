/*
 * Does the plane geometry behind drawing and pointing at UI elements; its functions keep no state
 * and depend only on their arguments. Two of them flip between the top-left and bottom-left
 * origins. The slider functions work as a set: the rectangle is first shortened to the handle's
 * track, and that same track should then go both to the point-to-value function and to its
 * inverse, or handle and pointer drift apart.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace sky::ui {

Vec2 WindowToUi(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize) {
    // A window side of zero falls back to scale 1 instead of dividing by zero. With an 800x600
    // window on a 1600x1200 drawable, (100, 50) becomes (200, 1100).
    const Vec2 scale{windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f,
                     windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f};
    return Vec2(windowPoint.x * scale.x, drawableSize.y - windowPoint.y * scale.y);
}

ScreenBox ToScreen(const Rect& rect, float screenHeight) {
    // Flipping y swaps the edges, so max.y gives the top: on a screen 100 high, y from 10 to 30
    // becomes 70 to 90.
    return ScreenBox{Vec2(rect.min.x, screenHeight - rect.max.y), Vec2(rect.max.x, screenHeight - rect.min.y)};
}

Rect SliderTrack(const Rect& rect, SliderDirection direction) {
    Rect track = rect;
    const Vec2 size = rect.size();
    if (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) {
        // Taking the shorter side keeps the track from turning inside out: 200x20 loses 10 at each
        // end, while 10x40 shrinks to zero width.
        const float inset = std::min(size.y, size.x) * 0.5f;
        track.min.x += inset;
        track.max.x -= inset;
    } else {
        const float inset = std::min(size.x, size.y) * 0.5f;
        track.min.y += inset;
        track.max.y -= inset;
    }
    return track;
}

float SliderValueAt(const Rect& rect, SliderDirection direction, Vec2 point) {
    const Vec2 size = rect.size();
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = size.x > 0 ? (point.x - rect.min.x) / size.x : 0.0f;
            break;
        case SliderDirection::RightToLeft:
            t = size.x > 0 ? (rect.max.x - point.x) / size.x : 0.0f;
            break;
        case SliderDirection::BottomToTop:
            t = size.y > 0 ? (point.y - rect.min.y) / size.y : 0.0f;
            break;
        case SliderDirection::TopToBottom:
            t = size.y > 0 ? (rect.max.y - point.y) / size.y : 0.0f;
            break;
    }
    // A drag past either end holds at 0 or 1. A track without length gives 0 through the checks
    // above.
    return std::clamp(t, 0.0f, 1.0f);
}

Vec2 SliderHandleAt(const Rect& rect, SliderDirection direction, float normalized) {
    const float t = std::clamp(normalized, 0.0f, 1.0f);
    const Vec2 c = rect.center();
    switch (direction) {
        case SliderDirection::LeftToRight:
            return Vec2(rect.min.x + t * rect.size().x, c.y);
        case SliderDirection::RightToLeft:
            return Vec2(rect.max.x - t * rect.size().x, c.y);
        case SliderDirection::BottomToTop:
            return Vec2(c.x, rect.min.y + t * rect.size().y);
        case SliderDirection::TopToBottom:
            return Vec2(c.x, rect.max.y - t * rect.size().y);
    }
    // Reached only with a value outside the enum, since each named direction returns above.
    return c;
}

Rect FilledPart(const Rect& rect, FillMethod method, float amount) {
    const float t = std::clamp(amount, 0.0f, 1.0f);
    // Any other fill method leaves this copy whole; the straight ones keep the left or bottom edge
    // fixed.
    Rect out = rect;
    if (method == FillMethod::Horizontal) out.max.x = rect.min.x + rect.size().x * t;
    if (method == FillMethod::Vertical) out.max.y = rect.min.y + rect.size().y * t;
    return out;
}

Vec2 Turned(Vec2 point, const std::vector<UiTurn>& turns) {
    for (const UiTurn& t : turns) {
        const float a = glm::radians(t.degrees);
        const Vec2 d = point - t.pivot;
        // Each turn works on the result of the one before, so the order of the list matters. A 90
        // degree turn about (0, 0) takes (1, 0) to (0, 1).
        point = t.pivot + Vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
    }
    return point;
}

float CornerRadius(const Rect& rect, float pixelsPerUnit) {
    const Vec2 size = rect.size();
    const float shorter = std::max(0.0f, std::min(size.x, size.y));
    // At one pixel per unit a 300x30 bar gets min(18, 10) = 10.
    return std::min(18.0f * pixelsPerUnit, shorter / 3.0f);
}

}  // namespace sky::ui
