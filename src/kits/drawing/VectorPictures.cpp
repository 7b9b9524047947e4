/*
 * Builds the avatars and gift icons as lists of filled shapes in unit-square coordinates and looks
 * them up by sprite name. Each picture function drives a Painter, whose calls append shapes in
 * paint order, and ends with Done, which hands the picture over. Avatars come from table rows,
 * gifts from a function each. All makes the whole set once, on first use, and the public look-ups
 * read that shared list.
 */
#include "kits/drawing/VectorPictures.h"

#include <cmath>
#include <string>

namespace sky::drawing {
namespace {

constexpr float kPi = 3.14159265f;

// A picture put together shape by shape, back to front.
class Painter {
public:
    // The picture holds a view of the name, not a copy, so the name must outlive it; the names
    // used here are string literals.
    explicit Painter(std::string_view sprite) { picture_.sprite = sprite; }

    Painter& Ellipse(Vec2 centre, Vec2 radii, Color c) {
        picture_.shapes.push_back({PictureShapeKind::Ellipse, c, {centre}, radii, 0.0f});
        return *this;
    }
    Painter& Disc(Vec2 centre, float r, Color c) { return Ellipse(centre, {r, r}, c); }
    Painter& Polygon(std::vector<Vec2> outline, Color c) {
        picture_.shapes.push_back({PictureShapeKind::Polygon, c, std::move(outline), {0, 0}, 0.0f});
        return *this;
    }
    Painter& Box(Vec2 min, Vec2 max, Color c) { return Polygon({min, {max.x, min.y}, max, {min.x, max.y}}, c); }
    Painter& Stroke(std::vector<Vec2> line, float width, Color c) {
        picture_.shapes.push_back({PictureShapeKind::Stroke, c, std::move(line), {0, 0}, width});
        return *this;
    }
    // An arc of an ellipse from `from` to `to` radians (0 right, y down: pi/2 is below).
    Painter& Arc(Vec2 centre, Vec2 radii, float from, float to, float width, Color c) {
        std::vector<Vec2> line;
        for (int i = 0; i <= 16; ++i) {
            // Seventeen points make sixteen segments, both ends included. For the smile in Face,
            // from 0.2 to pi - 0.2, step 8 gives pi/2, so its point is {0.5, 0.6}, the lowest of
            // the curve.
            const float a = from + (to - from) * static_cast<float>(i) / 16.0f;
            line.push_back(centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
        }
        return Stroke(std::move(line), width, c);
    }
    // A rounded square over the whole picture, lighter towards the top.
    Painter& Backdrop(Color c) {
        std::vector<Vec2> outline;
        const float r = 0.14f;
        // Ordered to match the angle: with y down, quarter 0 rounds the bottom right corner and
        // quarter 1 the bottom left. Quarter 0 ends at {0.86, 1} and quarter 1 starts at {0.14,
        // 1}, so joining them makes the straight bottom edge. Another order would tangle the
        // outline.
        const Vec2 corners[] = {{1 - r, 1 - r}, {r, 1 - r}, {r, r}, {1 - r, r}};
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i <= 6; ++i) {
                const float a = kPi * 0.5f * (static_cast<float>(k) + static_cast<float>(i) / 6.0f);
                outline.push_back(corners[k] + Vec2{std::cos(a) * r, std::sin(a) * r});
            }
        }
        Polygon(std::move(outline), c);
        return Disc({0.5f, 0.4f}, 0.36f, Light(c, 0.18f));
    }

