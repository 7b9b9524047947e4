#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Color.h"

// The menus' pictures the game draws itself, named by an image's sprite: filled
// shapes on a unit square (x right, y down), painted in order and tinted by the
// image's colour. The front end paints them; tests read them.
namespace sky::drawing {

enum class PictureShapeKind { Ellipse, Polygon, Stroke };

struct PictureShape {
    PictureShapeKind kind = PictureShapeKind::Ellipse;
    Color color = kWhite;
    // An ellipse's centre; a polygon's convex outline; a stroke's polyline.
    std::vector<Vec2> points;
    Vec2 radii{0.0f};    // an ellipse
    float width = 0.0f;  // a stroke
};

struct VectorPicture {
    std::string_view sprite;
    std::vector<PictureShape> shapes;
};

// The picture of that sprite, or null when the game draws no vector picture by it.
const VectorPicture* FindVectorPicture(std::string_view sprite);
// Every vector picture, for the checks.
std::span<const VectorPicture> VectorPictures();

// The sprite prefixes of the ads' painted scenes ("house_ad_racing", "offer_plane_5").
inline constexpr std::string_view kHouseAdPrefix = "house_ad_";
inline constexpr std::string_view kOfferPlanePrefix = "offer_plane_";

// True when the front end paints a picture for this sprite (a vector picture or an
// ad's scene) rather than a tinted panel.
bool IsDrawnPicture(std::string_view sprite);
// The sprites the UI paints as plain shapes by design ("circle", "dot", "knob",
// "pointer"): parts of controls and drawings, not pictures.
bool IsUiShape(std::string_view sprite);

}  // namespace sky::drawing
