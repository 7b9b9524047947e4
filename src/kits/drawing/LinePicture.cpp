/*
 * Builds a picture's outlines as strokes of points, with curves flattened into short straight
 * segments. The helpers append to the stroke list and return the picture, so calls can be chained
 * and strokes keep the order of the calls. The arc routine adds to the list it is given instead of
 * replacing it, which lets Cloud join three arcs into one outline.
 */
#include "kits/drawing/LinePicture.h"

#include <algorithm>
#include <cmath>

namespace sky::drawing {
namespace {

constexpr float kPi = 3.14159265f;

void AddArcPoints(std::vector<Vec2>& out, Vec2 centre, Vec2 radii, float from, float to) {
    // Segments about 3 units long at the page's scale keep curves smooth when enlarged.
    const float span = std::fabs(to - from) * kPi / 180.0f;
    // A full circle of radius 60 gets 125 segments; one of radius 4 would get 8 and is raised to
    // 12. An ellipse is measured by its larger radius.
    const int segments = std::max(12, static_cast<int>(span * std::max(radii.x, radii.y) / 3.0f));
    // Both ends are included, so 12 segments give 13 points.
    for (int i = 0; i <= segments; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(segments)) * kPi / 180.0f;
        out.emplace_back(centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a));
    }
}

}  // namespace

std::vector<Vec2> ArcPoints(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees) {
    std::vector<Vec2> points;
    AddArcPoints(points, centre, radii, fromDegrees, toDegrees);
    return points;
}

LinePicture& LinePicture::Shape(std::vector<Vec2> points, bool closed) {
    strokes.push_back(Stroke{std::move(points), closed});
    return *this;
}

LinePicture& LinePicture::Poly(std::initializer_list<Vec2> points) {
    strokes.push_back(Stroke{std::vector<Vec2>(points), true});
    return *this;
}

LinePicture& LinePicture::Path(std::initializer_list<Vec2> points) {
    strokes.push_back(Stroke{std::vector<Vec2>(points), false});
    return *this;
}

LinePicture& LinePicture::Line(Vec2 a, Vec2 b) { return Path({a, b}); }

LinePicture& LinePicture::Rect(Vec2 min, Vec2 max) { return Poly({min, {max.x, min.y}, max, {min.x, max.y}}); }

LinePicture& LinePicture::Ellipse(Vec2 centre, Vec2 radii) {
    Stroke s;
    AddArcPoints(s.points, centre, radii, 0.0f, 360.0f);
    s.points.pop_back();  // the last point is the first again
    strokes.push_back(std::move(s));
    return *this;
}

LinePicture& LinePicture::Arc(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees) {
    Stroke s{{}, false};
    AddArcPoints(s.points, centre, radii, fromDegrees, toDegrees);
    strokes.push_back(std::move(s));
    return *this;
}

LinePicture& LinePicture::MirroredPoly(std::initializer_list<Vec2> points) {
    Poly(points);
    Stroke mirror{{}, true};
    // x = 150 lands on 250, and a point on x = 200 stays where it is, so halves that touch the
    // middle meet there.
    for (const Vec2& p : points) mirror.points.emplace_back(kPageWidth - p.x, p.y);
    strokes.push_back(std::move(mirror));
    return *this;
}

LinePicture& LinePicture::Cloud(Vec2 centre, float width) {
    const float r = width / 6.0f;
    Stroke s;
    // With y down, angles from 180 to 360 degrees bulge upwards. The first arc starts 3r left of
    // the centre and the last ends 3r right of it at the same height, so closing the stroke draws
    // the flat bottom. A width of 120 gives r = 20 and an outline from 60 left to 60 right.
    AddArcPoints(s.points, {centre.x - 1.8f * r, centre.y}, Vec2(r * 1.2f), 180.0f, 300.0f);
    AddArcPoints(s.points, {centre.x, centre.y - 0.6f * r}, Vec2(r * 1.6f), 210.0f, 330.0f);
    AddArcPoints(s.points, {centre.x + 1.8f * r, centre.y}, Vec2(r * 1.2f), 240.0f, 360.0f);
    strokes.push_back(std::move(s));
    return *this;
}

}  // namespace sky::drawing
