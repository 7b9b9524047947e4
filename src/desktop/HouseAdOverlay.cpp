/*
 * Paints the ad pictures with ImGui draw-list shapes alone, without textures. DrawPicture clips to
 * the given rectangle and then chooses by prefix: one aircraft on a sky gradient, or DrawScene,
 * which lays out a small scene by name. Scene positions are fractions of the rectangle, so a
 * picture scales with its slot. Nothing is kept between calls; the motion comes from `time` alone.
 * Callers ask Draws first, because DrawPicture takes a name without the plane prefix to be an ad.
 */
#include "desktop/HouseAdOverlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "kits/drawing/VectorPictures.h"

namespace sky::desktop {
namespace {

constexpr std::string_view kAdPrefix = drawing::kHouseAdPrefix;
constexpr std::string_view kPlanePrefix = drawing::kOfferPlanePrefix;

ImU32 Rgba(int r, int g, int b, float alpha, int a = 255) {
    return IM_COL32(r, g, b, static_cast<int>(static_cast<float>(a) * std::clamp(alpha, 0.0f, 1.0f)));
}

// Adds 40 points, 9 degrees apart, to the draw list's pending path, each turned by `turn` radians
// about the centre. The path stays pending, so the caller must fill or stroke it at once, which
// also clears it; otherwise the points would join the next shape. The first point is not repeated
// at the end.
void EllipsePath(ImDrawList& draw, ImVec2 c, ImVec2 radii, float turn) {
    constexpr int kSegments = 40;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSegments;
        const float x = std::cos(a) * radii.x, y = std::sin(a) * radii.y;
        draw.PathLineTo(
            ImVec2(c.x + x * std::cos(turn) - y * std::sin(turn), c.y + x * std::sin(turn) + y * std::cos(turn)));
    }
}

void EllipseFilled(ImDrawList& draw, ImVec2 c, ImVec2 radii, ImU32 colour) {
    EllipsePath(draw, c, radii, 0.0f);
    draw.PathFillConvex(colour);
}

// The closed flag joins the last point back to the first; without it the outline would show a gap
// of one segment.
void EllipseLine(ImDrawList& draw, ImVec2 c, ImVec2 radii, ImU32 colour, float turn, float thickness) {
    EllipsePath(draw, c, radii, turn);
    draw.PathStroke(colour, ImDrawFlags_Closed, thickness);
}

// Mixes each axis by its own fraction: in a rectangle from (0, 0) to (200, 100), the fractions
// (0.5, 0.62) give (100, 62). Fractions outside 0..1 land beyond the edge, where DrawPicture's
// clip cuts them.
ImVec2 Lerp(ImVec2 a, ImVec2 b, float x, float y) { return ImVec2(a.x + (b.x - a.x) * x, a.y + (b.y - a.y) * y); }

// Sky colours of each house ad's scene, top and bottom.
struct SceneLook {
    // Compared with what follows the ad prefix in the sprite name; the scene branches in DrawScene
    // test the same words, so both must change together.
    std::string_view name;
    int top[3];
    int bottom[3];
};
// clang-format off
constexpr SceneLook kLooks[] = {
    {"racing",   {70, 140, 230},  {250, 190, 120}},
    {"coloring", {250, 230, 250}, {200, 160, 240}},
    {"space",    {6, 8, 30},      {40, 20, 80}},
    {"rescue",   {40, 50, 70},    {110, 120, 140}},
    {"airport",  {110, 180, 250}, {220, 240, 255}},
};
// clang-format on

}  // namespace

// substr shortens its count to the text's length, so a name shorter than a prefix simply compares
// unequal.
bool HouseAdOverlay::Draws(std::string_view sprite) {
    return sprite.substr(0, kAdPrefix.size()) == kAdPrefix || sprite.substr(0, kPlanePrefix.size()) == kPlanePrefix;
}

