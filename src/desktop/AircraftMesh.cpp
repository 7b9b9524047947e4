/*
 * Builds the meshes of an aircraft from its AircraftShape. Each solid is a row of cross-section
 * rings handed to Loft together with a Paint, which picks a colour from a point's position;
 * Painter supplies the paints from the livery. BuildAircraftBody gathers the fixed surfaces in the
 * aircraft's own axes: x across, y up, z towards the nose. BuildAircraftPart makes one moving part
 * or the landing gear by name. Fixed surfaces stop short of the same hinge lines from which the
 * moving ones start, so a change to a hinge must reach both.
 */
#include "desktop/AircraftMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "desktop/Loft.h"

namespace sky::desktop {
namespace {

using namespace aircraft;

constexpr float kPi = 3.14159265358979f;
const Vec3 kGlass{0.16f, 0.22f, 0.3f};
const Vec3 kTyre{0.11f, 0.11f, 0.12f};
const Vec3 kMetal{0.6f, 0.62f, 0.66f};
const Vec3 kNozzle{0.2f, 0.19f, 0.19f};
const Vec3 kBlade{0.15f, 0.15f, 0.17f};
constexpr float kGap = 0.02f;  // chord fraction between a surface and what it hinges on

Vec3 Rgb(const Color& c) { return Vec3(c.r, c.g, c.b); }
// Reflects across x = 0, the aircraft's plane of symmetry; a left wing is the right wing's station
// mirrored.
Vec3 Mirror(Vec3 p) { return Vec3(-p.x, p.y, p.z); }
// The colour is captured by value, so the paint does not depend on the argument's lifetime.
Paint Solid(Vec3 tint) {
    return [tint](const Vec3&) { return tint; };
}

// Where a family's canopy sits: width and height against the fuselage's, how far it
// sinks into it, and how square the fuselage's sections are.
struct CanopyLook {
    // `width` scales the fuselage's half width at each station, `height` scales the shape's
    // overall radius, and `sink` is a share of the canopy's own height. `square` shapes the
    // fuselage's rings, not the canopy's.
    float width, height, sink, square;
};
// A fighter of radius 1 gets a canopy 0.62 high whose centre lies 0.3 * 0.62 = 0.186 below the
// fuselage's top, so it stands about 0.43 proud. Families not listed share the last row.
CanopyLook CanopyOf(Family f) {
    switch (f) {
        case Family::Fighter:
            return {0.55f, 0.62f, 0.3f, 2.0f};
        case Family::Airliner:
        case Family::Bizjet:
            return {0.78f, 0.2f, 0.6f, 2.0f};
        case Family::Helicopter:
            return {0.9f, 0.72f, 0.75f, 2.0f};
        case Family::Shuttle:
            return {0.6f, 0.3f, 0.45f, 2.6f};
        case Family::Biplane:
            return {0.7f, 0.35f, 0.2f, 3.0f};
        default:
            return {0.72f, 0.62f, 0.35f, 2.2f};
    }
}

// Propeller cowlings and fighters' radomes wear the trim colour; airliners' noses the skin's.
bool NoseTrim(Family f) {
    return f == Family::Prop || f == Family::Warbird || f == Family::Twin || f == Family::Fighter ||
           f == Family::Biplane;
}

// These families get a continuous strip of glass along each side in Painter::Fuselage.
bool Windowed(Family f) { return f == Family::Airliner || f == Family::Bizjet || f == Family::Twin; }

// The livery laid on each kind of surface.
struct Painter {
    // `s` must stay declared before `layout`, whose initialiser reads it. The paints returned
    // below capture `this`, so the painter, and the shape it refers to, must live until Loft has
    // used them.
    const AircraftShape& s;
    Layout layout = LayoutOf(s.family);

    Vec3 Base() const { return Rgb(s.livery.base); }
    Vec3 Stripe() const { return Rgb(s.livery.stripe); }
    Vec3 Tail() const { return Rgb(s.livery.tail); }
    Vec3 Trim() const { return Rgb(s.livery.trim); }

