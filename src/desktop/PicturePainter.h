#pragma once

#include <imgui.h>

#include "engine/render/Color.h"
#include "kits/drawing/VectorPictures.h"

namespace sky::desktop {

// Paints a vector picture into a rectangle of window pixels (y down), each shape
// tinted by the image's colour, clipped to the rectangle.
class PicturePainter {
public:
    static void Draw(ImDrawList& draw, ImVec2 min, ImVec2 max, const drawing::VectorPicture& picture, const Color& tint,
                     float alpha);
};

}  // namespace sky::desktop
