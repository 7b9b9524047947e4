/*
 * Turns a row of aircraft measures into geometry: body cross-sections, wing and tail stations, the
 * pivots of moving parts and the points where exhaust leaves. A row is looked up by id, its family
 * picks a layout and a section profile, and the station functions scale those fractions into
 * metres. MovingParts and Exhausts place their items on the same stations, so a changed row or
 * layout moves hinges and nozzles along with the surfaces. The tables are constant and the
 * functions keep no state, so they can be called in any order.
 */
#include "kits/aircraft/AircraftShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace sky::aircraft {
namespace {

// Each colour arrives as 24 bits and is shifted up one byte to make room for 0xFF in the lowest:
// 0xF2913D becomes 0xF2913DFF.
constexpr Livery L(std::uint32_t base, std::uint32_t stripe, std::uint32_t tail, std::uint32_t trim) {
    return Livery{Color::Hex(base << 8 | 0xFF), Color::Hex(stripe << 8 | 0xFF), Color::Hex(tail << 8 | 0xFF),
                  Color::Hex(trim << 8 | 0xFF)};
}

using enum Family;
using enum Pattern;

// The plain rows wear white so a renderer's material colour tints them whole; the
// named rows are the game's aircraft, each in its own livery.
// clang-format off
constexpr AircraftShape kShapes[] = {
    // id              family      length radius span  chord sweep dihed tail  eng  livery: base     stripe    tail      trim       pattern
    {"prop",           Prop,       7.6f,  0.62f, 10.0f, 1.5f,  1.0f, 2.0f, 1.0f,  0, L(0xFFFFFF, 0xD0D4DA, 0xFFFFFF, 0xB8BEC6), Cheatline},
    {"jet",            Fighter,    11.0f, 0.7f,  7.6f,  5.0f, 42.0f,-2.0f, 1.0f,  0, L(0xFFFFFF, 0xD0D4DA, 0xFFFFFF, 0x3A3F47), Spine},
    {"airliner",       Airliner,   13.0f, 0.85f, 13.0f, 2.8f, 28.0f, 6.0f, 1.0f,  0, L(0xFFFFFF, 0xD0D4DA, 0xFFFFFF, 0xB8BEC6), Cheatline},
    {"bizjet",         Bizjet,     10.5f, 0.65f, 10.0f, 1.9f, 22.0f, 4.0f, 1.0f,  0, L(0xFFFFFF, 0xD0D4DA, 0xFFFFFF, 0xB8BEC6), Cheatline},
    {"biplane",        Biplane,    6.8f,  0.55f, 8.0f,  1.3f,  0.0f, 1.5f, 1.0f,  0, L(0xFFFFFF, 0xE4E6EA, 0xFFFFFF, 0xB8BEC6), Wings},
    {"helicopter",     Helicopter, 11.0f, 1.0f,  10.0f, 0.35f, 0.0f, 0.0f, 1.0f,  0, L(0xFFFFFF, 0xD0D4DA, 0xFFFFFF, 0x3A3F47), Band},
    {"shuttle",        Shuttle,    12.0f, 1.1f,  8.0f,  6.5f, 55.0f, 3.0f, 1.0f,  0, L(0xFFFFFF, 0x2B2D33, 0xFFFFFF, 0x2B2D33), TwoTone},
    // the ten flyable aircraft
    {"trainer",        Prop,       7.6f,  0.62f, 10.0f, 1.5f,  1.0f, 2.0f, 1.0f,  0, L(0xF2913D, 0xFFFFFF, 0x2B3A55, 0xF4F4F4), Cheatline},
    {"falcon",         Fighter,    11.0f, 0.7f,  7.6f,  5.0f, 42.0f,-2.0f, 1.0f,  0, L(0xE3E7EC, 0xC8202E, 0xC8202E, 0x1F2630), Spine},
    {"stearman",       Biplane,    7.0f,  0.56f, 8.4f,  1.35f, 0.0f, 1.5f, 1.0f,  0, L(0x2354A8, 0xF2C230, 0xF2C230, 0xC8412E), Wings},
    {"skyhawk",        Prop,       8.0f,  0.64f, 11.0f, 1.5f,  1.0f, 1.5f, 1.05f, 0, L(0xF4F6F8, 0x3D7BD6, 0x3D7BD6, 0xE6B422), Cheatline},
    {"a380",           Airliner,   13.0f, 0.95f, 14.0f, 3.0f, 30.0f, 5.0f, 1.0f,  4, L(0xF4F6F8, 0x1B3F8B, 0x1B3F8B, 0xC9A227), Cheatline},
    {"boing",          Airliner,   13.0f, 0.82f, 13.0f, 2.8f, 26.0f, 6.0f, 1.0f,  2, L(0xF2F4F7, 0xD7263D, 0xD7263D, 0x8A939E), Band},
    {"pitts",          Biplane,    6.2f,  0.55f, 7.2f,  1.25f, 4.0f, 2.0f, 1.0f,  0, L(0xF2C744, 0xD7263D, 0xD7263D, 0x1F2630), Band},
    {"mustang",        Warbird,    9.0f,  0.6f,  10.4f, 2.2f,  4.0f, 6.0f, 1.0f,  0, L(0x6B7A5A, 0xD8D2B8, 0xF2C744, 0xF2C744), TwoTone},
    {"lufthunsa",      Airliner,   13.0f, 0.85f, 13.0f, 2.8f, 28.0f, 6.0f, 1.0f,  2, L(0xF4F5F7, 0x1E2F5A, 0x1E2F5A, 0xF2B705), TwoTone},
    {"rotor",          Helicopter, 11.0f, 1.0f,  10.0f, 0.35f, 0.0f, 0.0f, 1.0f,  0, L(0x2E8B6B, 0xF4F6F8, 0x1F2630, 0xF2C744), Band},
    // the hangar's showroom
    {"cub_trainer",    Prop,       7.2f,  0.6f,  10.6f, 1.6f,  0.0f, 1.0f, 0.95f, 0, L(0xE8C547, 0x1F2630, 0xE8C547, 0x1F2630), Cheatline},
    {"sky_hopper",     Prop,       7.8f,  0.62f, 10.0f, 1.5f,  2.0f, 2.5f, 1.0f,  0, L(0xF4F6F8, 0xD9534F, 0xD9534F, 0xD9534F), Band},
    {"twin_otter",     Twin,       9.5f,  0.8f,  13.0f, 1.7f,  0.0f, 2.0f, 1.0f,  0, L(0xF4F6F8, 0x5BC0DE, 0x5BC0DE, 0x2B3A55), TwoTone},
    {"red_baron",      Biplane,    6.6f,  0.55f, 8.0f,  1.3f,  0.0f, 1.0f, 1.0f,  0, L(0xC9302C, 0x8E1F1B, 0xC9302C, 0xF4F6F8), Spine},
    {"sea_ranger",     Twin,       10.0f, 0.82f, 14.0f, 1.8f,  0.0f, 2.5f, 1.05f, 0, L(0x2E86AB, 0xF4F6F8, 0xF4F6F8, 0xF2C744), Cheatline},
    {"falcon_jet",     Fighter,    10.5f, 0.68f, 7.4f,  4.8f, 40.0f,-2.0f, 1.0f,  0, L(0xA0A7B4, 0x4B5563, 0x4B5563, 0x1F2630), TwoTone},
    {"desert_hawk",    Fighter,    11.5f, 0.72f, 8.2f,  5.2f, 45.0f,-3.0f, 1.05f, 0, L(0xC8A165, 0x8B6B3E, 0x8B6B3E, 0x2B2D2F), Spine},
    {"valkyrie",       Fighter,    12.0f, 0.75f, 8.6f,  5.4f, 38.0f,-2.0f, 1.1f,  0, L(0x4B5D67, 0x9AA8B0, 0x1F2630, 0xD7263D), TwoTone},
    {"jumbo_400",      Airliner,   14.0f, 1.0f,  14.5f, 3.1f, 32.0f, 6.0f, 1.05f, 4, L(0xF4F4F4, 0xC8102E, 0xC8102E, 0x1F3A93), Cheatline},
    {"rescue_heli",    Helicopter, 11.0f, 1.05f, 10.5f, 0.36f, 0.0f, 0.0f, 1.0f,  0, L(0xF08A24, 0xF4F6F8, 0xF4F6F8, 0x1F2630), Band},
    {"stealth_wing",   Fighter,    11.0f, 0.74f, 9.0f,  6.0f, 52.0f,-1.0f, 0.9f,  0, L(0x2B2D42, 0x3A3D57, 0x2B2D42, 0x8D99AE), Spine},
    {"thunderbolt",    Fighter,    11.5f, 0.78f, 8.0f,  5.0f, 35.0f,-1.0f, 1.1f,  0, L(0x6C8EAD, 0xF4F6F8, 0x2E4A6B, 0xF2C744), Band},
    {"star_cruiser",   Shuttle,    12.0f, 1.1f,  8.0f,  6.5f, 55.0f, 3.0f, 1.0f,  0, L(0xF4F6F8, 0x2B2140, 0x8E44AD, 0x8E44AD), TwoTone},
    {"golden_eagle",   Fighter,    11.0f, 0.7f,  7.8f,  5.0f, 44.0f,-2.0f, 1.0f,  0, L(0xD4AF37, 0x1F2630, 0x1F2630, 0xF4F6F8), Band},
    // the private showroom
    {"executive_jet",  Bizjet,     10.5f, 0.65f, 10.0f, 1.9f, 22.0f, 4.0f, 1.0f,  0, L(0xEDEDED, 0x2B3A55, 0x2B3A55, 0xB8860B), Cheatline},
    {"royal_liner",    Airliner,   13.0f, 0.88f, 13.5f, 2.9f, 30.0f, 6.0f, 1.0f,  2, L(0xF4F1E8, 0xB8860B, 0xB8860B, 0x5A3E0B), Cheatline},
    {"diamond_wing",   Bizjet,     11.0f, 0.66f, 10.6f, 2.0f, 26.0f, 4.0f, 1.0f,  0, L(0xF4F6F8, 0x7FDBFF, 0x7FDBFF, 0x1F2630), TwoTone},
    {"sky_palace",     Airliner,   14.0f, 0.98f, 14.5f, 3.1f, 32.0f, 6.0f, 1.05f, 4, L(0xF4F6F8, 0x3D9970, 0x3D9970, 0xF2C744), Band},
};

// Older names of the plain rows.
constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
    {"propeller", "prop"}, {"fighter", "jet"}, {"private_jet", "bizjet"}, {"space_shuttle", "shuttle"},
};

