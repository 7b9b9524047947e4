/*
 * Builds two parts of the flight display: the round dials and the guide to the current objective.
 * A dial takes its range and sweep from one row of a table; ticks and numerals are placed by
 * HudDial's own angle function, and the HudDial component gets the same numbers, so the needle and
 * the printed scale agree. The guide is a marker on the canvas plus an arrow and a beacon in the
 * world, all handed to one ObjectiveGuide.
 */
#include "scenes/levels/HudBuilder.h"

#include <cmath>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/HudDial.h"
#include "game/level/ObjectiveGuide.h"

namespace sky::levels {
namespace {

constexpr Color kRim = Color::Hex(0xE8B04ACC);
constexpr Color kFace = Color::Hex(0x10202EE0);
constexpr Color kMajor = Color::Hex(0xF2F5FAFF);
constexpr Color kMinor = Color::Hex(0x9FB0C4FF);
constexpr Color kNumeral = Color::Hex(0xDDE6F2FF);
constexpr Color kCardinal = Color::Hex(0xF2C744FF);
constexpr Color kNeedle = Color::Hex(0xF2913DFF);
constexpr Color kHub = Color::Hex(0xDDE6F2FF);
constexpr Color kGuide = Color::Hex(0x35E0FFFF);
constexpr Color kGuideDark = Color::Hex(0x0B2A36FF);
constexpr Color kPlate = Color::Hex(0x10202EB4);

// One dial's range and how it maps to angles. Angles are turns about z, with 0 straight up and
// positive to the left, so 135 is lower left and -135 lower right. A wrapping scale's two ends are
// the same spot on the rim.
struct DialScale {
    std::string_view rule;
    float low, high;
    float major, minor;  // tick steps, in the read-out's unit
    float lowAngle, highAngle;
    bool wraps;
};

// The scales of the three dials. Speed and altitude sweep clockwise over the top
// from lower left to lower right; the compass turns clockwise with the heading.
// clang-format off
constexpr DialScale kScales[] = {
    {"speed",    0.0f, 600.0f,  100.0f, 25.0f,  135.0f, -135.0f, false},  // km/h
    {"altitude", 0.0f, 1500.0f, 300.0f, 100.0f, 135.0f, -135.0f, false},  // m
    {"heading",  0.0f, 360.0f,  30.0f,  10.0f,  0.0f,   -360.0f, true},   // degrees
};
// clang-format on

const DialScale& ScaleOf(std::string_view rule) {
    for (const DialScale& s : kScales) {
        if (s.rule == rule) return s;
    }
    // An unknown rule gets the speed scale instead of an error.
    return kScales[0];
}

// A numeral for a major tick; the compass names its four points.
std::string Numeral(const DialScale& scale, float value) {
    const int v = static_cast<int>(std::lround(value));
    if (scale.wraps) {
        constexpr const char* kPoints[] = {"N", "E", "S", "W"};
        // Compass points fall on multiples of 90, and the other headings drop their last zero: 90
        // gives "E", 120 gives "12" and 270 gives "W".
        return v % 90 == 0 ? kPoints[(v / 90) % 4] : std::to_string(v / 10);
    }
    return std::to_string(v);
}

Image& Picture(Engine& e, GameObject& parent, std::string name, const Layout& layout, const char* sprite, Color color) {
    Image& image = ui::MakeImage(e, parent, std::move(name), layout, sprite, color);
    // Dial and marker pictures must not catch touches meant for the controls.
    image.raycastTarget = false;
    return image;
}

// A tick: a bar at the rim, on an arm the size of the face turned about its middle.
void Tick(Engine& e, GameObject& face, int index, float degrees, bool major) {
    GameObject& arm = ui::MakeElement(e, face, "Tick" + std::to_string(index), Layout::Stretch());
    arm.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    const Vec2 size = major ? Vec2(5.0f, 17.0f) : Vec2(2.5f, 9.0f);
    // Half the bar's length is added to the offset so that long and short ticks both start 6 units
    // inside the rim: centres lie 14.5 and 10.5 units in.
    Picture(e, arm, "Bar", Layout::At({0.5f, 1.0f}, {0.0f, -(6.0f + size.y * 0.5f)}, size), "",
            major ? kMajor : kMinor);
}

void Numerals(Engine& e, GameObject& face, const DialScale& scale, float radius) {
    // Both ends of an open scale need a numeral, so speed has 600 / 100 + 1 = 7. On the compass
    // 360 falls on 0, so 12 are enough and an extra one would cover the "N".
    const int majors = static_cast<int>(std::lround((scale.high - scale.low) / scale.major)) + (scale.wraps ? 0 : 1);
    for (int i = 0; i < majors; ++i) {
        const float value = scale.low + scale.major * static_cast<float>(i);
        const float a = glm::radians(
            HudDial::NeedleAngle(value, scale.low, scale.high, scale.lowAngle, scale.highAngle, scale.wraps));
        // Turns the angle into a place on the face. East has the angle -90, which gives (1, 0),
        // the right-hand side.
        const Vec2 at = Vec2(-std::sin(a), std::cos(a)) * radius * 0.6f;
        const std::string text = Numeral(scale, value);
        const bool cardinal = scale.wraps && std::isalpha(static_cast<unsigned char>(text[0]));
        Text& t = ui::MakeText(e, face, "Numeral" + std::to_string(i), Layout::Centered(at, {56.0f, 26.0f}), text,
                               cardinal ? 21 : 17, cardinal ? kCardinal : kNumeral);
        t.bold = cardinal;
        t.wrap = false;
    }
}

void Ticks(Engine& e, GameObject& face, const DialScale& scale) {
    const int minors = static_cast<int>(std::lround((scale.high - scale.low) / scale.minor)) + (scale.wraps ? 0 : 1);
    // Major ticks are picked by index, not by comparing floats: on the speed dial 100 / 25 makes
    // every fourth tick major. The minor step must divide the major one evenly.
    const int perMajor = static_cast<int>(std::lround(scale.major / scale.minor));
    for (int i = 0; i < minors; ++i) {
        const float value = scale.low + scale.minor * static_cast<float>(i);
        const float degrees =
            HudDial::NeedleAngle(value, scale.low, scale.high, scale.lowAngle, scale.highAngle, scale.wraps);
        Tick(e, face, i, degrees, i % perMajor == 0);
    }
}

GameObject& Needle(Engine& e, GameObject& face, float radius) {
    const float tail = 16.0f;
    const float length = radius * 0.78f + tail;
    // The pivot sits above the needle's lower end by the tail's length, so it turns about the hub.
    // With a radius of 100 the needle is 94 long and its pivot lies at 16 / 94, about 0.17.
    Layout layout = Layout::At({0.5f, 0.5f}, {0.0f, 0.0f}, {7.0f, length}, {0.5f, tail / length});
    Image& needle = Picture(e, face, "Needle", layout, "", kNeedle);
    Picture(e, face, "Hub", Layout::Centered({0.0f, 0.0f}, {20.0f, 20.0f}), "circle", kHub);
    return needle.gameObject();
}

}  // namespace

// Both text layouts hang from the dial's position and reuse only its lower anchor, so they suit a
// dial anchored to a point. For a dial 200 high the caption lies 118 below that position and the
// read-out 156.
Layout DialCaptionLayout(const Layout& dial) {
    return Layout::At(dial.anchorMin, dial.position - Vec2(0.0f, dial.size.y * 0.5f + 18.0f), {220.0f, 28.0f});
}

Layout DialReadoutLayout(const Layout& dial) {
    return Layout::At(dial.anchorMin, dial.position - Vec2(0.0f, dial.size.y * 0.5f + 56.0f), {240.0f, 40.0f});
}

GameObject& BuildDial(Engine& e, GameObject& parent, const char* rule, const Layout& layout, HudReadout& readout) {
    const DialScale& scale = ScaleOf(rule);
    const float radius = std::min(layout.size.x, layout.size.y) * 0.5f;
    GameObject& dial = ui::MakeElement(e, parent, std::string(rule) + "Dial", layout);
    Picture(e, dial, "Rim", Layout::Stretch(), "circle", kRim);
    Picture(e, dial, "Face", Layout::Stretch(4.0f), "circle", kFace);
    GameObject& face = ui::MakeElement(e, dial, "Scale", Layout::Stretch(4.0f));
    Ticks(e, face, scale);
    // The radius loses the same 4 units by which the face is inset from the rim.
    Numerals(e, face, scale, radius - 4.0f);
    auto& gauge = dial.AddComponent<HudDial>();
    gauge.readout = readout;
    gauge.needle = Needle(e, dial, radius - 4.0f);
    gauge.low = scale.low;
    gauge.high = scale.high;
    gauge.lowAngle = scale.lowAngle;
    gauge.highAngle = scale.highAngle;
    gauge.wraps = scale.wraps;
    return dial;
}

namespace {

Renderer& Glow(Engine& e, GameObject& parent, const char* name, Mesh mesh, Vec3 at, Color color) {
    GameObject& part = e.CreateObject(name, &parent.transform());
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the mesh's height lies along forward
    auto& look = part.AddComponent<Renderer>();
    look.mesh = std::move(mesh);
    look.material.color = color;
    look.material.unlit = true;
    look.castShadows = false;
    return look;
}

GameObject& Marker(Engine& e, GameObject& canvas, ObjectiveGuide& guide) {
    // Its pivot is the diamond's middle, which the guide puts on the objective; the
    // kind and the distance stand above it, off the ring's hole.
    GameObject& marker = ui::MakeElement(e, canvas, "ObjectiveMarker",
                                         Layout::At({0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 130.0f}, {0.5f, 0.15f}));
    // The diamond's offset from the marker's middle down to its pivot: (0.15 - 0.5) * 130 = -45.5.
    // A change to the marker's height or pivot must change this too, or the diamond leaves the
    // objective.
    const float diamond = -45.5f;
    for (const auto& [name, size, color] :
         {std::tuple{"Diamond", 34.0f, kGuide}, std::tuple{"Core", 16.0f, kGuideDark}}) {
        Image& d = Picture(e, marker, name, Layout::Centered({0.0f, diamond}, {size, size}), "", color);
        d.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    }
    GameObject& arm = ui::MakeElement(e, marker, "PointerArm", Layout::Centered({0.0f, diamond}, {92.0f, 92.0f}));
    // The arm turns about the diamond's middle, and the pointer sits 8 units inside its lower
    // edge, so it circles the diamond at a distance of 46 - 8 = 38.
    Picture(e, arm, "Pointer", Layout::At({0.5f, 0.0f}, {0.0f, 8.0f}, {36.0f, 24.0f}), "pointer", kGuide);
    // A dark plate under the words keeps them readable over sky, cloud or field.
    Picture(e, marker, "Plate", Layout::Centered({0.0f, 12.0f}, {150.0f, 70.0f}), "", kPlate);
    Text& kind = ui::MakeText(e, marker, "Kind", Layout::Centered({0.0f, -6.0f}, {220.0f, 28.0f}), "", 22, kGuide);
    kind.bold = true;
    Text& away = ui::MakeText(e, marker, "Distance", Layout::Centered({0.0f, 26.0f}, {220.0f, 38.0f}), "", 32);
    away.bold = true;
    guide.marker = marker;
    guide.pointer = arm;
    guide.kindText = kind;
    guide.distanceText = away;
    return marker;
}

}  // namespace

ObjectiveGuide& BuildGuidance(Engine& e, GameObject& canvas) {
    GameObject& holder = e.CreateObject("ObjectiveGuide");
    auto& guide = holder.AddComponent<ObjectiveGuide>();
    // Built along +z about its middle, so turning it to the objective points it there.
    GameObject& arrow = e.CreateObject("GuideArrow");
    // The shaft runs from -1.9 to 0.5 along z, and the head is placed where it ends.
    Glow(e, arrow, "Shaft", Mesh::Cylinder(0.34f, 2.4f), {0.0f, 0.0f, -0.7f}, kGuide);
    Glow(e, arrow, "Head", Mesh::Cone(1.0f, 1.7f), {0.0f, 0.0f, 0.5f}, kGuide);
    guide.arrow = arrow;
    GameObject& beacon = e.CreateObject("ObjectiveBeacon");
    // One unit high and raised by half, the beam stands on the beacon's origin, so stretching the
    // beacon upward keeps its foot in place.
    Renderer& beam = Glow(e, beacon, "Beam", Mesh::Cylinder(0.5f, 1.0f), {0.0f, 0.5f, 0.0f}, kGuide.WithAlpha(0.45f));
    // Undoes the quarter turn Glow gives its meshes.
    beam.gameObject().transform().SetLocalEulerAngles(Vec3(0.0f));  // upright
    beam.material.transparent = true;
    guide.beacon = beacon;
    Marker(e, canvas, guide);
    return guide;
}

}  // namespace sky::levels