    Vec3 Fuselage(const Vec3& at) const {
        // `t` runs from 0 at the nose to 1 at the tail: on a fuselage 20 long, z = 4 gives 0.5 -
        // 0.2 = 0.3.
        const float t = 0.5f - at.z / s.length;
        const Vec3 body = FuselageAt(s, t);
        // `v` is the height in half heights, from -1 at the belly to 1 at the top. Where the
        // section shrinks to a point it is set to 0 to avoid dividing by zero.
        const float v = body.z > 1e-4f ? (at.y - body.x) / body.z : 0.0f;
        // The first test that holds wins. The nozzle must come before the tail colour, whose range
        // from 0.93 on would otherwise cover it.
        if (t >= 0.985f && (s.family == Family::Fighter || s.family == Family::Shuttle)) return kNozzle;
        if (t < 0.035f && NoseTrim(s.family)) return Trim();
        if (t > 0.93f) return Tail();
        // Tested before the patterns, so no stripe paints over the glass. The cheatline ends at
        // 0.16, below the windows' lower edge of 0.2.
        if (Windowed(s.family) && v > 0.2f && v < 0.45f && t > 0.09f && t < 0.8f) return kGlass;
        switch (s.pattern) {
            case Pattern::Cheatline:
                if (std::fabs(v) < 0.16f && t > 0.04f) return Stripe();
                break;
            case Pattern::Band:
                // The band is 0.16 wide and centred 0.05 ahead of `wingZ`: with `wingZ` at 0.45 it
                // runs from 0.32 to 0.48. The upper half of the rear fuselage is striped as well.
                if (std::fabs(t - layout.wingZ + 0.05f) < 0.08f || (t > 0.8f && v > 0.0f)) return Stripe();
                break;
            case Pattern::TwoTone:
                if (v < -0.3f) return Stripe();
                break;
            case Pattern::Spine:
                if (v > 0.9f || (std::fabs(v) < 0.16f && t > 0.15f)) return Stripe();
                break;
            case Pattern::Wings:
                if (t < 0.2f) return Stripe();
                break;
        }
        return Base();
    }

    // A wing's skin at `at`: span fraction from its half span, the underside below `mid`.
    Vec3 Wing(const Vec3& at, float half, float mid) const {
        const float span = std::fabs(at.x) / std::max(half, 1e-3f);
        const bool under = at.y < mid;
        // The tip wears the trim colour whatever the pattern, so this test comes before the
        // switch.
        if (span > 0.97f) return Trim();
        switch (s.pattern) {
            case Pattern::Cheatline:
                break;
            case Pattern::Band:
                if (span > 0.72f && span < 0.86f) return Stripe();
                break;
            case Pattern::TwoTone:
                if (under) return Stripe();
                break;
            case Pattern::Spine:
                if (span > 0.84f) return Stripe();
                break;
            case Pattern::Wings:
                return Stripe();
        }
        return Base();
    }

