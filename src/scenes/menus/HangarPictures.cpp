/*
 * Draws the hangar's badges, icons and confetti from plain rectangles and circles, with no picture
 * files beyond the circle sprite. Each public function makes one parent element, adds its parts
 * through Shape and returns the parent, except MakePlanCaption, which returns its text. Parts made
 * later cover earlier ones, so the order of the calls is part of each drawing, and holes are
 * painted in a background colour rather than cut out. Nearly all measures are fractions of the
 * icon's size, so the icons scale as a whole.
 */
#include "scenes/menus/HangarPictures.h"

#include <algorithm>
#include <cmath>

#include "scenes/menus/MenuUi.h"

namespace sky::menus_ui {
namespace {

constexpr Color kGold = Color::Hex(0xFFC93CFF);
constexpr Color kGoldDark = Color::Hex(0xB8860BFF);

// One part of a picture, centred at `at` from the middle of its parent. It ignores the pointer, so
// an icon on a button does not swallow the button's clicks. `turn` is in degrees, and a positive
// one turns counter-clockwise.
Image& Shape(Engine& engine, GameObject& parent, std::string name, Vec2 at, Vec2 size, Color color, bool round = false,
             float turn = 0.0f) {
    Image& image =
        ui::MakeImage(engine, parent, std::move(name), Layout::Centered(at, size), round ? "circle" : "", color);
    image.raycastTarget = false;
    if (turn != 0.0f) image.transform().SetLocalEulerAngles({0, 0, turn});
    return image;
}

// An upward chevron of width w centred at `at`.
void Chevron(Engine& engine, GameObject& parent, std::string name, Vec2 at, float w, Color color) {
    // For w = 100 each arm is 62 long with its centre 22 from the middle. Turned by 35 degrees it
    // reaches about 25 sideways, so the arms overlap slightly at the tip instead of leaving a gap.
    const float arm = w * 0.62f;
    const float thick = w * 0.16f;
    Shape(engine, parent, name + "L", {at.x - w * 0.22f, at.y}, {arm, thick}, color, false, 35.0f);
    Shape(engine, parent, name + "R", {at.x + w * 0.22f, at.y}, {arm, thick}, color, false, -35.0f);
}

// An eight-pointed star: two squares, one turned, and a round heart.
void Star(Engine& engine, GameObject& parent, std::string name, Vec2 at, float size, Color color, Color heart) {
    // The corners of a square 0.7 of the size wide lie about 0.495 of the size from its centre.
    // Both squares therefore reach the same circle, and the star fills the size asked for.
    Shape(engine, parent, name + "A", at, {size * 0.7f, size * 0.7f}, color);
    Shape(engine, parent, name + "B", at, {size * 0.7f, size * 0.7f}, color, false, 45.0f);
    Shape(engine, parent, name + "C", at, {size * 0.3f, size * 0.3f}, heart, true);
}

// Bronze, silver, gold for the lower, middle and upper ranks.
Color RankMetal(int rank) {
    // One entry per rank 0..6, with a paler gold for the top one. The clamp keeps other ranks
    // inside the table: 9 is drawn in the metal of 6, and -1 in that of 0.
    static constexpr Color kMetals[] = {Color::Hex(0xCD7F32FF), Color::Hex(0xCD7F32FF), Color::Hex(0xC0C6CFFF),
                                        Color::Hex(0xC0C6CFFF), Color::Hex(0xFFC93CFF), Color::Hex(0xFFC93CFF),
                                        Color::Hex(0xFFE680FF)};
    return kMetals[std::clamp(rank, 0, 6)];
}

}  // namespace

// Ranks 0..2 show one to three chevrons, 3..5 one to three stars, and anything higher a star under
// a crown of three dots. A negative rank leaves the disc empty, as its chevron loop does not run.
GameObject& MakeRankBadge(Engine& engine, GameObject& parent, std::string name, const Layout& layout, float size,
                          int rank) {
    GameObject& badge = ui::MakeElement(engine, parent, std::move(name), layout);
    const Color metal = RankMetal(rank);
    const Color field = Color::Hex(0x1C2B45FF);
    Shape(engine, badge, "Rim", {0, 0}, {size, size}, metal, true);
    // Covers the middle of the metal disc and leaves a rim 8 wide at size 100.
    Shape(engine, badge, "Field", {0, 0}, {size * 0.84f, size * 0.84f}, field, true);
    if (rank <= 2) {
        for (int i = 0; i <= rank; ++i) {
            // Centres the stack a little above the middle, first chevron on top. At size 100, rank
            // 2 gives y = 18, 4 and -10, while rank 0 gives just 4.
            const float y =
                size * (0.14f * static_cast<float>(rank) * 0.5f - 0.14f * static_cast<float>(i)) + size * 0.04f;
            Chevron(engine, badge, "Chevron" + std::to_string(i), {0, y}, size * 0.5f, metal);
        }
    } else if (rank <= 5) {
        const int stars = rank - 2;
        for (int i = 0; i < stars; ++i) {
            // Spreads the stars evenly about the centre: three of them at size 100 stand at x =
            // -26, 0 and 26. They are 26 wide as well, so neighbours touch without overlapping; a
            // lone star can be larger.
            const float x = (static_cast<float>(i) - static_cast<float>(stars - 1) * 0.5f) * size * 0.26f;
            Star(engine, badge, "Star" + std::to_string(i), {x, 0}, size * (stars == 1 ? 0.42f : 0.26f), metal, field);
        }
    } else {
        // The star sits slightly low to make room for the crown. At size 100 it ends near y = 19,
        // and the dots begin at 23.
        Star(engine, badge, "Star", {0, -size * 0.04f}, size * 0.46f, metal, field);
        for (int i = 0; i < 3; ++i) {
            const float x = (static_cast<float>(i) - 1.0f) * size * 0.14f;
            Shape(engine, badge, "Crown" + std::to_string(i), {x, size * 0.27f}, {size * 0.08f, size * 0.08f}, metal,
                  true);
        }
    }
    return badge;
}

// Shorthand for a square lock placed by its centre; the overload taking a Layout does the drawing.
GameObject& MakeLockIcon(Engine& engine, GameObject& parent, std::string name, Vec2 at, float size, Color color) {
    return MakeLockIcon(engine, parent, std::move(name), Layout::Centered(at, {size, size}), size, color);
}

// Returns the text, not the strip, so a caller that wants to hide the whole caption has to go
// through the text's parent.
Text& MakePlanCaption(Engine& engine, GameObject& canvas, Vec2 at) {
    // On a dark strip, so it reads over the showroom's bright sky.
    GameObject& strip =
        ui::MakePanel(engine, canvas, "PlansCaption", Layout::Centered(at, {1760, 46}), Color::Hex(0x0B0F16B0));
    // Relies on MakePanel giving the strip an Image, since the pointer is used unchecked. Strip
    // and text both ignore the pointer, so whatever lies beneath them stays clickable.
    strip.GetComponent<Image>()->raycastTarget = false;
    Text& caption = ui::MakeText(engine, strip, "Text", Layout::Stretch(),
                                 "A plan is the blueprint of a hangar aircraft, for your collection: one tap pays "
                                 "its hours once. It unlocks or changes no aircraft.",
                                 28, kWhite);
    caption.raycastTarget = false;
    return caption;
}

// The chip is a child of the plan's button, so it moves and hides with it. The index in its name
// tells the locks of different plans apart.
GameObject& MakePlanLock(Engine& engine, Button& plan, std::size_t index) {
    GameObject& chip = ui::MakeElement(engine, plan.gameObject(), "planNumLock" + std::to_string(index),
                                       Layout::At({1, 1}, {-20, -20}, {40, 40}));
    Shape(engine, chip, "Chip", {0, 0}, {40, 40}, Color::Hex(0x0B0F16D0), true);
    // The overloads of MakeLockIcon differ only in this argument, so Vec2 is spelled out to pick
    // the one that takes a point.
    MakeLockIcon(engine, chip, "Padlock", Vec2{0, 1}, 30, kGold);
    return chip;
}

// The layout places the lock while `size` alone sets how large it is drawn, so the two can differ.
GameObject& MakeLockIcon(Engine& engine, GameObject& parent, std::string name, const Layout& layout, float size,
                         Color color) {
    GameObject& lock = ui::MakeElement(engine, parent, std::move(name), layout);
    const float w = size * 0.7f;
    const float bar = size * 0.12f;
    // At size 100 the posts stand from y = 0 to 36 and the body reaches up to 11. The body is
    // drawn after them and hides their lower ends, which joins the shackle to it.
    Shape(engine, lock, "ShackleL", {-w * 0.3f, size * 0.18f}, {bar, size * 0.36f}, color);
    Shape(engine, lock, "ShackleR", {w * 0.3f, size * 0.18f}, {bar, size * 0.36f}, color);
    Shape(engine, lock, "ShackleTop", {0, size * 0.34f}, {w * 0.72f, bar}, color);
    Shape(engine, lock, "Body", {0, -size * 0.14f}, {w, size * 0.5f}, color);
    Shape(engine, lock, "Keyhole", {0, -size * 0.1f}, {size * 0.14f, size * 0.14f}, Color::Hex(0x111822FF), true);
    return lock;
}

GameObject& MakeCoinIcon(Engine& engine, GameObject& parent, std::string name, Vec2 at, float size) {
    GameObject& coin = ui::MakeElement(engine, parent, std::move(name), Layout::Centered(at, {size, size}));
    Shape(engine, coin, "Edge", {0, 0}, {size, size}, kGoldDark, true);
    // Raising the face gives the coin some thickness: at size 100 the dark edge shows 11 wide at
    // the bottom and only 3 at the top.
    Shape(engine, coin, "Face", {0, size * 0.04f}, {size * 0.86f, size * 0.86f}, kGold, true);
    Shape(engine, coin, "Mark", {0, size * 0.04f}, {size * 0.14f, size * 0.46f}, kGoldDark);
    return coin;
}

GameObject& MakeVideoIcon(Engine& engine, GameObject& parent, std::string name, Vec2 at, float size) {
    GameObject& icon = ui::MakeElement(engine, parent, std::move(name), Layout::Centered(at, {size, size}));
    const Color c = kWhite;
    // The reels rest exactly on the body: at size 100 their lowest point and the body's top edge
    // are both at y = 6.
    Shape(engine, icon, "ReelA", {-size * 0.2f, size * 0.22f}, {size * 0.32f, size * 0.32f}, c, true);
    Shape(engine, icon, "ReelB", {size * 0.14f, size * 0.22f}, {size * 0.32f, size * 0.32f}, c, true);
    Shape(engine, icon, "Body", {-size * 0.04f, -size * 0.12f}, {size * 0.62f, size * 0.36f}, c);
    // A square standing on its corner, with its left half mostly over the body in the same colour,
    // so only a pointed lens shows on the right.
    Shape(engine, icon, "Lens", {size * 0.34f, -size * 0.12f}, {size * 0.2f, size * 0.2f}, c, false, 45.0f);
    return icon;
}

// Picks the drawing by name; a name that matches none of the branches gets the eye at the end
// instead of an error. `ground` has to be the colour behind the emblem, because the ring's hole,
// the shield's band and the eye's pupil are painted with it.
GameObject& MakeTalentEmblem(Engine& engine, GameObject& parent, const std::string& icon, Vec2 at, float s, Color c,
                             Color ground) {
    GameObject& e = ui::MakeElement(engine, parent, "Emblem", Layout::Centered(at, {s, s}));
    if (icon == "crosshair") {
        // The hole goes over the disc and leaves a ring 0.09 of the size thick. The ticks have to
        // come after it, or it would cover their middle.
        Shape(engine, e, "Ring", {0, 0}, {s * 0.8f, s * 0.8f}, c, true);
        Shape(engine, e, "Hole", {0, 0}, {s * 0.62f, s * 0.62f}, ground, true);
        Shape(engine, e, "TickH", {0, 0}, {s, s * 0.07f}, c);
        Shape(engine, e, "TickV", {0, 0}, {s * 0.07f, s}, c);
        Shape(engine, e, "Dot", {0, 0}, {s * 0.16f, s * 0.16f}, c, true);
    } else if (icon == "shield") {
        Shape(engine, e, "Top", {0, s * 0.14f}, {s * 0.64f, s * 0.46f}, c);
        // Turned by 45 degrees, this square is about 0.65 of the size wide, close to the 0.64 of
        // the top, so the sides run into the point without a step.
        Shape(engine, e, "Point", {0, -s * 0.1f}, {s * 0.46f, s * 0.46f}, c, false, 45.0f);
        Shape(engine, e, "Band", {0, s * 0.08f}, {s * 0.08f, s * 0.5f}, ground);
    } else if (icon == "flame") {
        Shape(engine, e, "Base", {0, -s * 0.18f}, {s * 0.56f, s * 0.56f}, c, true);
        Shape(engine, e, "Tip", {0, s * 0.12f}, {s * 0.38f, s * 0.38f}, c, false, 45.0f);
        // The core keeps its own pale colour whatever `c` is.
        Shape(engine, e, "Core", {0, -s * 0.2f}, {s * 0.26f, s * 0.26f}, Color::Hex(0xFFF1B0FF), true);
    } else if (icon == "wings") {
        // Runs for -1 and 1 only, the left and the right wing. Each has three feathers, shorter
        // towards the bottom (0.42, 0.34 and 0.26 of the size), and the sign of `side` mirrors
        // both place and slope so the outer ends hang down. `side + 1` makes the names start with
        // 0 or 2, which avoids a minus sign.
        for (int side = -1; side <= 1; side += 2) {
            const float x = static_cast<float>(side) * s * 0.26f;
            for (int f = 0; f < 3; ++f) {
                Shape(engine, e, "Feather" + std::to_string(side + 1) + std::to_string(f),
                      {x, s * (0.12f - 0.12f * static_cast<float>(f))},
                      {s * (0.42f - 0.08f * static_cast<float>(f)), s * 0.09f}, c, false,
                      static_cast<float>(side) * -18.0f);
            }
        }
        Shape(engine, e, "Heart", {0, 0}, {s * 0.2f, s * 0.2f}, c, true);
    } else if (icon == "bolt") {
        // Upper and lower strokes lean the same way and sit on opposite sides of the centre; the
        // slanted bar between them joins the two into a zigzag.
        Shape(engine, e, "Upper", {s * 0.08f, s * 0.2f}, {s * 0.16f, s * 0.5f}, c, false, -25.0f);
        Shape(engine, e, "Middle", {0, 0}, {s * 0.42f, s * 0.12f}, c, false, 20.0f);
        Shape(engine, e, "Lower", {-s * 0.08f, -s * 0.2f}, {s * 0.16f, s * 0.5f}, c, false, -25.0f);
    } else {
        Shape(engine, e, "LidTop", {0, s * 0.1f}, {s * 0.86f, s * 0.08f}, c, false, 0.0f);
        Shape(engine, e, "LidBottom", {0, -s * 0.1f}, {s * 0.86f, s * 0.08f}, c, false, 0.0f);
        Shape(engine, e, "Iris", {0, 0}, {s * 0.4f, s * 0.4f}, c, true);
        Shape(engine, e, "Pupil", {0, 0}, {s * 0.18f, s * 0.18f}, ground, true);
    }
    return e;
}

// Scatters the pieces over an ellipse set by `size`, not by the parent's real extent, and returns
// them hidden, so the caller has to activate the result. The same arguments give the same picture
// each time. With zero or fewer pieces the loop does not run, so nothing is divided by zero and
// the element stays empty.
GameObject& MakeConfetti(Engine& engine, GameObject& parent, std::string name, Vec2 size, int pieces) {
    static constexpr Color kColours[] = {Color::Hex(0xFFC93CFF), Color::Hex(0xF08A24FF), Color::Hex(0x3C7DD9FF),
                                         Color::Hex(0x5FAD56FF), Color::Hex(0xE15554FF), Color::Hex(0x9B5DE5FF)};
    GameObject& confetti = ui::MakeElement(engine, parent, std::move(name), Layout::Stretch());
    for (int i = 0; i < pieces; ++i) {
        // A fixed scatter: the golden angle spreads the pieces evenly without a random source.
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        const float a = static_cast<float>(i) * 2.39996f;
        // The square root keeps the density even, as area grows with the square of the radius. Of
        // 100 pieces, number 25 has t = 0.25 and lies half way out, with a quarter of the pieces
        // inside it. The factor 0.48 keeps the centres just within `size`.
        const Vec2 at{std::cos(a) * size.x * 0.48f * std::sqrt(t), std::sin(a) * size.y * 0.48f * std::sqrt(t)};
        // Colours repeat every six pieces, and the tilt advances by 47 degrees and wraps at 180,
        // where a rectangle looks the same again: piece 4 gets 188 - 180 = 8 degrees.
        Shape(engine, confetti, "Piece" + std::to_string(i), at, {22, 10}, kColours[i % std::size(kColours)], false,
              std::fmod(static_cast<float>(i) * 47.0f, 180.0f));
    }
    confetti.SetActive(false);
    return confetti;
}

}  // namespace sky::menus_ui