// Indexed by the Family value itself, so the rows have to stay in the order of the enum, and a new
// family needs its row at the matching place.
constexpr Layout kLayouts[] = {
    // wingZ  wingY  taper thick canopyZ canopyLen eng blades propR gear  dragger tTail  twinFins
    {0.36f,  0.9f,  0.7f, 0.13f, 0.30f, 0.20f,  1,  2, 0.95f, 1.2f,  false, false, false},  // Prop
    {0.40f, -0.55f, 0.5f, 0.12f, 0.46f, 0.15f,  1,  4, 1.45f, 1.35f, true,  false, false},  // Warbird
    {0.34f,  0.85f, 0.6f, 0.13f, 0.12f, 0.10f,  2,  3, 1.05f, 1.4f,  false, false, false},  // Twin
    {0.58f, -0.1f,  0.2f, 0.05f, 0.24f, 0.19f,  1,  0, 0.0f,  1.3f,  false, false, true},   // Fighter
    {0.46f, -0.55f, 0.3f, 0.10f, 0.045f, 0.035f,  2,  0, 0.0f,  1.3f,  false, false, false},  // Airliner
    {0.52f, -0.6f,  0.4f, 0.10f, 0.07f, 0.06f,  2,  0, 0.0f,  1.15f, false, true,  false},  // Bizjet
    {0.32f, -0.6f,  0.95f,0.12f, 0.50f, 0.10f,  1,  2, 0.95f, 1.2f,  true,  false, false},  // Biplane
    {0.40f,  0.0f,  1.0f, 0.10f, 0.13f, 0.22f,  1,  4, 5.0f,  1.75f, false, false, false},  // Helicopter
    {0.70f, -0.5f,  0.15f,0.05f, 0.11f, 0.11f,  3,  0, 0.0f,  1.6f,  false, false, false},  // Shuttle
};