// Only the ad prefix is cut off; another name keeps all its words, so "offer_plane_4" reads "Offer
// plane 4". The cast to unsigned char matters because toupper is undefined for negative values,
// which bytes above 127 can be where char is signed.
std::string HouseAdOverlay::TitleOf(std::string_view sprite) {
    std::string name(sprite.substr(0, kAdPrefix.size()) == kAdPrefix ? sprite.substr(kAdPrefix.size()) : sprite);
    std::replace(name.begin(), name.end(), '_', ' ');
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// The sprite must have passed Draws: in the ad branch, substr throws if the name is shorter than
// the prefix.
void HouseAdOverlay::DrawPicture(ImDrawList& draw, ImVec2 min, ImVec2 max, std::string_view sprite, float alpha,
                                 double time) {
    // The last argument intersects this rectangle with the clip already in force, so a picture
    // inside a scrolled panel stays within the panel too. Several scene shapes run over the edge
    // on purpose and need the clip.
    draw.PushClipRect(min, max, true);
    if (sprite.substr(0, kPlanePrefix.size()) == kPlanePrefix) {
        // atoi needs a terminated text, which a view does not promise, hence the copy. Text that
        // is no number gives 0, which DrawAircraft shows as a light plane.
        const int kind = std::atoi(std::string(sprite.substr(kPlanePrefix.size())).c_str());
        draw.AddRectFilledMultiColor(min, max, Rgba(90, 160, 240, alpha), Rgba(90, 160, 240, alpha),
                                     Rgba(230, 240, 255, alpha), Rgba(230, 240, 255, alpha));
        const ImVec2 c = Lerp(min, max, 0.5f, 0.5f);
        // The span follows the tighter side: a 300 by 100 slot gives min(300, 140) * 0.8 = 112
        // pixels.
        DrawAircraft(draw, c, std::min(max.x - min.x, (max.y - min.y) * 1.4f) * 0.8f, kind, alpha);
    } else {
        DrawScene(draw, min, max, sprite.substr(kAdPrefix.size()), alpha, time);
    }
    draw.PopClipRect();
}

void HouseAdOverlay::DrawScene(ImDrawList& draw, ImVec2 a, ImVec2 b, std::string_view name, float alpha, double time) {
    // Starting at the first row keeps the pointer valid for a name the table lacks.
    const SceneLook* look = &kLooks[0];
    for (const SceneLook& l : kLooks) {
        if (l.name == name) look = &l;
    }
    const ImU32 top = Rgba(look->top[0], look->top[1], look->top[2], alpha);
    const ImU32 bottom = Rgba(look->bottom[0], look->bottom[1], look->bottom[2], alpha);
    draw.AddRectFilledMultiColor(a, b, top, top, bottom, bottom);
    const float w = b.x - a.x, h = b.y - a.y;
    // Runs from 0 up to 1 every six seconds and then jumps back: time 15 gives 3 / 6 = 0.5. The
    // remainder is taken in double, before narrowing, so the motion stays smooth after a long run.
    const float t = static_cast<float>(std::fmod(time, 6.0) / 6.0);
    if (name == "racing") {
        draw.AddRectFilled(Lerp(a, b, 0, 0.62f), b, Rgba(70, 150, 70, alpha));
        draw.AddQuadFilled(Lerp(a, b, 0.45f, 0.62f), Lerp(a, b, 0.55f, 0.62f), Lerp(a, b, 0.95f, 1),
                           Lerp(a, b, 0.05f, 1), Rgba(60, 60, 70, alpha));
        // Over one loop each dash moves down by exactly the spacing of 0.09, so at the end dash 0
        // stands where dash 1 began and the road seems to flow without a break. The last dash
        // leaves through the bottom edge at 0.66 + 0.27 + 0.09 = 1.02.
        for (int i = 0; i < 4; ++i) {
            const float y = 0.66f + 0.09f * static_cast<float>(i) + 0.09f * t;
            draw.AddRectFilled(Lerp(a, b, 0.495f, y), Lerp(a, b, 0.505f, y + 0.04f), Rgba(250, 250, 250, alpha));
        }
        const ImVec2 car = Lerp(a, b, 0.5f, 0.82f);
        draw.AddRectFilled(ImVec2(car.x - w * 0.1f, car.y - h * 0.07f), ImVec2(car.x + w * 0.1f, car.y + h * 0.05f),
                           Rgba(220, 40, 40, alpha), h * 0.03f);
        draw.AddRectFilled(ImVec2(car.x - w * 0.06f, car.y - h * 0.13f), ImVec2(car.x + w * 0.06f, car.y - h * 0.07f),
                           Rgba(150, 200, 240, alpha), h * 0.02f);
        for (float dx : {-0.075f, 0.075f})
            draw.AddCircleFilled(ImVec2(car.x + w * dx, car.y + h * 0.05f), h * 0.035f, Rgba(20, 20, 20, alpha));
    } else if (name == "coloring") {
        const ImVec2 c = Lerp(a, b, 0.42f, 0.55f);
        EllipseFilled(draw, c, ImVec2(w * 0.3f, h * 0.3f), Rgba(245, 225, 190, alpha));
        const int paints[5][3] = {{230, 60, 60}, {250, 200, 40}, {60, 170, 90}, {60, 120, 230}, {160, 70, 200}};
        for (int i = 0; i < 5; ++i) {
            // The angles go from -2.4 to -0.2 radians. As y grows downwards, negative angles lie
            // above the centre, so the paints form an arc along the palette's upper part.
            const float ang = -2.4f + 0.55f * static_cast<float>(i);
            draw.AddCircleFilled(ImVec2(c.x + std::cos(ang) * w * 0.2f, c.y + std::sin(ang) * h * 0.18f), h * 0.06f,
                                 Rgba(paints[i][0], paints[i][1], paints[i][2], alpha));
        }
        // A brush painting a stroke across the palette, over and over.
        const ImVec2 from = Lerp(a, b, 0.25f, 0.72f);
        const ImVec2 tip = Lerp(a, b, 0.25f + 0.4f * t, 0.72f);
        draw.AddLine(from, tip, Rgba(230, 60, 60, alpha), h * 0.05f);
        draw.AddLine(tip, ImVec2(tip.x + w * 0.22f, tip.y - h * 0.45f), Rgba(140, 90, 40, alpha), h * 0.035f);
        draw.AddCircleFilled(tip, h * 0.03f, Rgba(230, 60, 60, alpha));
    } else if (name == "space") {
        for (int i = 0; i < 40; ++i) {
            // Stepping by a fixed fraction and keeping the remainder scatters the stars without a
            // random generator, so they stay put from frame to frame: star 2 has x = 1.236 - 1 =
            // 0.236. Their radii of 1 to 3 pixels do not grow with the slot.
            const float x = std::fmod(static_cast<float>(i) * 0.618f, 1.0f),
                        y = std::fmod(static_cast<float>(i) * 0.377f, 1.0f);
            draw.AddCircleFilled(Lerp(a, b, x, y), 1.0f + static_cast<float>(i % 3), Rgba(255, 255, 255, alpha, 200));
        }
        const ImVec2 planet = Lerp(a, b, 0.3f, 0.6f);
        draw.AddCircleFilled(planet, h * 0.22f, Rgba(230, 140, 60, alpha));
        // Drawn after the planet, so the ring passes in front of it on both sides. With y
        // downwards, the negative turn lifts the right end.
        EllipseLine(draw, planet, ImVec2(h * 0.38f, h * 0.08f), Rgba(250, 220, 160, alpha), -0.3f, h * 0.02f);
        const ImVec2 r = Lerp(a, b, 0.72f, 0.55f - 0.2f * t);
        draw.AddTriangleFilled(ImVec2(r.x, r.y - h * 0.16f), ImVec2(r.x - w * 0.03f, r.y), ImVec2(r.x + w * 0.03f, r.y),
                               Rgba(240, 240, 250, alpha));
        draw.AddRectFilled(ImVec2(r.x - w * 0.03f, r.y), ImVec2(r.x + w * 0.03f, r.y + h * 0.12f),
                           Rgba(240, 240, 250, alpha));
        draw.AddTriangleFilled(ImVec2(r.x - w * 0.02f, r.y + h * 0.12f), ImVec2(r.x + w * 0.02f, r.y + h * 0.12f),
                               ImVec2(r.x, r.y + h * 0.22f), Rgba(255, 160, 40, alpha));
    } else if (name == "rescue") {
        for (int i = 0; i < 3; ++i)
            EllipseFilled(draw, Lerp(a, b, 0.2f + 0.3f * static_cast<float>(i), 0.15f), ImVec2(w * 0.2f, h * 0.12f),
                          Rgba(70, 80, 100, alpha));
        for (int i = 0; i < 24; ++i) {
            // Adding `t` before taking the remainder lets each drop fall one full height per loop
            // and reappear at the top. At t = 1 the drops are back where they were at t = 0, so
            // the restart does not show.
            const float x = std::fmod(static_cast<float>(i) * 0.41f, 1.0f),
                        y = std::fmod(static_cast<float>(i) * 0.29f + t, 1.0f);
            draw.AddLine(Lerp(a, b, x, y), Lerp(a, b, x - 0.02f, y + 0.08f), Rgba(170, 190, 220, alpha, 180), 1.5f);
        }
        DrawAircraft(draw, Lerp(a, b, 0.5f, 0.55f), std::min(w, h * 1.4f) * 0.5f, 9, alpha);
    } else {
        // Takes "airport" and also a name none of the tests above knows, so an ad never comes out
        // as bare sky.
        draw.AddRectFilled(Lerp(a, b, 0, 0.7f), b, Rgba(90, 160, 90, alpha));
        draw.AddQuadFilled(Lerp(a, b, 0.1f, 0.78f), Lerp(a, b, 0.9f, 0.78f), Lerp(a, b, 1.0f, 0.95f),
                           Lerp(a, b, 0.0f, 0.95f), Rgba(70, 70, 80, alpha));
        draw.AddRectFilled(Lerp(a, b, 0.8f, 0.35f), Lerp(a, b, 0.85f, 0.78f), Rgba(220, 220, 230, alpha));
        draw.AddRectFilled(Lerp(a, b, 0.77f, 0.3f), Lerp(a, b, 0.88f, 0.38f), Rgba(80, 160, 210, alpha));
        // Over the loop the jet climbs from (0.2, 0.4) to (0.7, 0.25) of the rectangle.
        DrawAircraft(draw, Lerp(a, b, 0.2f + 0.5f * t, 0.4f - 0.15f * t), std::min(w, h * 1.4f) * 0.35f, 5, alpha);
    }
}

// A side-on silhouette, nose to the right: 4 cargo prop, 5 jet, 6 biplane, 7 V-tail,
// 8 jumbo, 9 helicopter; any other number a light plane.
void HouseAdOverlay::DrawAircraft(ImDrawList& draw, ImVec2 c, float span, int kind, float alpha) {
    const ImU32 body = Rgba(245, 245, 250, alpha);
    const ImU32 trim = kind == 9 ? Rgba(230, 70, 50, alpha) : Rgba(40, 90, 180, alpha);
    // Half the fuselage's length and half its height; the winged parts below are measured in these
    // two. A span of 100 gives 45 and 8, or 55 and 11 for the jumbo.
    const float l = span * (kind == 8 ? 0.55f : 0.45f), r = span * (kind == 8 ? 0.11f : 0.08f);
    // The helicopter shares only the colours with the winged kinds, so it is drawn from `span`
    // directly and returns before their fuselage, tail and wings.
    if (kind == 9) {
        EllipseFilled(draw, c, ImVec2(span * 0.2f, span * 0.12f), trim);
        draw.AddRectFilled(ImVec2(c.x - span * 0.5f, c.y - span * 0.03f),
                           ImVec2(c.x - span * 0.15f, c.y + span * 0.02f), trim);
        draw.AddLine(ImVec2(c.x - span * 0.45f, c.y - span * 0.22f), ImVec2(c.x + span * 0.45f, c.y - span * 0.2f),
                     body, span * 0.02f);
        draw.AddLine(ImVec2(c.x, c.y - span * 0.12f), ImVec2(c.x, c.y - span * 0.21f), body, span * 0.03f);
        draw.AddLine(ImVec2(c.x - span * 0.15f, c.y + span * 0.16f), ImVec2(c.x + span * 0.15f, c.y + span * 0.16f),
                     body, span * 0.02f);
        EllipseFilled(draw, ImVec2(c.x + span * 0.09f, c.y - span * 0.02f), ImVec2(span * 0.07f, span * 0.05f),
                      Rgba(150, 210, 250, alpha));
        return;
    }
    EllipseFilled(draw, c, ImVec2(l, r), body);
    draw.AddLine(ImVec2(c.x - l * 0.9f, c.y), ImVec2(c.x + l * 0.9f, c.y), trim, r * 0.35f);
    // Tail fin (or a V).
    const ImVec2 tail(c.x - l * 0.85f, c.y - r * 0.4f);
    // Both fins start from the same tail point and lean apart, which from the side reads as a V.
    if (kind == 7) {
        draw.AddTriangleFilled(tail, ImVec2(tail.x - l * 0.15f, tail.y - r * 3.0f), ImVec2(tail.x + l * 0.2f, tail.y),
                               trim);
        draw.AddTriangleFilled(tail, ImVec2(tail.x + l * 0.05f, tail.y - r * 2.6f), ImVec2(tail.x + l * 0.25f, tail.y),
                               trim);
    } else {
        draw.AddTriangleFilled(tail, ImVec2(tail.x - l * 0.1f, tail.y - r * 3.0f), ImVec2(tail.x + l * 0.25f, tail.y),
                               trim);
    }
    // Wings: swept for jets, straight for props, two for the biplane.
    const float sweep = (kind == 5 || kind == 8) ? l * 0.25f : 0.0f;
    // The wing hangs down the screen from the fuselage's middle line, as the near wing would look
    // from the side. `sweep` moves only the tip edge towards the tail, so with sweep 0 the front
    // edge still slants a little.
    draw.AddQuadFilled(ImVec2(c.x + l * 0.1f, c.y), ImVec2(c.x - l * 0.15f, c.y),
                       ImVec2(c.x - l * 0.15f - sweep, c.y + r * 3.2f), ImVec2(c.x - sweep, c.y + r * 3.2f), trim);
    if (kind == 6) {
        draw.AddRectFilled(ImVec2(c.x - l * 0.2f, c.y - r * 2.2f), ImVec2(c.x + l * 0.15f, c.y - r * 1.7f), trim);
        draw.AddLine(ImVec2(c.x - l * 0.1f, c.y - r * 1.7f), ImVec2(c.x - l * 0.1f, c.y), body, r * 0.2f);
    }
    // Each engine sits 1.8 of the wing's 3.2 body heights down, a little past halfway, so it
    // follows half of the sweep.
    if (kind == 8) {
        for (float dx : {-0.05f, 0.12f})
            EllipseFilled(draw, ImVec2(c.x + l * dx - sweep * 0.5f, c.y + r * 1.8f), ImVec2(l * 0.08f, r * 0.35f),
                          Rgba(180, 180, 190, alpha));
    }
    // The nose propeller seen edge-on. The test `kind < 4` takes in the light planes, among them
    // the 0 of a name whose number could not be read.
    if (kind == 4 || kind == 6 || kind < 4) {
        draw.AddLine(ImVec2(c.x + l, c.y - r * 1.6f), ImVec2(c.x + l, c.y + r * 1.6f), Rgba(60, 60, 60, alpha),
                     r * 0.25f);
    }
    // Cockpit windows.
    EllipseFilled(draw, ImVec2(c.x + l * 0.72f, c.y - r * 0.35f), ImVec2(l * 0.1f, r * 0.35f),
                  Rgba(150, 210, 250, alpha));
}

}  // namespace sky::desktop
