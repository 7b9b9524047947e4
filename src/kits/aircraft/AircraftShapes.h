#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Color.h"

namespace sky::aircraft {

// The aircraft models: one row per model a renderer can name (`Mesh::Aircraft(id)`),
// with the proportions the desktop lofts its body from and the livery it wears. The
// family gives the cross-sections of the fuselage and where wings, tail and engines
// sit; a row stretches and paints them. Frames are the model's own: nose along +z,
// top up, lengths in metres before the renderer's scale.

enum class Family { Prop, Warbird, Twin, Fighter, Airliner, Bizjet, Biplane, Helicopter, Shuttle };

// How the stripe colour lies on the body.
enum class Pattern {
    Cheatline,  // a line along the window row, nose to tail
    Band,       // a wide band round the middle and across the wings
    TwoTone,    // the belly and the underside of the wings in the stripe colour
    Spine,      // a line along the top, the wing tips and the tailplane tips
    Wings,      // the wings and the tailplane in the stripe colour
};

struct Livery {
    Color base;    // most of the skin
    Color stripe;  // laid by the pattern
    Color tail;    // the fin and rudder
    Color trim;    // nose cone or spinner, engine lips, wing tips
};

struct AircraftShape {
    std::string_view id;
    Family family;
    float length;    // nose to tail
    float radius;    // the fuselage's half width at its widest
    float span;      // wing tip to wing tip
    float chord;     // the wing's chord at its root
    float sweep;     // degrees the leading edge sweeps back
    float dihedral;  // degrees each wing rises towards its tip
    float tail;      // the tail surfaces' size against the family's
    int engines;     // 0: the family's count
    Livery livery;
    Pattern pattern;
};

// Where the family puts its parts, in fractions of the row's measures.
struct Layout {
    float wingZ;         // the wing root's quarter chord, fraction of length from the nose (0) to the tail (1)
    float wingY;         // the wing's height, fraction of radius (below 0: a low wing)
    float taper;         // tip chord over root chord
    float thickness;     // the airfoil's thickness over its chord
    float canopyZ;       // the canopy's middle, fraction of length from the nose
    float canopyLength;  // fraction of length
    int engines;         // 1 (nose propeller or tail nozzle), 2 or 4 (on the wings or at the rear), 3
    int blades;          // per propeller or rotor; 0: jets
    float propRadius;    // metres
    float gearDepth;     // metres from the fuselage's axis down to the ground under the wheels
    bool tailDragger;
    bool tTail;
    bool twinFins;
};

// A cross-section of the fuselage: at `t` (0 the nose, 1 the tail) its centre
// height and its half width and half height, in fractions of the row's radius.
struct Section {
    float t, y, w, h;
};
std::span<const Section> SectionsOf(Family family);
// The fuselage at `t`, in metres: centre height, half width, half height.
Vec3 FuselageAt(const AircraftShape& shape, float t);
// t of a z in the model's frame, and back.
float ZAt(const AircraftShape& shape, float t);
Layout LayoutOf(Family family);

// The parts that move on their own: child objects of the body whose transforms a
// component sets. Each part's mesh is built in its own frame: the pivot at the
// origin and `axis` the hinge or the spin axis, so turning the child about `axis`
// is the deflection or the spin.
enum class PartKind { Propeller, Rotor, TailRotor, AileronLeft, AileronRight, Elevator, Rudder };

struct MovingPart {
    PartKind kind;
    std::string_view name;                  // the child object's name and the part's mesh name
    Vec3 pivot{0.0f};                       // in the body's frame, before the renderer's scale
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // the part's frame in the body's
    Vec3 axis{1.0f, 0.0f, 0.0f};            // in the part's frame
};

// Where exhaust leaves the aircraft: jet nozzles, or the propeller engines' stacks.
struct Exhaust {
    Vec3 position{0.0f};
    bool jet = false;
};

// Every row; ids are unique.
std::span<const AircraftShape> AircraftShapes();
// The row of an id, or null.
const AircraftShape* FindAircraftShape(std::string_view id);
std::vector<MovingPart> MovingParts(const AircraftShape& shape);
std::vector<Exhaust> Exhausts(const AircraftShape& shape);
std::string_view PartName(PartKind kind);
// How far a propeller's or rotor's blades reach from its hub, in metres.
float RotorRadius(const AircraftShape& shape, PartKind kind);

// The measures of a wing's sections, shared by the mesh and the hinge of its aileron.
struct WingStation {
    Vec3 leadingEdge{0.0f};  // the right wing's; the left is its mirror in x
    float chord = 1.0f;
};
// The right main wing at `s` (0 root on the centre line, 1 tip); `upper` the top
// wing of a biplane.
WingStation MainWingAt(const AircraftShape& shape, float s, bool upper = false);

// The stretch of span and chord the ailerons take (and the wing leaves open).
inline constexpr float kAileronFrom = 0.56f;
inline constexpr float kAileronTo = 0.9f;
inline constexpr float kAileronHinge = 0.72f;  // chord fraction of the hinge line
inline constexpr float kElevatorHinge = 0.62f;
inline constexpr float kRudderHinge = 0.6f;

// The tailplane (right half) and the fin, as stations like the wing's.
WingStation TailplaneAt(const AircraftShape& shape, float s);
WingStation FinAt(const AircraftShape& shape, float s, float side = 0.0f);  // leadingEdge.y rises with s
float TailplaneSpan(const AircraftShape& shape);                            // half span
float FinHeight(const AircraftShape& shape);

}  // namespace sky::aircraft