// Nose to tail; y, w and h in fractions of the radius.
constexpr Section kProp[]    = {{0.0f,-0.05f,0.3f,0.3f}, {0.03f,-0.05f,0.55f,0.55f}, {0.1f,-0.02f,0.85f,0.82f}, {0.22f,0.02f,0.98f,0.98f}, {0.35f,0.05f,1.0f,1.0f}, {0.5f,0.1f,0.85f,0.88f}, {0.7f,0.2f,0.5f,0.56f}, {0.9f,0.32f,0.22f,0.28f}, {1.0f,0.36f,0.1f,0.14f}};
// In each profile t has to rise from 0 to 1, because FuselageAt walks the sections in order. This
// one starts at 0.3 of the radius, which leaves a blunt face behind the propeller.
constexpr Section kWarbird[] = {{0.0f,0.0f,0.3f,0.3f}, {0.03f,0.0f,0.6f,0.6f}, {0.15f,0.0f,0.85f,0.9f}, {0.35f,0.02f,0.95f,1.0f}, {0.5f,0.05f,0.9f,0.98f}, {0.7f,0.12f,0.6f,0.75f}, {0.9f,0.22f,0.3f,0.45f}, {1.0f,0.26f,0.12f,0.25f}};
// A first section of zero width and height draws the nose to a point, here 0.1 of the radius below
// the axis.
constexpr Section kTwin[]    = {{0.0f,-0.1f,0.0f,0.0f}, {0.03f,-0.1f,0.45f,0.45f}, {0.1f,-0.05f,0.85f,0.85f}, {0.2f,0.0f,1.0f,1.0f}, {0.6f,0.0f,1.0f,1.0f}, {0.8f,0.15f,0.6f,0.65f}, {0.95f,0.3f,0.25f,0.3f}, {1.0f,0.35f,0.12f,0.15f}};
constexpr Section kFighter[] = {{0.0f,-0.1f,0.0f,0.0f}, {0.08f,-0.06f,0.32f,0.28f}, {0.2f,0.0f,0.58f,0.52f}, {0.35f,0.0f,0.8f,0.68f}, {0.55f,0.0f,1.0f,0.72f}, {0.8f,0.0f,0.95f,0.68f}, {0.95f,0.0f,0.75f,0.6f}, {1.0f,0.0f,0.65f,0.55f}};
// The tube is constant from t 0.15 to 0.7. Behind it the centre climbs as the section shrinks, so
// the belly sweeps up from -1.0 to 0.43 of the radius while the top only sinks from 1.0 to 0.67.
constexpr Section kLiner[]   = {{0.0f,-0.15f,0.0f,0.0f}, {0.015f,-0.12f,0.45f,0.45f}, {0.05f,-0.05f,0.8f,0.8f}, {0.1f,0.0f,0.97f,0.97f}, {0.15f,0.0f,1.0f,1.0f}, {0.7f,0.0f,1.0f,1.0f}, {0.8f,0.1f,0.8f,0.8f}, {0.92f,0.35f,0.4f,0.42f}, {1.0f,0.55f,0.1f,0.12f}};
constexpr Section kBizjet[]  = {{0.0f,-0.1f,0.0f,0.0f}, {0.03f,-0.08f,0.5f,0.5f}, {0.1f,0.0f,0.9f,0.9f}, {0.18f,0.0f,1.0f,1.0f}, {0.62f,0.0f,1.0f,1.0f}, {0.82f,0.15f,0.7f,0.7f}, {0.95f,0.35f,0.3f,0.32f}, {1.0f,0.45f,0.12f,0.14f}};
constexpr Section kBiplane[] = {{0.0f,0.0f,0.5f,0.5f}, {0.05f,0.0f,0.9f,0.9f}, {0.15f,0.0f,1.0f,1.0f}, {0.35f,0.05f,1.0f,1.0f}, {0.6f,0.15f,0.65f,0.7f}, {0.85f,0.3f,0.3f,0.35f}, {1.0f,0.35f,0.12f,0.15f}};
// From t 0.52 on the sections form the tail boom, which is thin and raised; the tail rotor takes
// its height from there.
constexpr Section kHeli[]    = {{0.0f,-0.1f,0.25f,0.3f}, {0.05f,0.0f,0.7f,0.75f}, {0.15f,0.0f,0.95f,1.0f}, {0.3f,0.05f,1.0f,1.0f}, {0.42f,0.12f,0.75f,0.8f}, {0.52f,0.3f,0.22f,0.24f}, {0.9f,0.4f,0.13f,0.15f}, {1.0f,0.45f,0.1f,0.13f}};
// The last section is still 0.95 of the radius in half width, a blunt rear with room for the three
// nozzles of Exhausts.
constexpr Section kShuttle[] = {{0.0f,-0.2f,0.0f,0.0f}, {0.03f,-0.15f,0.5f,0.45f}, {0.1f,0.0f,0.85f,0.8f}, {0.2f,0.0f,1.0f,0.9f}, {0.8f,0.0f,1.0f,0.9f}, {1.0f,0.05f,0.95f,0.85f}};
// clang-format on

