#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiList.h"

namespace sky::ui {

// The window reports pointer positions in its own units with the origin at the top
// left; the UI model and the input's touches use drawable pixels from the bottom
// left. `drawable` and `window` differ on high-density screens.
Vec2 WindowToUi(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize);

// A UI rectangle (bottom-left origin) as top-left-origin corners for drawing.
struct ScreenBox {
    Vec2 min{0.0f};  // top left
    Vec2 max{0.0f};  // bottom right
};
ScreenBox ToScreen(const Rect& rect, float screenHeight);

// The span the slider's handle travels: its rectangle less half its thickness at
// both ends, so the round handle stays inside at the extremes.
Rect SliderTrack(const Rect& rect, SliderDirection direction);
// The slider's normalised value (0..1) for the pointer at `point`, along its direction.
float SliderValueAt(const Rect& rect, SliderDirection direction, Vec2 point);
// Where the slider's fill ends (and its handle sits) for a normalised value.
Vec2 SliderHandleAt(const Rect& rect, SliderDirection direction, float normalized);

// The part of a filled image that shows, for the straight fill methods (radial
// fills are drawn as a pie by the painter and keep the whole rectangle here).
Rect FilledPart(const Rect& rect, FillMethod method, float amount);

// An element turned about the z axis (a gauge's needle) turns about its pivot,
// counterclockwise for positive degrees as the UI's y axis points up. Turns lists
// the element's own turn first, then each parent's, each about its pivot.
Vec2 Turned(Vec2 point, const std::vector<UiTurn>& turns);

// Corner radius of the game's rounded panels: 18 canvas units, never more than a
// third of the shorter side (so thin bars become pills, not blobs).
float CornerRadius(const Rect& rect, float pixelsPerUnit);

}  // namespace sky::ui
