#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace sky::drawing {

// Line pictures are drawn in a page of 400 x 300 units, x to the right, y down.
inline constexpr float kPageWidth = 400.0f;
inline constexpr float kPageHeight = 300.0f;

// One pen stroke: a polyline, closed back to its first point or left open.
struct Stroke {
    std::vector<Vec2> points;
    bool closed = true;
};

// A colouring picture: its name for the page title and its outlines. The helpers
// add one stroke each and return the picture, so a picture reads as a list.
struct LinePicture {
    std::string name;
    std::vector<Stroke> strokes;

    LinePicture& Poly(std::initializer_list<Vec2> points);
    LinePicture& Path(std::initializer_list<Vec2> points);  // open
    LinePicture& Line(Vec2 a, Vec2 b);
    LinePicture& Rect(Vec2 min, Vec2 max);
    LinePicture& Ellipse(Vec2 centre, Vec2 radii);
    LinePicture& Circle(Vec2 centre, float radius) { return Ellipse(centre, Vec2(radius)); }
    // An open arc of an ellipse from `fromDegrees` to `toDegrees` (0 = +x, growing towards +y).
    LinePicture& Arc(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees);
    // A closed shape and its mirror image about the page's middle (x = 200), for
    // aircraft seen from above.
    LinePicture& MirroredPoly(std::initializer_list<Vec2> points);
    // A cloud: a flat bottom under three bumps, one closed outline.
    LinePicture& Cloud(Vec2 centre, float width);
    LinePicture& Shape(std::vector<Vec2> points, bool closed = true);
};

// Points along an ellipse from `fromDegrees` to `toDegrees`, both ends included.
std::vector<Vec2> ArcPoints(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees);

}  // namespace sky::drawing