struct TailMeasures {
    float chord;   // tailplane root chord
    float half;    // tailplane half span
    float height;  // fin height
    float finChord;
};

// Chords and fin height follow the body's length, the half span follows the wing span, and tail
// scales them all. The trainer, 7.6 m long with a 10 m span, gets a tailplane chord of 1.22 m, a
// half span of 2.0 m and a fin 1.44 m high.
TailMeasures TailOf(const AircraftShape& s) {
    const float k = s.tail;
    // A helicopter's span is its rotor's diameter and says nothing about the tail, so these are
    // plain metres, scaled by tail alone.
    if (s.family == Helicopter) return {0.55f * k, 0.8f * k, 1.3f * k, 0.8f * k};
    const float half = (s.family == Fighter ? 0.26f : 0.2f) * s.span * k;
    const float height = (s.family == Fighter ? 0.16f : 0.19f) * s.length * k;
    return {0.16f * s.length * k, half, height, 0.17f * s.length * k};
}

// Builds the rotation whose x axis lies exactly along x, while y is only a hint: its share along x
// is taken out before normalizing, and the cross product supplies z. Aileron hinge lines go in as
// x so that they stay exact. Both vectors must be non-zero and not parallel, or normalize has no
// direction to return.
Quat Basis(Vec3 x, Vec3 y) {
    x = glm::normalize(x);
    y = glm::normalize(y - x * glm::dot(x, y));
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

// In degrees; FinRoot multiplies it by the side, so the two fins lean outwards in opposite
// directions.
constexpr float kFinCant = 18.0f;
constexpr float kTailRotorRadius = 0.85f;

// The fin's root and its upward direction; side -1 / 1 for twin fins, 0 for one.
std::pair<Vec3, Vec3> FinRoot(const AircraftShape& shape, float side) {
    const TailMeasures tm = TailOf(shape);
    // The leading edge lies 1.12 chords ahead of the body's end, which leaves the trailing edge
    // 0.12 of a chord inside it.
    const float zLe = -shape.length * 0.5f + tm.finChord * 1.12f;
    // Samples the body 0.6 of a chord from its end, close to the middle of the fin's root; on the
    // trainer that is t 0.90.
    const float t = 1.0f - (tm.finChord * 0.6f) / shape.length;
    const Vec3 body = FuselageAt(shape, t);
    // The root is sunk to 0.85 of the half height, which keeps it inside a body that narrows
    // towards the tail.
    if (side == 0.0f) return {Vec3(0.0f, body.x + body.z * 0.85f, zLe), Vec3(0, 1, 0)};
    const float cant = glm::radians(kFinCant) * side;
    // The direction has unit length, 0.31 sideways and 0.95 up at 18 degrees, so the fin's height
    // is measured along the slanted fin and not vertically.
    return {Vec3(side * body.y * 0.55f, body.x + body.z * 0.7f, zLe), Vec3(std::sin(cant), std::cos(cant), 0.0f)};
}

}  // namespace