    // Moves each channel the fraction k of its way to white, leaving alpha alone: 0.5 with k =
    // 0.18 becomes 0.59.
    static Color Light(Color c, float k) {
        return Color{c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
    }
    static Color Dark(Color c, float k) { return Color{c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }

    // Moves the picture out, so this has to be the last call on a Painter.
    VectorPicture Done() { return std::move(picture_); }

private:
    VectorPicture picture_;
};

// Chooses the function that Avatar runs after Face. Sunglasses also makes Face leave out the eyes.
// A new value needs its own case in Avatar, or that avatar is drawn bare-headed.
enum class Headgear { LeatherHelmet, CaptainCap, Sunglasses, Headset, JetHelmet, BaseballCap };

// One row a profile picture: who is drawn, in what colours, wearing what.
struct AvatarLook {
    std::string_view sprite;
    Color backdrop;
    Color skin;
    Color hair;
    Color jacket;
    Headgear headgear;
};

constexpr Color kInk = Color::Hex(0x2A1C17FF);
constexpr Color kSmile = Color::Hex(0x9C3B33FF);
constexpr Color kGoldTrim = Color::Hex(0xF4C542FF);
constexpr Color kGlass = Color::Hex(0x7FC8F8FF);

// clang-format off
const AvatarLook kAvatars[] = {
    {"avatar_pilot",     Color::Hex(0xF2C14EFF), Color::Hex(0xF1C7A1FF), Color::Hex(0x6B4226FF), Color::Hex(0x7A5230FF), Headgear::LeatherHelmet},
    {"avatar_captain",   Color::Hex(0x5FAD56FF), Color::Hex(0xD9A27AFF), Color::Hex(0x8D8D8DFF), Color::Hex(0x1F2E4DFF), Headgear::CaptainCap},
    {"avatar_aviator",   Color::Hex(0x4D9DE0FF), Color::Hex(0xF5D0B0FF), Color::Hex(0xC8862EFF), Color::Hex(0x8B5A2BFF), Headgear::Sunglasses},
    {"avatar_navigator", Color::Hex(0xE15554FF), Color::Hex(0x8D5A3BFF), Color::Hex(0x1E1A18FF), Color::Hex(0x3F6E8CFF), Headgear::Headset},
    {"avatar_ace",       Color::Hex(0x9B5DE5FF), Color::Hex(0xE8B48EFF), Color::Hex(0x3B2A20FF), Color::Hex(0x55606EFF), Headgear::JetHelmet},
    {"avatar_rookie",    Color::Hex(0x3BCEACFF), Color::Hex(0xF7D7BEFF), Color::Hex(0xD9652BFF), Color::Hex(0x2F7DC0FF), Headgear::BaseballCap},
};
// clang-format on

void Face(Painter& p, const AvatarLook& a) {
    // Order matters from here on, as later shapes cover earlier ones: the head hides the top of
    // the neck and the inner half of each ear, since the ears are centred on its edges at x = 0.3
    // and 0.7.
    p.Ellipse({0.5f, 1.0f}, {0.36f, 0.24f}, a.jacket);                      // shoulders
    p.Box({0.44f, 0.62f}, {0.56f, 0.8f}, Painter::Dark(a.skin, 0.15f));     // neck
    p.Ellipse({0.5f, 0.8f}, {0.08f, 0.05f}, Painter::Dark(a.skin, 0.15f));  // collar opening
    p.Disc({0.3f, 0.5f}, 0.045f, Painter::Dark(a.skin, 0.08f));             // ears
    p.Disc({0.7f, 0.5f}, 0.045f, Painter::Dark(a.skin, 0.08f));
    p.Ellipse({0.5f, 0.48f}, {0.2f, 0.225f}, a.skin);                          // head
    p.Ellipse({0.53f, 0.44f}, {0.13f, 0.15f}, Painter::Light(a.skin, 0.12f));  // light on the cheek
    p.Disc({0.38f, 0.56f}, 0.035f, Color::Hex(0xF08A8A66));                    // cheeks
    p.Disc({0.62f, 0.56f}, 0.035f, Color::Hex(0xF08A8A66));
    // The dark lenses would cover this spot, so the eyes are left out. The white glints sit 0.007
    // up and to the right of each pupil's centre.
    if (a.headgear != Headgear::Sunglasses) {
        p.Disc({0.43f, 0.48f}, 0.022f, kInk);
        p.Disc({0.57f, 0.48f}, 0.022f, kInk);
        p.Disc({0.437f, 0.473f}, 0.007f, kWhite);
        p.Disc({0.577f, 0.473f}, 0.007f, kWhite);
    }
    // With y down, angles between 0 and pi are the lower half of the ellipse, so the mouth curves
    // up at its ends.
    p.Arc({0.5f, 0.55f}, {0.065f, 0.05f}, 0.2f, kPi - 0.2f, 0.018f, kSmile);
}

// Uses the hair colour as the leather. The crown's lower edge at y = 0.42 stops above the eyes,
// and the goggles rest on the brow; the strap has to follow the seam and the goggles the strap, as
// each covers part of the one before.
void LeatherHelmet(Painter& p, const AvatarLook& a) {
    const Color strap = Painter::Dark(a.hair, 0.3f);
    p.Ellipse({0.29f, 0.53f}, {0.05f, 0.1f}, a.hair);  // ear flaps
    p.Ellipse({0.71f, 0.53f}, {0.05f, 0.1f}, a.hair);
    p.Polygon({{0.28f, 0.42f}, {0.72f, 0.42f}, {0.7f, 0.3f}, {0.6f, 0.21f}, {0.5f, 0.19f}, {0.4f, 0.21f}, {0.3f, 0.3f}},
              a.hair);
    p.Stroke({{0.5f, 0.19f}, {0.5f, 0.42f}}, 0.016f, strap);   // seam
    p.Stroke({{0.29f, 0.38f}, {0.71f, 0.38f}}, 0.03f, strap);  // goggle strap
    for (float x : {0.41f, 0.59f}) {
        p.Disc({x, 0.37f}, 0.062f, Color::Hex(0xB8BEC7FF));
        p.Disc({x, 0.37f}, 0.045f, kGlass);
        p.Disc({x - 0.015f, 0.355f}, 0.012f, kWhite);
    }
}

void CaptainCap(Painter& p, const AvatarLook& a) {
    for (float x : {0.24f, 0.76f}) p.Box({x - 0.07f, 0.84f}, {x + 0.07f, 0.87f}, kGoldTrim);  // epaulettes
    p.Ellipse({0.5f, 0.585f}, {0.07f, 0.022f}, a.hair);                                       // moustache
    p.Ellipse({0.5f, 0.37f}, {0.2f, 0.05f}, a.hair);                                          // grey temples
    // A fixed navy equal to the captain's jacket in kAvatars; recolouring the row alone would
    // leave the cap behind.
    p.Polygon({{0.29f, 0.34f}, {0.71f, 0.34f}, {0.76f, 0.2f}, {0.5f, 0.15f}, {0.24f, 0.2f}}, Color::Hex(0x1F2E4DFF));
    p.Polygon({{0.3f, 0.31f}, {0.7f, 0.31f}, {0.71f, 0.28f}, {0.29f, 0.28f}}, kWhite);
    p.Ellipse({0.5f, 0.345f}, {0.21f, 0.035f}, Color::Hex(0x111111FF));  // visor
    p.Disc({0.5f, 0.235f}, 0.04f, kGoldTrim);                            // badge
    p.Disc({0.5f, 0.235f}, 0.018f, Painter::Dark(kGoldTrim, 0.3f));
}

void Sunglasses(Painter& p, const AvatarLook& a) {
    p.Ellipse({0.5f, 0.79f}, {0.13f, 0.05f}, kWhite);  // scarf
    p.Polygon({{0.56f, 0.79f}, {0.66f, 0.8f}, {0.74f, 0.95f}, {0.64f, 0.96f}}, kWhite);
    p.Polygon({{0.29f, 0.42f}, {0.31f, 0.3f}, {0.42f, 0.22f}, {0.62f, 0.22f}, {0.72f, 0.3f}, {0.71f, 0.4f}}, a.hair);
    p.Ellipse({0.42f, 0.31f}, {0.12f, 0.05f}, Painter::Light(a.hair, 0.25f));  // a swept fringe
    p.Stroke({{0.3f, 0.46f}, {0.7f, 0.46f}}, 0.014f, Color::Hex(0xC9A227FF));
    for (float x : {0.42f, 0.58f}) {
        p.Ellipse({x, 0.48f}, {0.068f, 0.05f}, Color::Hex(0xC9A227FF));
        p.Ellipse({x, 0.482f}, {0.056f, 0.04f}, Color::Hex(0x1D3B2AFF));
        p.Disc({x - 0.02f, 0.47f}, 0.011f, Color::Hex(0xFFFFFF99));
    }
}

void Headset(Painter& p, const AvatarLook& a) {
    p.Ellipse({0.5f, 0.32f}, {0.205f, 0.12f}, a.hair);  // close-cropped hair
    // From pi to 2 pi the arc passes over the top of the head, from {0.275, 0.5} by {0.5, 0.23} to
    // {0.725, 0.5}; the ear pads then cover its ends.
    p.Arc({0.5f, 0.5f}, {0.225f, 0.27f}, kPi, 2.0f * kPi, 0.035f, Color::Hex(0x30343BFF));
    for (float x : {0.285f, 0.715f}) {
        p.Ellipse({x, 0.51f}, {0.05f, 0.075f}, Color::Hex(0x30343BFF));
        p.Ellipse({x, 0.51f}, {0.028f, 0.05f}, Color::Hex(0xE15554FF));
    }
    p.Stroke({{0.3f, 0.57f}, {0.36f, 0.63f}, {0.45f, 0.64f}}, 0.016f, Color::Hex(0x30343BFF));  // microphone
    p.Disc({0.46f, 0.64f}, 0.022f, Color::Hex(0x30343BFF));
}

void JetHelmet(Painter& p, const AvatarLook& a) {
    (void)a;
    const Color shell = Color::Hex(0xF2F4F7FF);
    // The shell is three convex pieces, two sides and a top, because polygon outlines have to be
    // convex and a single one round the open face would not be.
    p.Polygon({{0.27f, 0.62f}, {0.26f, 0.42f}, {0.34f, 0.42f}, {0.34f, 0.64f}}, shell);
    p.Polygon({{0.66f, 0.42f}, {0.74f, 0.42f}, {0.73f, 0.62f}, {0.66f, 0.64f}}, shell);
    p.Polygon({{0.26f, 0.42f}, {0.32f, 0.26f}, {0.5f, 0.19f}, {0.68f, 0.26f}, {0.74f, 0.42f}}, shell);
    p.Stroke({{0.5f, 0.19f}, {0.5f, 0.36f}}, 0.05f, Color::Hex(0xD7263DFF));  // a racing stripe
    p.Polygon({{0.3f, 0.42f}, {0.33f, 0.32f}, {0.67f, 0.32f}, {0.7f, 0.42f}}, Color::Hex(0xE0A526FF));  // visor up
    p.Stroke({{0.34f, 0.35f}, {0.5f, 0.34f}}, 0.012f, Color::Hex(0xFFFFFFAA));
}

void BaseballCap(Painter& p, const AvatarLook& a) {
    for (Vec2 f : {Vec2{0.41f, 0.53f}, Vec2{0.44f, 0.545f}, Vec2{0.56f, 0.545f}, Vec2{0.59f, 0.53f}})
        p.Disc(f, 0.008f, Color::Hex(0xC0704AFF));     // freckles
    p.Ellipse({0.33f, 0.4f}, {0.04f, 0.06f}, a.hair);  // tufts under the cap
    p.Ellipse({0.67f, 0.4f}, {0.04f, 0.06f}, a.hair);
    p.Ellipse({0.5f, 0.34f}, {0.205f, 0.13f}, Color::Hex(0xF08A24FF));  // crown
    p.Box({0.29f, 0.34f}, {0.71f, 0.37f}, Color::Hex(0xF08A24FF));
    p.Ellipse({0.62f, 0.365f}, {0.2f, 0.035f}, Color::Hex(0xC96A12FF));  // brim
    p.Disc({0.5f, 0.215f}, 0.018f, Color::Hex(0xC96A12FF));              // button on top
    p.Disc({0.45f, 0.3f}, 0.04f, kWhite);                                // a small wing badge
    p.Stroke({{0.4f, 0.3f}, {0.5f, 0.3f}}, 0.012f, Color::Hex(0x2F7DC0FF));
}

// The steps can't be swapped: the backdrop covers the whole square, and the headgear has to
// overlap the face. The switch has no default, so a compiler that warns about unhandled enum
// values can point out a missing case.
VectorPicture Avatar(const AvatarLook& a) {
    Painter p(a.sprite);
    p.Backdrop(a.backdrop);
    Face(p, a);
    switch (a.headgear) {
        case Headgear::LeatherHelmet:
            LeatherHelmet(p, a);
            break;
        case Headgear::CaptainCap:
            CaptainCap(p, a);
            break;
        case Headgear::Sunglasses:
            Sunglasses(p, a);
            break;
        case Headgear::Headset:
            Headset(p, a);
            break;
        case Headgear::JetHelmet:
            JetHelmet(p, a);
            break;
        case Headgear::BaseballCap:
            BaseballCap(p, a);
            break;
    }
    return p.Done();
}

// The timed gifts, each on a clear ground (the panel puts a disc in the gift's
// colour behind it).
VectorPicture GiftWings() {
    Painter p("gift_wing");
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors one set of offsets about the middle: dx = 0.46 gives 0.04 on the left and 0.96
        // on the right. The mirrored outline also runs round the other way.
        const auto x = [side](float dx) { return 0.5f + side * dx; };
        for (int i = 0; i < 3; ++i) {  // three feathers a side, longest on top
            // Rows start at y = 0.3, 0.43 and 0.56 and reach 0.46, 0.38 and 0.3 from the middle.
            // They overlap, and the darker shade of each lower one keeps them apart.
            const float y = 0.3f + 0.13f * static_cast<float>(i), reach = 0.46f - 0.08f * static_cast<float>(i);
            p.Polygon({{x(0.05f), y}, {x(reach), y - 0.1f}, {x(reach - 0.05f), y + 0.03f}, {x(0.05f), y + 0.12f}},
                      Painter::Dark(kWhite, 0.06f * static_cast<float>(i)));
        }
    }
    p.Ellipse({0.5f, 0.48f}, {0.08f, 0.18f}, Color::Hex(0xB5761AFF));
    p.Disc({0.5f, 0.38f}, 0.04f, kWhite);
    return p.Done();
}

VectorPicture GiftSpring() {
    Painter p("gift_spring");
    const Color steel = Color::Hex(0xDDE3EAFF);
    p.Box({0.28f, 0.74f}, {0.72f, 0.8f}, Color::Hex(0x3B4A5CFF));
    std::vector<Vec2> coil;
    // Nine points zigzag from y = 0.72 up to 0.32, swapping sides at each step, to suggest the
    // turns of a coil between the two plates.
    for (int i = 0; i <= 8; ++i) coil.push_back({i % 2 ? 0.66f : 0.34f, 0.72f - 0.05f * static_cast<float>(i)});
    p.Stroke(std::move(coil), 0.05f, steel);
    p.Box({0.3f, 0.22f}, {0.7f, 0.29f}, Color::Hex(0x3B4A5CFF));
    p.Polygon({{0.5f, 0.06f}, {0.6f, 0.2f}, {0.4f, 0.2f}}, kWhite);  // up it goes
    return p.Done();
}

VectorPicture GiftSpark() {
    Painter p("gift_spark");
    p.Polygon({{0.5f, 0.1f}, {0.58f, 0.5f}, {0.5f, 0.9f}, {0.42f, 0.5f}}, kWhite);
    p.Polygon({{0.1f, 0.5f}, {0.5f, 0.42f}, {0.9f, 0.5f}, {0.5f, 0.58f}}, kWhite);
    // The gold diagonals lie over the white rays and are shorter, about 0.33 from the centre
    // against 0.4; the disc then covers the crossing.
    p.Polygon({{0.27f, 0.27f}, {0.53f, 0.47f}, {0.73f, 0.73f}, {0.47f, 0.53f}}, kGoldTrim);
    p.Polygon({{0.73f, 0.27f}, {0.53f, 0.53f}, {0.27f, 0.73f}, {0.47f, 0.47f}}, kGoldTrim);
    p.Disc({0.5f, 0.5f}, 0.08f, kWhite);
    return p.Done();
}

VectorPicture GiftBottle() {
    Painter p("gift_bottle");
    const Color glass = Color::Hex(0xE8F4FFCC);
    p.Box({0.43f, 0.1f}, {0.57f, 0.2f}, Color::Hex(0xA0704AFF));  // cork
    p.Box({0.44f, 0.2f}, {0.56f, 0.34f}, glass);                  // neck
    p.Ellipse({0.5f, 0.6f}, {0.22f, 0.28f}, glass);
    p.Ellipse({0.5f, 0.68f}, {0.19f, 0.18f}, Color::Hex(0xF25F9AFF));  // the colour inside
    p.Ellipse({0.42f, 0.52f}, {0.04f, 0.1f}, Color::Hex(0xFFFFFFAA));  // a shine on the glass
    return p.Done();
}

VectorPicture GiftPaint() {
    Painter p("gift_paint");
    p.Polygon({{0.24f, 0.42f}, {0.76f, 0.42f}, {0.7f, 0.86f}, {0.3f, 0.86f}}, Color::Hex(0xC9D2DCFF));  // the tin
    // As wide as the tin's mouth, from x = 0.24 to 0.76, so it hides the straight top edge; the
    // drip overlaps it in the same colour and reads as one flow.
    p.Ellipse({0.5f, 0.42f}, {0.26f, 0.07f}, Color::Hex(0x2F7DC0FF));
    p.Ellipse({0.38f, 0.55f}, {0.04f, 0.09f}, Color::Hex(0x2F7DC0FF));         // a drip
    p.Stroke({{0.64f, 0.38f}, {0.84f, 0.1f}}, 0.05f, Color::Hex(0xA0704AFF));  // the brush
    p.Box({0.58f, 0.36f}, {0.7f, 0.44f}, Color::Hex(0x2F7DC0FF));
    return p.Done();
}

VectorPicture GiftPet() {
    Painter p("gift_pet");
    const Color fur = Color::Hex(0xD9A066FF);
    // Ears first, so the head hides their inner sides; the muzzle likewise goes before the nose
    // and mouth, which would vanish under it.
    p.Ellipse({0.26f, 0.42f}, {0.1f, 0.2f}, Painter::Dark(fur, 0.35f));  // ears
    p.Ellipse({0.74f, 0.42f}, {0.1f, 0.2f}, Painter::Dark(fur, 0.35f));
    p.Ellipse({0.5f, 0.52f}, {0.26f, 0.28f}, fur);
    p.Ellipse({0.5f, 0.66f}, {0.14f, 0.11f}, Painter::Light(fur, 0.5f));  // muzzle
    p.Disc({0.41f, 0.47f}, 0.035f, kInk);
    p.Disc({0.59f, 0.47f}, 0.035f, kInk);
    p.Ellipse({0.5f, 0.61f}, {0.05f, 0.035f}, kInk);  // nose
    p.Arc({0.5f, 0.66f}, {0.06f, 0.04f}, 0.3f, kPi - 0.3f, 0.016f, kInk);
    p.Box({0.3f, 0.12f}, {0.7f, 0.2f}, Color::Hex(0x3B4A5CFF));  // a pilot's cap
    p.Ellipse({0.5f, 0.2f}, {0.26f, 0.04f}, Color::Hex(0x2A3646FF));
    return p.Done();
}

// The function-local static is built on the first call, by one thread while others wait, and not
// changed afterwards. Pointers and spans into it therefore stay valid until statics are destroyed
// at exit.
const std::vector<VectorPicture>& All() {
    static const std::vector<VectorPicture> pictures = [] {
        std::vector<VectorPicture> out;
        for (const AvatarLook& a : kAvatars) out.push_back(Avatar(a));
        // A new gift function has to be added to this list to be found; a new avatar comes in
        // through its table row.
        for (auto gift : {GiftWings, GiftSpring, GiftSpark, GiftBottle, GiftPaint, GiftPet}) out.push_back(gift());
        return out;
    }();
    return pictures;
}

}  // namespace

const VectorPicture* FindVectorPicture(std::string_view sprite) {
    for (const VectorPicture& p : All()) {
        if (p.sprite == sprite) return &p;
    }
    return nullptr;
}

std::span<const VectorPicture> VectorPictures() { return All(); }

bool IsDrawnPicture(std::string_view sprite) {
    // substr shortens its count for a name shorter than the prefix, so such a name just compares
    // unequal. Only the prefix is tested: a name that begins with it counts, whatever follows.
    return FindVectorPicture(sprite) || sprite.substr(0, kHouseAdPrefix.size()) == kHouseAdPrefix ||
           sprite.substr(0, kOfferPlanePrefix.size()) == kOfferPlanePrefix;
}

bool IsUiShape(std::string_view sprite) {
    return sprite == "circle" || sprite == "dot" || sprite == "knob" || sprite == "pointer";
}

}  // namespace sky::drawing
