/*
 * Turns a picture's ellipses, polygons and strokes into ImGui draw-list calls. Shape points are
 * shares of the rectangle measured from its min corner, so a picture stretches to whatever
 * rectangle it is given. Each shape is tinted, mapped to pixels in a buffer reused between shapes,
 * and appended in the picture's order, so later shapes cover earlier ones.
 */
#include "desktop/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sky::desktop {
namespace {

ImU32 Tinted(const Color& c, const Color& tint, float alpha) {
    // The clamp comes after the multiplication, so a product above 1 saturates instead of spilling
    // into the next packed channel; 0.5 gives lround(127.5) = 128.
    auto to8 = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(to8(c.r * tint.r), to8(c.g * tint.g), to8(c.b * tint.b), to8(c.a * tint.a * alpha));
}

}  // namespace

void PicturePainter::Draw(ImDrawList& draw, ImVec2 min, ImVec2 max, const drawing::VectorPicture& picture,
                          const Color& tint, float alpha) {
    const float w = max.x - min.x, h = max.y - min.y;
    auto at = [&](Vec2 p) { return ImVec2(min.x + p.x * w, min.y + p.y * h); };
    std::vector<ImVec2> points;
    draw.PushClipRect(min, max, true);
    for (const drawing::PictureShape& s : picture.shapes) {
        const ImU32 colour = Tinted(s.color, tint, alpha);
        points.clear();
        switch (s.kind) {
            case drawing::PictureShapeKind::Ellipse: {
                const ImVec2 c = at(s.points.front());
                const float rx = s.radii.x * w, ry = s.radii.y * h;
                // The count follows the larger radius in pixels, held to 16..64: 50 px gives 30
                // segments, 10 px would give 6 and is raised to 16.
                const int segments = std::clamp(static_cast<int>(std::max(rx, ry) * 0.6f), 16, 64);
                for (int i = 0; i < segments; ++i) {
                    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
                    points.emplace_back(c.x + std::cos(a) * rx, c.y + std::sin(a) * ry);
                }
                draw.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour);
                break;
            }
            case drawing::PictureShapeKind::Polygon:
                for (Vec2 p : s.points) points.push_back(at(p));
                draw.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour);
                break;
            case drawing::PictureShapeKind::Stroke:
                for (Vec2 p : s.points) points.push_back(at(p));
                // The width is a share of the shorter side: 0.02 in a 200 by 100 rectangle is 2
                // px.
                draw.AddPolyline(points.data(), static_cast<int>(points.size()), colour, ImDrawFlags_None,
                                 std::max(1.0f, s.width * std::min(w, h)));
                break;
        }
    }
    draw.PopClipRect();
}

}  // namespace sky::desktop