// The table has static storage, so this span and the pointers from FindAircraftShape stay valid
// for the whole run.
std::span<const AircraftShape> AircraftShapes() { return kShapes; }

// An alias is first swapped for the id of a plain row, then the table is searched by exact,
// case-sensitive match: fighter becomes jet and finds the second row. An unknown id yields null,
// so callers have to check.
const AircraftShape* FindAircraftShape(std::string_view id) {
    for (const auto& [alias, to] : kAliases) {
        if (alias == id) id = to;
    }
    for (const AircraftShape& s : kShapes) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

Layout LayoutOf(Family family) { return kLayouts[static_cast<int>(family)]; }

std::span<const Section> SectionsOf(Family family) {
    switch (family) {
        case Prop:
            return kProp;
        case Warbird:
            return kWarbird;
        case Twin:
            return kTwin;
        case Fighter:
            return kFighter;
        case Airliner:
            return kLiner;
        case Bizjet:
            return kBizjet;
        case Biplane:
            return kBiplane;
        case Helicopter:
            return kHeli;
        case Shuttle:
            return kShuttle;
    }
    // Reached only by a value outside the enum; without a default case a compiler can warn when a
    // new family is not handled.
    return kProp;
}

// The origin sits halfway along the body and t runs against z: for a 7.6 m aircraft t 0 gives 3.8,
// t 0.36 gives 1.06 and t 1 gives -3.8. Unlike in FuselageAt, t is not clamped.
float ZAt(const AircraftShape& shape, float t) { return shape.length * (0.5f - t); }

// Interpolates linearly between the two sections around t. The result is three measures and not a
// point: x holds the centre height, y the half width and z the half height. For the trainer at t
// 0.12 the neighbours are 0.1 and 0.22, k is 0.17, and the half width comes to 0.87 of the radius,
// or 0.54 m.
Vec3 FuselageAt(const AircraftShape& shape, float t) {
    const auto sections = SectionsOf(shape.family);
    t = std::clamp(t, 0.0f, 1.0f);
    // Stops at the first section at or beyond t, or at the last one, so section i - 1 exists even
    // for t 0. A profile therefore needs at least two sections.
    std::size_t i = 1;
    while (i + 1 < sections.size() && sections[i].t < t) ++i;
    const Section& a = sections[i - 1];
    const Section& b = sections[i];
    // Two sections at the same t would divide by zero; the test takes the front one instead.
    const float k = b.t > a.t ? std::clamp((t - a.t) / (b.t - a.t), 0.0f, 1.0f) : 0.0f;
    const float r = shape.radius;
    return Vec3(a.y + (b.y - a.y) * k, a.w + (b.w - a.w) * k, a.h + (b.h - a.h) * k) * r;
}

// Follows a straight leading edge from the centre line to the tip. On the trainer the root's
// leading edge is at z 1.44 with a chord of 1.5 m; at the tip x is 5 m and the chord 1.05 m.
WingStation MainWingAt(const AircraftShape& shape, float s, bool upper) {
    const Layout layout = LayoutOf(shape.family);
    // The upper wing is 5 percent wider, 0.3 of a chord further forward and 2.5 radii higher than
    // the lower one, while sweep, dihedral and taper are shared.
    const float half = shape.span * 0.5f * (upper ? 1.05f : 1.0f);
    const float x = s * half;
    // wingZ marks the quarter chord point, so the leading edge lies a quarter of the root chord
    // ahead of it.
    const float rootLe = ZAt(shape, layout.wingZ) + 0.25f * shape.chord + (upper ? 0.3f * shape.chord : 0.0f);
    const float y = layout.wingY * shape.radius + (upper ? 2.5f * shape.radius : 0.0f);
    WingStation w;
    w.chord = shape.chord * (1.0f - (1.0f - layout.taper) * s);
    // Rise and setback both grow with x, so the angles hold along the whole wing: the falcon's 42
    // degrees put its tip, 3.8 m out, 3.42 m behind the root. A negative dihedral makes the tip
    // droop.
    w.leadingEdge =
        Vec3(x, y + x * std::tan(glm::radians(shape.dihedral)), rootLe - x * std::tan(glm::radians(shape.sweep)));
    return w;
}

float TailplaneSpan(const AircraftShape& shape) { return TailOf(shape).half; }
float FinHeight(const AircraftShape& shape) { return TailOf(shape).height; }

// The leading edge is found last, as trailing edge plus chord, so the taper to 0.55 of the root
// chord falls wholly on the front. The height comes from the body's centre line near the tail, or
// from the fin for a T-tail.
WingStation TailplaneAt(const AircraftShape& shape, float s) {
    const TailMeasures tm = TailOf(shape);
    const Layout layout = LayoutOf(shape.family);
    float rootLe = -shape.length * 0.5f + tm.chord * 1.05f;
    float y = FuselageAt(shape, 1.0f - tm.chord * 0.5f / shape.length).x;
    if (layout.tTail) {
        const auto [root, up] = FinRoot(shape, 0.0f);
        y = root.y + tm.height * 0.97f;
        // FinAt tapers the fin so that its tip begins 0.45 of the root chord behind the root's
        // leading edge; the tailplane starts 0.3 of its own chord ahead of that point.
        rootLe = root.z - tm.finChord * 0.45f + tm.chord * 0.3f;  // over the fin's top, not behind it
    }
    // A straight trailing edge, so one elevator hinges across both halves.
    const float te = rootLe - tm.chord;
    WingStation w;
    w.chord = tm.chord * (1.0f - 0.45f * s);
    w.leadingEdge = Vec3(s * tm.half, y + s * tm.half * 0.03f, te + w.chord);
    return w;
}

// Climbs along the fin's own direction, so a canted fin also moves sideways with s, while the
// trailing edge keeps one z from root to tip. That lets MovingParts take the rudder's hinge from
// the root station and run it straight along the fin.
WingStation FinAt(const AircraftShape& shape, float s, float side) {
    const TailMeasures tm = TailOf(shape);
    const auto [root, up] = FinRoot(shape, side);
    const float te = root.z - tm.finChord;
    WingStation w;
    w.chord = tm.finChord * (1.0f - 0.45f * s);
    const Vec3 at = root + up * (s * tm.height);
    w.leadingEdge = Vec3(at.x, at.y, te + w.chord);
    return w;
}

// Names a kind and not a single part: MovingParts itself calls the second of a pair Propeller2 or
// Rudder2.
std::string_view PartName(PartKind kind) {
    switch (kind) {
        case PartKind::Propeller:
            return "Propeller";
        case PartKind::Rotor:
            return "Rotor";
        case PartKind::TailRotor:
            return "TailRotor";
        case PartKind::AileronLeft:
            return "AileronLeft";
        case PartKind::AileronRight:
            return "AileronRight";
        case PartKind::Elevator:
            return "Elevator";
        case PartKind::Rudder:
            return "Rudder";
    }
    return "Part";
}

// The main rotor reaches half the row's span, 5 m for the rotor row. Kinds other than the two
// rotors get the family's propRadius, which is 0 for the jets.
float RotorRadius(const AircraftShape& shape, PartKind kind) {
    if (kind == PartKind::Rotor) return shape.span * 0.5f;
    if (kind == PartKind::TailRotor) return kTailRotorRadius;
    return LayoutOf(shape.family).propRadius;
}

namespace {

void AddAilerons(const AircraftShape& shape, std::vector<MovingPart>& out) {
    auto hinge = [&](float s) {
        const WingStation w = MainWingAt(shape, s);
        return w.leadingEdge - Vec3(0.0f, 0.0f, kAileronHinge * w.chord);
    };
    const Vec3 a = hinge(kAileronFrom), b = hinge(kAileronTo);
    const Vec3 mid = (a + b) * 0.5f;
    const Vec3 up(0, 1, 0);
    out.push_back({PartKind::AileronRight, PartName(PartKind::AileronRight), mid, Basis(b - a, up), Vec3(1, 0, 0)});
    const Vec3 mirror(-1, 1, 1);
    // Mirrored in x with the ends swapped, so this hinge also points towards positive x. Equal
    // angles swing both ailerons the same way, and a roll needs opposite signs.
    out.push_back({PartKind::AileronLeft, PartName(PartKind::AileronLeft), mid * mirror, Basis((a - b) * mirror, up),
                   Vec3(1, 0, 0)});
}

}  // namespace

std::vector<MovingPart> MovingParts(const AircraftShape& shape) {
    std::vector<MovingPart> out;
    const Layout layout = LayoutOf(shape.family);
    const int engines = shape.engines > 0 ? shape.engines : layout.engines;
    if (shape.family == Helicopter) {
        const Vec3 top = FuselageAt(shape, 0.3f);
        // The hub sits 0.45 m above the roof: for the rotor row, with radius 1.0, centre 0.05 plus
        // half height 1.0 plus 0.45 gives y 1.5.
        out.push_back({PartKind::Rotor, "Rotor", Vec3(0.0f, top.x + top.z + 0.45f, ZAt(shape, 0.3f)), Quat(1, 0, 0, 0),
                       Vec3(0, 1, 0)});
        const Vec3 tail = FuselageAt(shape, 0.97f);
        out.push_back({PartKind::TailRotor, "TailRotor", Vec3(tail.y + 0.12f, tail.x + 0.35f, ZAt(shape, 0.97f)),
                       Quat(1, 0, 0, 0), Vec3(1, 0, 0)});
        // Returns before the wing and tail code, so a helicopter gets no ailerons, elevator or
        // rudder.
        return out;
    }
    if (layout.blades > 0 && shape.family == Twin) {
        for (float side : {1.0f, -1.0f}) {
            // Exhausts uses the same 0.33 of the half span, which keeps propeller and exhaust in
            // line; change both together.
            const WingStation w = MainWingAt(shape, 0.33f);
            const Vec3 at(w.leadingEdge.x * side, w.leadingEdge.y - 0.05f, w.leadingEdge.z + 0.85f);
            out.push_back(
                {PartKind::Propeller, side > 0 ? "Propeller" : "Propeller2", at, Quat(1, 0, 0, 0), Vec3(0, 0, 1)});
        }
    } else if (layout.blades > 0 && engines > 0) {
        const Vec3 nose = FuselageAt(shape, 0.0f);
        out.push_back({PartKind::Propeller, "Propeller", Vec3(0.0f, nose.x, ZAt(shape, 0.0f) + 0.05f), Quat(1, 0, 0, 0),
                       Vec3(0, 0, 1)});
    }
    AddAilerons(shape, out);
    if (shape.family != Shuttle) {
        const WingStation root = TailplaneAt(shape, 0.0f);
        const float te = root.leadingEdge.z - root.chord;
        // Measured forward from the trailing edge, which leaves 62 percent of the chord ahead of
        // the hinge. The trainer's 1.22 m chord puts the pivot 0.46 m in front of the trailing
        // edge.
        const Vec3 pivot(0.0f, root.leadingEdge.y, te + (1.0f - kElevatorHinge) * root.chord);
        out.push_back({PartKind::Elevator, "Elevator", pivot, Quat(1, 0, 0, 0), Vec3(1, 0, 0)});
    }
    const float sides[] = {-1.0f, 1.0f};
    // An empty span stands for the single fin and selects side 0 below.
    const std::span<const float> fins = layout.twinFins ? std::span<const float>(sides) : std::span<const float>();
    auto rudder = [&](float side, std::string_view name) {
        const WingStation root = FinAt(shape, 0.0f, side);
        const auto [at, up] = FinRoot(shape, side);
        const float te = root.leadingEdge.z - root.chord;
        const Vec3 pivot(root.leadingEdge.x, root.leadingEdge.y, te + (1.0f - kRudderHinge) * root.chord);
        // Turns about the part's own y, which the basis lays along the fin, so a canted rudder
        // swings about its slanted hinge. For an upright fin the cross product is the x axis and
        // the basis is the identity.
        out.push_back({PartKind::Rudder, name, pivot, Basis(glm::cross(up, Vec3(0, 0, 1)), up), Vec3(0, 1, 0)});
    };
    if (fins.empty()) {
        rudder(0.0f, "Rudder");
    } else {
        rudder(-1.0f, "Rudder");
        rudder(1.0f, "Rudder2");
    }
    return out;
}

// Each family has its own rule, tied to the body or wing stations; only the airliner uses the
// engine count.
std::vector<Exhaust> Exhausts(const AircraftShape& shape) {
    const Layout layout = LayoutOf(shape.family);
    const int engines = shape.engines > 0 ? shape.engines : layout.engines;
    std::vector<Exhaust> out;
    switch (shape.family) {
        case Prop:
        case Warbird:
        case Biplane: {
            const Vec3 at = FuselageAt(shape, 0.12f);
            // The factor 1.02 puts the stacks just outside the skin.
            for (float side : {-1.0f, 1.0f})
                out.push_back({Vec3(side * at.y * 1.02f, at.x - at.z * 0.3f, ZAt(shape, 0.12f)), false});
            break;
        }
        case Twin:
            for (float side : {-1.0f, 1.0f}) {
                const WingStation w = MainWingAt(shape, 0.33f);
                out.push_back(
                    {Vec3(w.leadingEdge.x * side, w.leadingEdge.y - 0.1f, w.leadingEdge.z - w.chord * 1.1f), false});
            }
            break;
        case Fighter:
            out.push_back({Vec3(0.0f, FuselageAt(shape, 1.0f).x, ZAt(shape, 1.0f) - 0.3f), true});
            break;
        case Airliner:
            for (int i = 0; i < engines; ++i) {
                // With four engines the odd ones go outboard: i 0 and 1 take 0.34 and 0.62 on the
                // positive side, and 2 and 3 repeat them on the other. Two engines both sit at
                // 0.36.
                const float s = engines > 2 ? (i % 2 ? 0.62f : 0.34f) : 0.36f;
                const float side = i < (engines + 1) / 2 ? 1.0f : -1.0f;
                const WingStation w = MainWingAt(shape, s);
                out.push_back({Vec3(w.leadingEdge.x * side, w.leadingEdge.y - shape.radius * 0.55f,
                                    w.leadingEdge.z - shape.length * 0.08f),
                               true});
            }
            break;
        case Bizjet:
            for (float side : {-1.0f, 1.0f}) {
                // The body is measured at t 0.8 but the outlet lies further back, at 0.86.
                const Vec3 at = FuselageAt(shape, 0.8f);
                out.push_back(
                    {Vec3(side * (at.y + shape.radius * 0.75f), at.x + at.z * 0.45f, ZAt(shape, 0.86f)), true});
            }
            break;
        case Helicopter: {
            const Vec3 at = FuselageAt(shape, 0.4f);
            out.push_back({Vec3(0.0f, at.x + at.z * 0.9f, ZAt(shape, 0.46f)), true});
            break;
        }
        case Shuttle:
            for (int i = 0; i < 3; ++i) {
                // i - 1 gives -1, 0 and 1, so a radius of 1.1 puts the nozzles about 0.5 m apart;
                // the middle one is raised to form a triangle.
                const float x = (static_cast<float>(i) - 1.0f) * shape.radius * 0.45f;
                const float y = FuselageAt(shape, 1.0f).x + (i == 1 ? shape.radius * 0.35f : -shape.radius * 0.1f);
                out.push_back({Vec3(x, y, ZAt(shape, 1.0f) - 0.5f), true});
            }
            break;
    }
    return out;
}

}  // namespace sky::aircraft