    Paint MainWing(bool upper) const {
        return [this, upper](const Vec3& at) {
            // The station is taken at the point's own span fraction, so the underside is judged
            // against the leading edge at that place even when the wing rises towards its tip.
            const WingStation w = MainWingAt(s, std::fabs(at.x) / (s.span * 0.5f), upper);
            // The upper wing is measured against a half span 5% longer, so its trim starts at 0.97
            // * 1.05, about 1.02 of the shape's half span.
            return Wing(at, s.span * 0.5f * (upper ? 1.05f : 1.0f), w.leadingEdge.y);
        };
    }
    Paint Tailplane() const {
        return [this](const Vec3& at) {
            const Vec3 w = Wing(at, TailplaneSpan(s), TailplaneAt(s, 0.0f).leadingEdge.y);
            // TwoTone and Band leave the tailplane wholly in the base colour, tips included; the
            // other patterns colour it as they do a wing.
            return s.pattern == Pattern::TwoTone || s.pattern == Pattern::Band ? Base() : w;
        };
    }
    Paint Fin() const {
        return [this](const Vec3& at) {
            const float top = FinAt(s, 1.0f).leadingEdge.y;
            // With a cheatline the top 18% of the fin is striped: the upper 0.36 of a fin 2 high.
            return s.pattern == Pattern::Cheatline && at.y > top - FinHeight(s) * 0.18f ? Stripe() : Tail();
        };
    }
};

// ---- the fuselage and its canopy ---------------------------------------------------

void Fuselage(MeshData& out, const Painter& p) {
    const AircraftShape& s = p.s;
    const bool big = s.family == Family::Airliner;
    const int stations = big ? 24 : 17;
    const int points = big ? 20 : 16;
    const float square = CanopyOf(s.family).square;
    std::vector<Ring> rings;
    for (int j = 0; j < stations; ++j) {
        // Cosine spacing crowds the stations at the nose and tail, where the section changes
        // fastest. With 17 stations the first step is about 0.01 of the length and those in the
        // middle about 0.1.
        const float t = 0.5f * (1.0f - std::cos(kPi * static_cast<float>(j) / static_cast<float>(stations - 1)));
        const Vec3 body = FuselageAt(s, t);
        rings.push_back(Oval(Vec3(0.0f, body.x, ZAt(s, t)), body.y, body.z, points, square, 0.5f));
    }
    Loft(out, rings, [&p](const Vec3& at) { return p.Fuselage(at); });
}

void Canopy(MeshData& out, const Painter& p) {
    const AircraftShape& s = p.s;
    const CanopyLook look = CanopyOf(s.family);
    const Vec3 middle = FuselageAt(s, p.layout.canopyZ);
    const float half = p.layout.canopyLength * s.length * 0.5f;
    const float height = look.height * s.radius;
    std::vector<Ring> rings;
    constexpr int kStations = 7;
    for (int j = 0; j < kStations; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(kStations - 1);
        // `u` runs from 0 at the canopy's front to 1 at its back, so z falls from centre + half to
        // centre - half.
        const float z = ZAt(s, p.layout.canopyZ) + half * (1.0f - 2.0f * u);
        // Turns z back into a length fraction, so each ring follows the fuselage's width and top
        // at its own place.
        const Vec3 body = FuselageAt(s, 0.5f - z / s.length);
        // Scales the ring from 0 at both ends to 1 in the middle. The exponent below 1 makes it
        // swell early: at u = 1/6 the sine is 0.5 and `k` is already 0.68. The clamp is needed
        // because rounding can leave the sine at u = 1 just below zero, and pow would then give
        // NaN.
        const float k = std::pow(std::max(0.0f, std::sin(kPi * u)), 0.55f);
        // The ring's centre lies below the fuselage's top by `sink` of the canopy's height, which
        // buries its lower part in the body.
        const float top = body.x + body.z - look.sink * height;
        rings.push_back(Oval(Vec3(0.0f, top, z), std::max(body.y * look.width * k, 0.0f), height * k, 12));
    }
    Loft(out, rings, Solid(kGlass));
    (void)middle;
}

// ---- wings and tail -----------------------------------------------------------------

Ring WingRing(const WingStation& w, float thickness, float from, float to, bool left) {
    const Vec3 le = left ? Mirror(w.leadingEdge) : w.leadingEdge;
    return Airfoil(le, Vec3(0, 0, -1), Vec3(0, 1, 0), w.chord, thickness, from, to, 12);
}

// One stretch of the right or left main wing between two span fractions.
void WingPiece(MeshData& out, const Painter& p, float s0, float s1, float to, bool left, bool upper) {
    std::vector<Ring> rings;
    for (float s : {s0, (s0 + s1) * 0.5f, s1}) {
        rings.push_back(WingRing(MainWingAt(p.s, s, upper), p.layout.thickness, 0.0f, to, left));
    }
    Loft(out, rings, p.MainWing(upper));
}

void MainWings(MeshData& out, const Painter& p) {
    if (p.s.family == Family::Helicopter) return;
    for (bool left : {false, true}) {
        WingPiece(out, p, 0.0f, kAileronFrom, 1.0f, left, false);
        // The stretch ahead of the aileron ends `kGap` before the hinge and Aileron starts at the
        // hinge itself, which leaves a slit of 2% of the chord, 0.04 on a chord of 2.
        WingPiece(out, p, kAileronFrom, kAileronTo, kAileronHinge - kGap, left, false);
        WingPiece(out, p, kAileronTo, 1.0f, 1.0f, left, false);
        // The upper wing is one uncut piece, as the ailerons are cut from the lower wing only.
        if (p.s.family == Family::Biplane) WingPiece(out, p, 0.0f, 1.0f, 1.0f, left, true);
    }
}

// The hinge fraction is applied to the root chord, and the resulting z serves the whole span, so
// the hinge stays one straight line across a swept tailplane. A root leading edge at -8 with chord
// 2 and a fraction of 0.7 puts it at -9.4.
float ElevatorHingeZ(const AircraftShape& s) {
    const WingStation root = TailplaneAt(s, 0.0f);
    return root.leadingEdge.z - root.chord + (1.0f - kElevatorHinge) * root.chord;
}

void Tailplane(MeshData& out, const Painter& p) {
    const float hinge = ElevatorHingeZ(p.s);
    if (p.s.family == Family::Shuttle) return;  // the delta's elevons are its ailerons
    const bool heli = p.s.family == Family::Helicopter;
    for (bool left : {false, true}) {
        std::vector<Ring> rings;
        for (float s : {0.0f, 0.5f, 1.0f}) {
            // The cut is where the shared hinge line crosses this station's chord. With the hinge
            // at -9.4, a leading edge at -8.6 and a chord of 1.4 it is 0.8 / 1.4 = 0.57, less
            // `kGap`.
            const WingStation w = TailplaneAt(p.s, s);
            // A helicopter's small tailplane and fin are fixed whole.
            const float to = heli ? 1.0f : (w.leadingEdge.z - hinge) / w.chord - kGap;
            rings.push_back(WingRing(w, 0.1f, 0.0f, to, left));
        }
        Loft(out, rings, p.Tailplane());
    }
}

// The direction from the fin's root to its tip with the sweep along z left out, so a canted fin
// leans but its sections stay parallel to the z axis. The root and tip must differ in x or y, or
// there is nothing to normalise.
Vec3 FinUp(const AircraftShape& s, float side) {
    const Vec3 d = FinAt(s, 1.0f, side).leadingEdge - FinAt(s, 0.0f, side).leadingEdge;
    return glm::normalize(Vec3(d.x, d.y, 0.0f));
}

// One z for the fin's full height, as ElevatorHingeZ gives for the tailplane.
float RudderHingeZ(const AircraftShape& s, float side) {
    const WingStation root = FinAt(s, 0.0f, side);
    return root.leadingEdge.z - root.chord + (1.0f - kRudderHinge) * root.chord;
}

// The fixed fin (to the rudder's hinge) or the rudder behind it.
std::vector<Ring> FinRings(const AircraftShape& s, float side, bool rudder) {
    // The fin's sideways direction: for an upright fin, up crossed with z is the x axis.
    const Vec3 thick = glm::cross(FinUp(s, side), Vec3(0, 0, 1));
    const float hinge = RudderHingeZ(s, side);
    std::vector<Ring> rings;
    for (float f : {0.0f, 0.5f, 1.0f}) {
        const WingStation w = FinAt(s, f, side);
        // The 1 + `kGap` cancels the gap taken off below, so a helicopter's fin runs to exactly 1,
        // the full chord.
        const float cut = s.family == Family::Helicopter ? 1.0f + kGap : (w.leadingEdge.z - hinge) / w.chord;
        // The gap is taken on both sides of the hinge here, so fin and rudder stand 4% of the
        // chord apart.
        rings.push_back(rudder ? Airfoil(w.leadingEdge, Vec3(0, 0, -1), thick, w.chord, 0.1f, cut + kGap, 1.0f, 12)
                               : Airfoil(w.leadingEdge, Vec3(0, 0, -1), thick, w.chord, 0.1f, 0.0f, cut - kGap, 12));
    }
    return rings;
}

// The values go to FinAt as its side: 0 for a single fin, -1 and 1 for a pair. BuildAircraftPart
// also uses their number to decide which rudder a name means.
std::vector<float> FinSides(const Painter& p) {
    if (p.layout.twinFins) return {-1.0f, 1.0f};
    return {0.0f};
}

void Fins(MeshData& out, const Painter& p) {
    for (float side : FinSides(p)) Loft(out, FinRings(p.s, side, false), p.Fin());
}

// ---- engines, struts and the helicopter's mast ------------------------------------

// A pod along z: its front at `front`, `length` long, round with `radius`.
void Pod(MeshData& out, Vec3 front, float length, float radius, const Painter& p, bool intake) {
    // Pairs of distance along the pod and share of the full radius: widest at a fifth of the
    // length, then tapering to 0.55 at the rear.
    static constexpr float kProfile[][2] = {{0.0f, 0.78f}, {0.06f, 0.95f}, {0.2f, 1.0f}, {0.7f, 0.92f}, {1.0f, 0.55f}};
    std::vector<Ring> rings;
    for (const auto& [t, k] : kProfile)
        rings.push_back(Oval(front - Vec3(0, 0, t * length), radius * k, radius * k, 12));
    const Vec3 trim = p.Trim(), base = p.Base();
    Loft(out, rings, [=](const Vec3& at) {
        const float t = (front.z - at.z) / length;
        // The next ring lies at 0.06, so this catches only the front end, dark for an intake. A
        // nacelle passes false and keeps the trim colour there.
        if (t < 0.005f && intake) return kNozzle;
        if (t > 0.995f) return kNozzle;
        return t < 0.12f ? trim : base;
    });
}

// A square bar from `a` to `b`.
void Strut(MeshData& out, Vec3 a, Vec3 b, float thickness, Vec3 tint) {
    // The ends must differ, since a bar of no length has no direction to normalise.
    const Vec3 along = glm::normalize(b - a);
    // Any axis not parallel to the bar will do to find a sideways direction. A nearly vertical bar
    // switches from y to x, because the cross product with y would shrink towards zero.
    const Vec3 u = glm::normalize(glm::cross(along, std::fabs(along.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    const Vec3 v = glm::cross(along, u);
    const float h = thickness * 0.5f;
    // The four corners are listed in order round the bar, so that neighbours in the ring are
    // neighbours on the outline.
    auto ring = [&](Vec3 c) { return Ring{c + (u + v) * h, c + (v - u) * h, c - (u + v) * h, c + (u - v) * h}; };
    Loft(out, {ring(a), ring(b)}, Solid(tint));
}

// Jet pods at the exhausts: under the wings on pylons, or on the rear fuselage.
void JetPods(MeshData& out, const Painter& p) {
    const AircraftShape& s = p.s;
    const float length = s.length * 0.17f;
    for (const Exhaust& e : Exhausts(s)) {
        // The exhaust marks the pod's rear end, so the front lies one length ahead of it.
        const Vec3 front = e.position + Vec3(0, 0, length);
        Pod(out, front, length, s.radius * 0.42f, p, true);
        if (s.family == Family::Bizjet) {
            // A level strut from the middle of the pod to the centre line; its inner end lies
            // inside the fuselage.
            Strut(out, e.position + Vec3(0, 0, length * 0.5f), Vec3(0.0f, e.position.y, e.position.z + length * 0.5f),
                  s.radius * 0.15f, p.Base());
            continue;
        }
        const WingStation w = MainWingAt(s, std::fabs(e.position.x) / (s.span * 0.5f));
        const Vec3 root(e.position.x, w.leadingEdge.y, w.leadingEdge.z - w.chord * 0.4f);
        // The pylon runs from 40% of the wing's chord to a point 45% along the pod. Subtracting
        // the negative y raises that end by 0.2 of the radius above the pod's axis.
        Strut(out, root, front - Vec3(0, -s.radius * 0.2f, length * 0.45f), s.radius * 0.12f, p.Base());
    }
}

// The twin's nacelles, from the propeller's hub back past the wing.
void Nacelles(MeshData& out, const Painter& p) {
    for (float side : {1.0f, -1.0f}) {
        const WingStation w = MainWingAt(p.s, 0.33f);
        // The hub sits 0.85 ahead of the leading edge. The length of 0.85 plus 1.1 chords then
        // ends the nacelle a tenth of a chord behind the trailing edge, 0.2 for a chord of 2.
        const Vec3 front(w.leadingEdge.x * side, w.leadingEdge.y - 0.05f, w.leadingEdge.z + 0.85f);
        Pod(out, front, 0.85f + w.chord * 1.1f, p.s.radius * 0.36f, p, false);
    }
}

void RocketBells(MeshData& out, const Painter& p) {
    for (const Exhaust& e : Exhausts(p.s)) {
        std::vector<Ring> bell;
        // From front to back each bell widens from 0.22 to 0.38 of the fuselage's radius, starting
        // 0.5 ahead of the exhaust and ending 0.4 behind it.
        for (float k : {0.0f, 0.5f, 1.0f}) {
            const float r = p.s.radius * (0.22f + 0.16f * k);
            bell.push_back(Oval(e.position + Vec3(0, 0, 0.5f - 0.9f * k), r, r, 12));
        }
        Loft(out, bell, Solid(kNozzle));
    }
}

// The engine housing on the cabin's roof, the rotor's mast and the tail rotor's shaft.
void RotorHousing(MeshData& out, const Painter& p) {
    const AircraftShape& s = p.s;
    // The roof is sampled once and its height used for every ring, so the housing stays level
    // where the fuselage tapers.
    const Vec3 top = FuselageAt(s, 0.3f);
    std::vector<Ring> housing;
    for (float t : {0.18f, 0.24f, 0.36f, 0.47f}) {
        // The first and last rings shrink to 0.6, which rounds the housing off at both ends.
        const float k = t < 0.2f || t > 0.46f ? 0.6f : 1.0f;
        housing.push_back(
            Oval(Vec3(0.0f, top.x + top.z * 0.95f, ZAt(s, t)), s.radius * 0.45f * k, s.radius * 0.28f * k, 12, 3.0f));
    }
    Loft(out, housing, [&p](const Vec3&) { return p.Base(); });
    // The shafts end at the pivots of the moving parts, so a rotor moved in MovingParts takes its
    // shaft along.
    for (const MovingPart& part : MovingParts(s)) {
        if (part.kind == PartKind::Rotor) Strut(out, part.pivot - Vec3(0, 0.6f, 0), part.pivot, 0.18f, kMetal);
        if (part.kind == PartKind::TailRotor) Strut(out, part.pivot - Vec3(0.12f, 0, 0), part.pivot, 0.12f, kMetal);
    }
}

// Propeller aircraft with one engine carry it in the nose, fighters in the fuselage.
void Engines(MeshData& out, const Painter& p) {
    switch (p.s.family) {
        case Family::Airliner:
        case Family::Bizjet:
            return JetPods(out, p);
        case Family::Twin:
            return Nacelles(out, p);
        case Family::Shuttle:
            return RocketBells(out, p);
        case Family::Helicopter:
            return RotorHousing(out, p);
        default:
            return;
    }
}

void BiplaneStruts(MeshData& out, const Painter& p) {
    if (p.s.family != Family::Biplane) return;
    for (float side : {1.0f, -1.0f}) {
        // Two struts per side at 62% of the half span, one near the front of the chord and one
        // near the back. Their upper ends are drawn in by 5%, so they lean inwards.
        for (float f : {0.15f, 0.75f}) {
            const WingStation lo = MainWingAt(p.s, 0.62f), hi = MainWingAt(p.s, 0.62f, true);
            const Vec3 a(lo.leadingEdge.x * side, lo.leadingEdge.y, lo.leadingEdge.z - f * lo.chord);
            const Vec3 b(hi.leadingEdge.x * side * 0.95f, hi.leadingEdge.y, hi.leadingEdge.z - f * hi.chord);
            Strut(out, a, b, 0.07f, p.Trim());
        }
        // A further strut on each side carries the upper wing near its middle, from the fuselage's
        // shoulder to 30% of the chord.
        const WingStation hi = MainWingAt(p.s, 0.08f, true);
        const Vec3 body = FuselageAt(p.s, p.layout.wingZ);
        Strut(out, Vec3(side * body.y * 0.5f, body.x + body.z * 0.8f, hi.leadingEdge.z - 0.3f * hi.chord),
              Vec3(hi.leadingEdge.x * side, hi.leadingEdge.y, hi.leadingEdge.z - 0.3f * hi.chord), 0.06f, kMetal);
    }
}

// ---- the landing gear ---------------------------------------------------------------

// A wheel on an axle along x.
void Wheel(MeshData& out, Vec3 centre, float radius, float width) {
    std::vector<Ring> rings;
    for (float x : {-0.5f, -0.3f, 0.3f, 0.5f}) {
        // The two outer rings are smaller and bevel the tyre's edges: 0.246 against 0.3 in the
        // middle.
        const float r = radius * (std::fabs(x) > 0.4f ? 0.82f : 1.0f);
        Ring ring;
        for (int i = 0; i < 10; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / 10.0f;
            ring.push_back(centre + Vec3(x * width, std::cos(a) * r, std::sin(a) * r));
        }
        rings.push_back(ring);
    }
    Loft(out, rings, Solid(kTyre));
}

void LegWithWheel(MeshData& out, Vec3 top, Vec3 ground, float radius) {
    // `ground` is the point of contact, so the hub lies one radius above it and the tyre just
    // reaches it.
    const Vec3 hub = ground + Vec3(0, radius, 0);
    Strut(out, top, hub + Vec3(0, radius * 0.3f, 0), radius * 0.35f, kMetal);
    Wheel(out, hub, radius, radius * 0.9f);
}

void Skids(MeshData& out, const AircraftShape& s, float depth) {
    for (float side : {1.0f, -1.0f}) {
        const float x = side * s.radius * 0.95f;
        // The rails are 0.1 thick and centred 0.06 above -depth, so their undersides end 0.01
        // above it.
        const Vec3 front(x, -depth + 0.06f, ZAt(s, 0.06f)), back(x, -depth + 0.06f, ZAt(s, 0.48f));
        Strut(out, back, front, 0.1f, kMetal);
        for (float t : {0.15f, 0.38f}) {
            const Vec3 body = FuselageAt(s, t);
            Strut(out, Vec3(x, -depth + 0.06f, ZAt(s, t)),
                  Vec3(side * body.y * 0.5f, body.x - body.z * 0.8f, ZAt(s, t)), 0.08f, kMetal);
        }
    }
}

void Gear(MeshData& out, const Painter& p) {
    const AircraftShape& s = p.s;
    const float depth = p.layout.gearDepth;
    if (s.family == Family::Helicopter) return Skids(out, s, depth);
    // A fifth of the gear's depth within limits: a depth of 1.2 gives a radius of 0.24, while 2
    // would give 0.4 and is held to 0.32.
    const float wheel = std::clamp(depth * 0.2f, 0.18f, 0.32f);
    const WingStation root = MainWingAt(s, 0.0f);
    // A tail dragger's main wheels stand ahead of the wing, as it must rest back on its tail
    // wheel; otherwise they stand behind the middle of the root chord, so that the weight also
    // rests on the nose wheel.
    const float mainZ = p.layout.tailDragger ? root.leadingEdge.z + 0.15f : root.leadingEdge.z - root.chord * 0.55f;
    const Vec3 atMain = FuselageAt(s, 0.5f - mainZ / s.length);
    // The distance of each main wheel from the centre line, not between the two. It is kept at 1.3
    // times the fuselage's half width or more, so the wheels stand clear of the body: an airliner
    // of span 30 gets at least 3.
    const float track = std::max(atMain.y * 1.3f, s.span * (s.family == Family::Airliner ? 0.1f : 0.09f));
    for (float side : {1.0f, -1.0f}) {
        const Vec3 top(side * atMain.y * 0.6f, atMain.x - atMain.z * 0.7f, mainZ);
        LegWithWheel(out, top, Vec3(side * track, -depth, mainZ), wheel);
    }
    if (p.layout.tailDragger) {
        const float t = 0.95f;
        const Vec3 body = FuselageAt(s, t);
        // The tail wheel is placed from the fuselage's underside rather than from `depth`, at half
        // the main wheels' size. The return then skips the nose leg.
        LegWithWheel(out, Vec3(0.0f, body.x - body.z * 0.5f, ZAt(s, t)),
                     Vec3(0.0f, body.x - body.z - 0.3f, ZAt(s, t) - 0.1f), wheel * 0.5f);
        return;
    }
    const float noseT = s.family == Family::Fighter ? 0.2f : 0.1f;
    const Vec3 nose = FuselageAt(s, noseT);
    LegWithWheel(out, Vec3(0.0f, nose.x - nose.z * 0.7f, ZAt(s, noseT)), Vec3(0.0f, -depth, ZAt(s, noseT)),
                 wheel * 0.8f);
}

// ---- the moving parts, each in its own frame ------------------------------------------

void IntoFrame(MeshData& mesh, std::size_t from, const MovingPart& part) {
    const Quat back = glm::conjugate(part.rotation);
    for (std::size_t i = from; i < mesh.vertices.size(); ++i) {
        Vertex& v = mesh.vertices[i];
        v.position = back * (v.position - part.pivot);
        v.normal = back * v.normal;
    }
}

void Aileron(MeshData& out, const Painter& p, bool left) {
    std::vector<Ring> rings;
    // The ends are drawn in by 0.005 of the half span, leaving a slit on either side between the
    // aileron and the fixed wing.
    for (float s : {kAileronFrom + 0.005f, (kAileronFrom + kAileronTo) * 0.5f, kAileronTo - 0.005f}) {
        rings.push_back(WingRing(MainWingAt(p.s, s), p.layout.thickness, kAileronHinge, 1.0f, left));
    }
    Loft(out, rings, p.MainWing(false));
}

void Elevator(MeshData& out, const Painter& p) {
    const float hinge = ElevatorHingeZ(p.s);
    std::vector<Ring> rings;
    // One piece from tip to tip: the sign of `s` picks the side and its size the station. Each
    // section starts at the hinge line, where Tailplane's sections end `kGap` earlier.
    for (float s : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        const WingStation w = TailplaneAt(p.s, std::fabs(s));
        const float from = (w.leadingEdge.z - hinge) / w.chord;
        rings.push_back(WingRing(w, 0.1f, from, 1.0f, s < 0.0f));
    }
    Loft(out, rings, p.Tailplane());
}

// Blades round the part's z axis (a propeller) from `hub` out to `radius`.
void Blades(MeshData& out, const Painter& p, int count, float radius, float chord, float pitch) {
    for (int b = 0; b < count; ++b) {
        const float a = 2.0f * kPi * static_cast<float>(b) / static_cast<float>(count) + 0.3f;
        const Vec3 radial(std::cos(a), std::sin(a), 0.0f);
        const Vec3 tangent(-radial.y, radial.x, 0.0f);
        std::vector<Ring> rings;
        for (float k : {0.08f, 0.35f, 0.7f, 1.0f}) {
            // A blade is twisted because its tip moves faster than its root and needs a flatter
            // angle. A pitch of 30 degrees gives about 35 near the hub and 18 at the tip.
            const float twist = glm::radians(pitch * (1.2f - 0.6f * k));
            const Vec3 back = tangent * std::cos(twist) + Vec3(0, 0, -1) * std::sin(twist);
            const float c = chord * (k < 0.1f ? 0.6f : k > 0.95f ? 0.55f : 1.0f);
            // The leading edge is set 35% of the chord ahead of the radial line, so the blade lies
            // around its own axis instead of trailing from it.
            rings.push_back(Airfoil(radial * (k * radius) - back * (c * 0.35f), back, glm::cross(radial, back), c,
                                    0.12f, 0.0f, 1.0f, 8));
        }
        const Vec3 trim = p.Trim();
        // The outer 14% of each blade wears the trim colour. The distance is measured in x and y,
        // so the paint works only while the blades still turn about z.
        Loft(out, rings,
             [=](const Vec3& at) { return glm::length(Vec3(at.x, at.y, 0.0f)) > radius * 0.86f ? trim : kBlade; });
    }
}

void Propeller(MeshData& out, const Painter& p) {
    const float r = FuselageAt(p.s, 0.0f).y;
    std::vector<Ring> spinner;
    for (float k : {0.0f, 0.4f, 0.75f, 1.0f}) {
        // The spinner's outline is a quarter ellipse that starts as wide as the nose, but no less
        // than 0.12: at k = 0.75 the radius is 0.66 of the base, and at 1 it closes to a point.
        const float w = std::max(r, 0.12f) * std::sqrt(std::max(0.0f, 1.0f - k * k));
        spinner.push_back(Oval(Vec3(0.0f, 0.0f, -0.05f + k * std::max(r, 0.12f) * 1.5f), w, w, 12));
    }
    Loft(out, spinner, Solid(p.Trim()));
    Blades(out, p, p.layout.blades, p.layout.propRadius, p.layout.propRadius * 0.17f, 30.0f);
}

// The main rotor turns about y: the propeller's blades laid flat.
void Rotor(MeshData& out, const Painter& p, bool tail) {
    // Marks where this rotor's vertices begin, so the turn below leaves anything already in `out`
    // alone.
    const std::size_t from = out.vertices.size();
    const float radius = RotorRadius(p.s, tail ? PartKind::TailRotor : PartKind::Rotor);
    Blades(out, p, tail ? 2 : p.layout.blades, radius, tail ? 0.16f : p.s.chord, tail ? 20.0f : 8.0f);
    Loft(out, {Oval(Vec3(0, 0, -0.12f), 0.16f, 0.16f, 10), Oval(Vec3(0, 0, 0.12f), 0.16f, 0.16f, 10)}, Solid(kMetal));
    // Laid into the part's frame: z to y for the main rotor, z to x for the tail's.
    const Quat turn =
        tail ? glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) : glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
    // The turn comes after lofting, since Blades places and paints everything about the z axis.
    for (std::size_t i = from; i < out.vertices.size(); ++i) {
        out.vertices[i].position = turn * out.vertices[i].position;
        out.vertices[i].normal = turn * out.vertices[i].normal;
    }
}

}  // namespace

// Leaves out the ailerons, elevator, rudders, propellers, rotors and gear, which BuildAircraftPart
// makes. The painter is a local that outlives the Loft calls using its paints.
MeshData BuildAircraftBody(const AircraftShape& shape) {
    MeshData out;
    const Painter p{shape};
    Fuselage(out, p);
    Canopy(out, p);
    MainWings(out, p);
    Tailplane(out, p);
    Fins(out, p);
    Engines(out, p);
    BiplaneStruts(out, p);
    return out;
}

// A name that is neither "Gear" nor in this shape's MovingParts gives an empty mesh.
MeshData BuildAircraftPart(const AircraftShape& shape, std::string_view name) {
    MeshData out;
    const Painter p{shape};
    // The gear stays in the aircraft's own axes: it returns before any part's frame is applied.
    if (name == "Gear") {
        Gear(out, p);
        return out;
    }
    for (const MovingPart& part : MovingParts(shape)) {
        if (part.name != name) continue;
        // Propellers and rotors are built round their own origin and return at once. The hinged
        // surfaces are built and painted in the aircraft's axes, so they leave the switch and go
        // through IntoFrame.
        switch (part.kind) {
            case PartKind::Propeller:
                Propeller(out, p);
                return out;
            case PartKind::Rotor:
                Rotor(out, p, false);
                return out;
            case PartKind::TailRotor:
                Rotor(out, p, true);
                return out;
            case PartKind::AileronLeft:
            case PartKind::AileronRight:
                Aileron(out, p, part.kind == PartKind::AileronLeft);
                break;
            case PartKind::Elevator:
                Elevator(out, p);
                break;
            case PartKind::Rudder: {
                // With two fins the name "Rudder" means the one on side -1 and any other rudder
                // name the one on side 1; a single fin is side 0.
                const float side = FinSides(p).size() > 1 ? (name == "Rudder" ? -1.0f : 1.0f) : 0.0f;
                Loft(out, FinRings(shape, side, true), p.Fin());
                break;
            }
        }
        IntoFrame(out, 0, part);
        return out;
    }
    return out;
}

}  // namespace sky::desktop
