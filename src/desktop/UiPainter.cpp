/*
 * Turns a frame's list of UI elements into ImGui draw commands and loads the fonts they use. Paint
 * walks the list once and hands each element to a painter for its kind; images branch further by
 * turn, face, fill and sprite name. Elements carry rectangles in pixels with y pointing up, while
 * ImGui's y points down, so each painter flips y against the screen height before it draws.
 * LoadFonts has to succeed before the first Paint, because text painters measure with the fonts it
 * stores. The painters keep no state of their own between elements, but they share the draw list's
 * current texture, which plain fills switch to white and text needs back on the font atlas.
 */
#include "desktop/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "desktop/HouseAdOverlay.h"
#include "desktop/PicturePainter.h"
#include "desktop/UiGlyphs.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"

namespace sky::desktop {

using ui::CornerRadius;
using ui::FilledPart;
using ui::ScreenBox;
using ui::SliderHandleAt;
using ui::SliderTrack;
using ui::ToScreen;
using ui::Turned;

namespace {

// The game's palette for what the scenes leave to the front end.
constexpr Color kAccent = Color::Hex(0xFFB52EFF);  // sunny gold: focus, slider fill
constexpr Color kInk = Color::Hex(0x1B2433FF);     // text on light fields
constexpr Color kPlaceholder = Color::Hex(0x7D8798FF);
// The alpha 0x66 is 0.4 and multiplies with the caller's: a flat panel asks for 0.8, so its shadow
// ends at 0.32 opacity.
constexpr Color kShadow = Color::Hex(0x0A101C66);

// The extra alpha multiplies the colour's own. Channels are clamped before rounding, so callers
// may brighten past 1: a red of 0.9 scaled by 1.18 is 1.062 and packs as 255 instead of spilling
// into the next channel.
ImU32 Pack(const Color& c, float alpha = 1.0f) {
    auto to8 = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(to8(c.r), to8(c.g), to8(c.b), to8(c.a * alpha));
}
Color Scaled(const Color& c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each channel halfway to the colour's luminance, so a disabled control keeps a hint of its
// hue. For kAccent the luminance is about 0.74, which lifts blue from 0.18 to 0.46 and lowers red
// from 1 to 0.87.
Color Greyed(const Color& c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return Color{(c.r + l) * 0.5f, (c.g + l) * 0.5f, (c.b + l) * 0.5f, c.a};
}
// The weights add up to 1, so white gives 1 and black 0, and callers can compare the result with
// fixed thresholds.
float Luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

ImVec2 V(Vec2 p) { return ImVec2(p.x, p.y); }

// Pixels with y down: min is the upper left corner and max the lower right, so adding to y moves a
// box down the screen.
struct Box {
    ImVec2 min;
    ImVec2 max;
};
Box ToBox(const Rect& r, float screenH) {
    const ScreenBox b = ToScreen(r, screenH);
    return Box{V(b.min), V(b.max)};
}

// Flat fills drawn while it lives read the white texture instead of the font atlas.
// Only fills: the atlas also holds the anti-aliased line texture, and text.
class Flat {
public:
    Flat(ImDrawList& draw, unsigned white) : draw_(draw) {
        // ImGui still writes atlas coordinates for its fills; on an all-white texture any
        // coordinate reads white, so only the vertex colour shows.
        draw_.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(white)));
    }
    ~Flat() { draw_.PopTextureID(); }
    // A copy would pop the texture a second time and unbalance ImGui's stack.
    Flat(const Flat&) = delete;
    Flat& operator=(const Flat&) = delete;

private:
    ImDrawList& draw_;
};

bool IsRound(const std::string& sprite) { return sprite == "circle" || sprite == "dot" || sprite == "knob"; }

}  // namespace

// ---- painter -------------------------------------------------------------------

bool UiPainter::LoadFonts(std::string& error) {
    const std::filesystem::path dir = SKY_FONT_DIR;
    const std::string regular = (dir / "DejaVuSans.ttf").string();
    const std::string bold = (dir / "DejaVuSans-Bold.ttf").string();
    // Checked first because ImGui asserts by default on a font file it cannot open; this way the
    // caller gets a message.
    if (!std::filesystem::exists(regular) || !std::filesystem::exists(bold)) {
        error = "font not found: " + regular + " (install fonts-dejavu-core)";
        return false;
    }
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Kept in a member because ImGui stores the pointer to the ranges and reads it when the atlas
    // is built, after this function has returned.
    glyphRanges_ = UiGlyphRangePairs();
    // The cast below reads the 16-bit pairs as ImWchar; an ImGui built with 32-bit characters must
    // fail here and not misread them.
    static_assert(sizeof(ImWchar) == sizeof(std::uint16_t));
    const auto* ranges = reinterpret_cast<const ImWchar*>(glyphRanges_.data());
    auto add = [&](const std::string& file, float pixels) {
        return atlas.AddFontFromFileTTF(file.c_str(), pixels, nullptr, ranges);
    };
    // ImGui uses the first font in the atlas as its default, so the overlay font has to stay ahead
    // of the others.
    overlay_ = add(regular, 16.0f);
    regularSmall_ = add(regular, 30.0f);
    regularLarge_ = add(regular, 72.0f);
    boldSmall_ = add(bold, 30.0f);
    boldLarge_ = add(bold, 72.0f);
    if (!overlay_ || !regularSmall_ || !regularLarge_ || !boldSmall_ || !boldLarge_) {
        error = "could not load the DejaVu fonts from " + dir.string();
        return false;
    }
    return true;
}

// Picks the baked size that needs the milder scaling: 34 pixels stretches the 30 pixel font by
// about 1.13, while 36 pixels halves the 72 pixel one.
ImFont* UiPainter::FontFor(float pixels, bool bold) const {
    if (bold) return pixels <= 34.0f ? boldSmall_ : boldLarge_;
    return pixels <= 34.0f ? regularSmall_ : regularLarge_;
}

namespace {

// Text laid out in a rectangle by alignment, word-wrapped line by line so centred
// blocks centre every line.
void DrawText(ImDrawList& draw, ImFont* font, float size, const Box& box, const std::string& text, TextAlign align,
              bool wrap, ImU32 colour, bool shadow) {
    if (text.empty() || !font) return;
    const float width = box.max.x - box.min.x;
    // The wrap function wants a factor on the baked size, not pixels: 36 pixel text from the 72
    // pixel font gives 0.5.
    const float scale = size / font->FontSize;
    std::vector<std::pair<const char*, const char*>> lines;
    const char* s = text.c_str();
    const char* end = s + text.size();
    // Splits at newlines first, then wraps each piece. The pairs point into the text itself, which
    // must stay unchanged until the lines are drawn.
    while (s < end) {
        const char* lineEnd = std::find(s, end, '\n');
        const char* at = s;
        while (at < lineEnd) {
            const char* cut = wrap && width > 0 ? font->CalcWordWrapPositionA(scale, at, lineEnd, width) : lineEnd;
            // A word wider than the box is cut after its first character, never inside one.
            if (cut == at)
                cut = at + Utf8SequenceLength(std::string_view(at, static_cast<std::size_t>(lineEnd - at)), 0);
            // By now cut lies past at, so each pass moves forward and the loop ends even in a box
            // narrower than one character. The spaces after a cut are dropped so the next line
            // does not start indented.
            lines.emplace_back(at, cut);
            at = cut;
            while (at < lineEnd && *at == ' ') ++at;
        }
        // An empty line keeps its height through an empty pair: "a\n\nb" makes three lines. A
        // newline at the very end adds none, since the outer loop stops there.
        if (s == lineEnd) lines.emplace_back(s, s);
        s = lineEnd < end ? lineEnd + 1 : end;
    }
    const float lineH = size * 1.15f;
    const float blockH = lineH * static_cast<float>(lines.size());
    // Relies on TextAlign numbering its values row by row from the upper left: 5 gives row 1 and
    // column 2, middle right.
    const int row = static_cast<int>(align) / 3;  // 0 upper, 1 middle, 2 lower
    const int col = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    float y = box.min.y;
    // A block taller than the box overflows evenly at both ends: 92 pixels of text in a box from 0
    // to 40 start at -26. Nothing is clipped here.
    if (row == 1) y = (box.min.y + box.max.y - blockH) * 0.5f;
    if (row == 2) y = box.max.y - blockH;
    for (const auto& [a, b] : lines) {
        const float w = font->CalcTextSizeA(size, 1e9f, 0.0f, a, b).x;
        float x = box.min.x;
        if (col == 1) x = (box.min.x + box.max.x - w) * 0.5f;
        if (col == 2) x = box.max.x - w;
        const float off = std::max(1.0f, size * 0.05f);
        if (shadow)
            draw.AddText(font, size, ImVec2(x + off, y + off + (lineH - size) * 0.5f), IM_COL32(8, 14, 28, 110), a, b);
        // Centres the glyphs in their line: at size 40 a line is 46 high and the text starts 3
        // lower. It comes after the shadow so that it covers it.
        draw.AddText(font, size, ImVec2(x, y + (lineH - size) * 0.5f), colour, a, b);
        y += lineH;
    }
}

// Paints from back to front: the lip, the face, then the highlight. The lip is the whole box moved
// down, so the drawing reaches lip pixels below b; a raised panel gets a darker edge of its own
// colour, a flat one a soft shadow.
void RoundedPanel(ImDrawList& draw, const Box& b, const Color& c, float alpha, float radius, float lip, bool raised) {
    if (lip > 0.0f) {
        draw.AddRectFilled(ImVec2(b.min.x, b.min.y + lip), ImVec2(b.max.x, b.max.y + lip),
                           Pack(raised ? Scaled(c, 0.62f) : kShadow, alpha * (raised ? 1.0f : 0.8f)), radius);
    }
    draw.AddRectFilled(b.min, b.max, Pack(c, alpha), radius);
    if (raised) {
        // A soft highlight over the upper half, as light falls on a rounded key.
        const float mid = b.min.y + (b.max.y - b.min.y) * 0.48f;
        draw.AddRectFilled(b.min, ImVec2(b.max.x, mid), IM_COL32(255, 255, 255, static_cast<int>(34 * alpha)), radius,
                           ImDrawFlags_RoundCornersTop);
    }
}

// A radial fill clockwise from the top; `turnedDegrees` turns it counterclockwise
// (a wheel's sectors).
void PieFill(ImDrawList& draw, const Box& b, const Color& c, float alpha, float amount, float turnedDegrees = 0.0f) {
    const ImVec2 centre((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f);
    const float r = std::min(b.max.x - b.min.x, b.max.y - b.min.y) * 0.5f;
    // With y down, ImGui's angles grow clockwise and minus a quarter turn is the top. An amount of
    // 0.25 fills the upper right quarter; turned by 90 degrees, the same sector starts at the left
    // and fills the upper left one.
    const float start = -3.14159265f * 0.5f - turnedDegrees * 3.14159265f / 180.0f;
    // The centre must be the first point: ImGui fills the path as a fan from it, which lets a
    // sector larger than a half, no longer convex, still fill.
    draw.PathLineTo(centre);
    draw.PathArcTo(centre, r, start, start + 2.0f * 3.14159265f * std::clamp(amount, 0.0f, 1.0f), 48);
    draw.PathFillConvex(Pack(c, alpha));
}

}  // namespace

void UiPainter::Paint(const UiList& list, ImDrawList& draw, Vec2 screenSize, double realTime) const {
    // List order is paint order, so a later element covers an earlier one.
    for (const UiElement& e : list) {
        switch (e.kind) {
            case UiElementKind::Image:
                PaintImage(e, draw, screenSize, realTime);
                break;
            case UiElementKind::Raw:
                PaintRaw(e, draw, screenSize.y);
                break;
            case UiElementKind::Text:
                PaintText(e, draw, screenSize.y);
                break;
            case UiElementKind::Stick:
                PaintStick(e, draw, screenSize.y);
                break;
            case UiElementKind::RoundButton:
                PaintRoundButton(e, draw, screenSize.y);
                break;
        }
    }
    // Comes after the last element, when PaintRaw has made all of this list's texture requests.
    textures_.EndPaint();
}

// A turned element (a needle, a compass card): a turned quad, or a circle moved.
void UiPainter::PaintTurned(const UiElement& e, ImDrawList& draw, float H) const {
    // Turned works in the UI's y-up coordinates, so points are turned first and flipped last; the
    // other way round the turns would run backwards.
    auto toScreen = [&](Vec2 p) { return ImVec2(p.x, H - p.y); };
    const Box box = ToBox(e.rect, H);
    const Vec2 size = e.rect.size();
    Rect shown = e.rect;
    // The fill is cut in the unturned rectangle and its corners are turned afterwards, so a partly
    // filled bar keeps its shape at any angle.
    if (e.type == ImageType::Filled) shown = FilledPart(e.rect, e.fillMethod, e.fillAmount);
    if (e.type == ImageType::Filled && e.fillMethod == FillMethod::Radial360) {
        // A pie is a circle, so turning it comes down to moving its centre and adding the sum of
        // all turns to its starting angle.
        float degrees = 0.0f;
        for (const UiTurn& turn : e.turns) degrees += turn.degrees;
        const Vec2 moved = Turned(e.rect.center(), e.turns) - e.rect.center();
        const Box pie{ImVec2(box.min.x + moved.x, box.min.y - moved.y),
                      ImVec2(box.max.x + moved.x, box.max.y - moved.y)};
        PieFill(draw, pie, e.color, e.alpha, e.fillAmount, degrees);
    } else if (e.sprite == "pointer") {
        // Pointing down before its turns, as unturned.
        draw.AddTriangleFilled(toScreen(Turned({shown.min.x, shown.max.y}, e.turns)),
                               toScreen(Turned(shown.max, e.turns)),
                               toScreen(Turned({shown.center().x, shown.min.y}, e.turns)), Pack(e.color, e.alpha));
    } else if (IsRound(e.sprite)) {
        // A disc looks the same at any angle, so only its centre goes through the turns.
        draw.AddCircleFilled(toScreen(Turned(shown.center(), e.turns)), std::min(size.x, size.y) * 0.5f,
                             Pack(e.color, e.alpha), 40);
    } else {
        draw.AddQuadFilled(toScreen(Turned(shown.min, e.turns)), toScreen(Turned({shown.max.x, shown.min.y}, e.turns)),
                           toScreen(Turned(shown.max, e.turns)), toScreen(Turned({shown.min.x, shown.max.y}, e.turns)),
                           Pack(e.color, e.alpha));
    }
}

// A pill track, a gold fill up to the value and a round handle.
void UiPainter::PaintSlider(const UiElement& e, ImDrawList& draw, float H) const {
    const Vec2 size = e.rect.size();
    const bool vertical = e.direction == SliderDirection::BottomToTop || e.direction == SliderDirection::TopToBottom;
    const float thick = (vertical ? size.x : size.y) * 0.38f;
    const Vec2 ctr = e.rect.center();
    // The track keeps the length SliderTrack gives it and is thinned across its middle: a
    // horizontal slider 40 high has a bar of 15.2 and a handle of radius 20.
    Rect track = SliderTrack(e.rect, e.direction);
    if (vertical)
        track.min.x = ctr.x - thick * 0.5f, track.max.x = ctr.x + thick * 0.5f;
    else
        track.min.y = ctr.y - thick * 0.5f, track.max.y = ctr.y + thick * 0.5f;
    const Box tb = ToBox(track, H);
    draw.AddRectFilled(tb.min, tb.max, Pack(Scaled(e.color, 0.55f), e.alpha), thick * 0.5f);
    const Vec2 handle = SliderHandleAt(track, e.direction, e.value);
    // Starts as the whole track and pulls one end in to the handle. Left to right, a track from 20
    // to 220 with the handle at 70 fills 20 to 70. Here y still points up, so bottom to top moves
    // max.y.
    Rect fill = track;
    switch (e.direction) {
        case SliderDirection::LeftToRight:
            fill.max.x = handle.x;
            break;
        case SliderDirection::RightToLeft:
            fill.min.x = handle.x;
            break;
        case SliderDirection::BottomToTop:
            fill.max.y = handle.y;
            break;
        case SliderDirection::TopToBottom:
            fill.min.y = handle.y;
            break;
    }
    const Box fb = ToBox(fill, H);
    draw.AddRectFilled(fb.min, fb.max, Pack(e.usable ? kAccent : Greyed(kAccent), e.alpha), thick * 0.5f);
    const float hr = (vertical ? size.x : size.y) * 0.5f;
    const ImVec2 hp(handle.x, H - handle.y);
    draw.AddCircleFilled(ImVec2(hp.x, hp.y + hr * 0.12f), hr, Pack(kShadow, e.alpha), 32);
    draw.AddCircleFilled(hp, hr, Pack(e.pressed ? Scaled(kWhite, 0.85f) : kWhite, e.alpha), 32);
    draw.AddCircleFilled(hp, hr * 0.45f, Pack(kAccent, e.alpha), 24);
}

void UiPainter::PaintImage(const UiElement& e, ImDrawList& draw, Vec2 screenSize, double realTime) const {
    const float H = screenSize.y;
    const Box box = ToBox(e.rect, H);
    const Vec2 size = e.rect.size();
    const float ppu = e.pixelsPerUnit;
    const bool raised = e.face == UiFace::Button;
    // Compares sizes alone, with a pixel of slack for rounding: 1919.5 wide still covers a 1920
    // window.
    const bool fullScreen = size.x >= screenSize.x - 1.0f && size.y >= screenSize.y - 1.0f;
    // The first matching branch wins, so the order matters: turns and slider faces come before
    // fills, and pictures found by name before the built-in shapes. Each Flat ends with its
    // branch.
    if (!e.turns.empty()) {
        const Flat flat(draw, textures_.White());
        PaintTurned(e, draw, H);
    } else if (e.face == UiFace::Slider) {
        const Flat flat(draw, textures_.White());
        PaintSlider(e, draw, H);
    } else if (e.type == ImageType::Filled && e.fillMethod == FillMethod::Radial360) {
        const Flat flat(draw, textures_.White());
        PieFill(draw, box, e.color, e.alpha, e.fillAmount);
    } else if (HouseAdOverlay::Draws(e.sprite)) {
        HouseAdOverlay::DrawPicture(draw, box.min, box.max, e.sprite, e.alpha, realTime);
    } else if (const drawing::VectorPicture* picture = drawing::FindVectorPicture(e.sprite)) {
        PaintPicture(e, *picture, draw, H);
    } else if (e.sprite == "pointer") {
        // A wheel's pointer: a triangle pointing down at the wheel.
        const Flat flat(draw, textures_.White());
        draw.AddTriangleFilled(ImVec2(box.min.x, box.min.y), ImVec2(box.max.x, box.min.y),
                               ImVec2((box.min.x + box.max.x) * 0.5f, box.max.y), Pack(e.color, e.alpha));
    } else if (IsRound(e.sprite)) {
        const Flat flat(draw, textures_.White());
        const ImVec2 centre((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
        draw.AddCircleFilled(centre, std::min(size.x, size.y) * 0.5f, Pack(e.color, e.alpha), 40);
    } else if (fullScreen) {
        // Backdrops get a gentle vertical gradient instead of corners.
        const Flat flat(draw, textures_.White());
        const ImU32 top = Pack(Scaled(e.color, 1.18f), e.alpha), bottom = Pack(Scaled(e.color, 0.78f), e.alpha);
        draw.AddRectFilledMultiColor(box.min, box.max, top, top, bottom, bottom);
    } else {
        Rect shown = e.rect;
        if (e.type == ImageType::Filled) shown = FilledPart(e.rect, e.fillMethod, e.fillAmount);
        // A fill thinner than half a pixel is skipped along with its lip, so an empty bar leaves
        // no sliver.
        if (shown.size().x > 0.5f && shown.size().y > 0.5f) {
            // The shadow test reads the colour's own alpha, not e.alpha, so a fading panel does
            // not lose its shadow halfway.
            const float lip = raised ? (e.pressed ? 2.0f : 6.0f) * ppu : (e.color.a > 0.6f ? 5.0f * ppu : 0.0f);
            Box sb = ToBox(shown, H);
            // The face sinks by 4 units while the lip shrinks from 6 to 2, so the button's lowest
            // edge stays 6 units below its rectangle and looks fixed to the ground.
            if (raised && e.pressed) sb.min.y += 4.0f * ppu, sb.max.y += 4.0f * ppu;
            const Flat flat(draw, textures_.White());
            // The corner radius comes from the full rectangle, not the filled part, so it does not
            // change as a bar fills.
            RoundedPanel(draw, sb, e.color, e.alpha, CornerRadius(e.rect, ppu), lip, raised);
        }
    }
    // These add to the background painted above. They run after the Flat guards have ended,
    // because text and lines need the font atlas.
    if (e.face == UiFace::InputField) PaintField(e, draw, H, realTime);
    if (e.face == UiFace::Toggle) PaintCheck(e, draw, H);
}

// A drawn picture; on a button it sits on a shadow and sinks when pressed, as the
// other buttons do.
void UiPainter::PaintPicture(const UiElement& e, const drawing::VectorPicture& picture, ImDrawList& draw,
                             float H) const {
    Box box = ToBox(e.rect, H);
    const float ppu = e.pixelsPerUnit;
    if (e.face == UiFace::Button) {
        const float lip = (e.pressed ? 2.0f : 6.0f) * ppu;
        draw.AddRectFilled(ImVec2(box.min.x, box.min.y + lip), ImVec2(box.max.x, box.max.y + lip),
                           Pack(kShadow, e.alpha), CornerRadius(e.rect, ppu));
        if (e.pressed) box.min.y += 4.0f * ppu, box.max.y += 4.0f * ppu;
    }
    PicturePainter::Draw(draw, box.min, box.max, picture, e.color, e.alpha);
}

void UiPainter::PaintField(const UiElement& e, ImDrawList& draw, float H, double realTime) const {
    const Box box = ToBox(e.rect, H);
    const float ppu = e.pixelsPerUnit;
    const float pad = 18.0f * ppu;
    // Half the field's height up to a cap: at one pixel per unit a field 60 high gets size 30, one
    // 100 high gets 40.
    const float textSize = std::min(e.rect.size().y * 0.5f, 40.0f * ppu);
    const Box inner{ImVec2(box.min.x + pad, box.min.y), ImVec2(box.max.x - pad, box.max.y)};
    const bool empty = e.text.empty();
    ImFont* font = FontFor(textSize, false);
    // Dark ink on light fields, white on dark ones.
    const Color ink = Luminance(e.baseColor) > 0.5f ? kInk : kWhite;
    DrawText(draw, font, textSize, inner, empty ? e.placeholder : e.text, TextAlign::MiddleLeft, false,
             Pack(empty ? kPlaceholder : ink, e.alpha), false);
    if (!e.focused) return;
    draw.AddRect(box.min, box.max, Pack(kAccent, e.alpha), CornerRadius(e.rect, ppu), 0, 3.0f * ppu + 1.0f);
    // The caret shows for the first 0.6 of each second. Returning here skips the caret alone, so
    // anything else a focused field needs must be drawn before this line.
    if (std::fmod(realTime, 1.0) >= 0.6) return;
    // Measured with the same font and size as the text, so the caret sits right behind it. An
    // empty field counts as zero width, which puts the caret at the start of the placeholder.
    const float w = empty ? 0.0f : font->CalcTextSizeA(textSize, 1e9f, 0.0f, e.text.c_str()).x;
    const float cy = (box.min.y + box.max.y) * 0.5f;
    draw.AddRectFilled(ImVec2(inner.min.x + w + 2, cy - textSize * 0.55f),
                       ImVec2(inner.min.x + w + 2 + std::max(2.0f, 3.0f * ppu), cy + textSize * 0.55f),
                       Pack(ink, e.alpha));
}

void UiPainter::PaintCheck(const UiElement& e, ImDrawList& draw, float H) const {
    const Box box = ToBox(e.rect, H);
    const float h = e.rect.size().y;
    const float side = h * 0.62f;
    // 0.19 is half of what the 0.62 box leaves over, so the gaps at the left, top and bottom
    // match: a row 50 high has a box of 31 with 9.5 around it.
    const float x0 = box.min.x + h * 0.19f;
    const float y0 = (box.min.y + box.max.y - side) * 0.5f;
    const ImVec2 a(x0, y0), b(x0 + side, y0 + side);
    draw.AddRectFilled(a, b, Pack(e.isOn ? kAccent : Scaled(kWhite, 0.8f), e.alpha), side * 0.25f);
    if (!e.isOn) return;
    // The tick's corners are fractions of the box with y down, so p2 is its lowest point, where
    // the two strokes meet.
    const ImVec2 p1(a.x + side * 0.22f, a.y + side * 0.52f), p2(a.x + side * 0.42f, a.y + side * 0.72f),
        p3(a.x + side * 0.78f, a.y + side * 0.28f);
    draw.AddLine(p1, p2, Pack(kWhite, e.alpha), side * 0.12f);
    draw.AddLine(p2, p3, Pack(kWhite, e.alpha), side * 0.12f);
}

void UiPainter::PaintText(const UiElement& e, ImDrawList& draw, float H) const {
    const float ppu = e.pixelsPerUnit;
    Box tb = ToBox(e.rect, H);
    if (!e.turns.empty()) {
        // Labels on a turning dial ride with it and stay upright.
        const Vec2 moved = Turned(e.rect.center(), e.turns) - e.rect.center();
        tb.min.x += moved.x, tb.max.x += moved.x;
        tb.min.y -= moved.y, tb.max.y -= moved.y;
    }
    if (e.checkRoom) tb.min.x += (tb.max.y - tb.min.y) * 0.95f;  // leave room for the check box
    // The same 4 units by which a pressed button's face sinks, so a label stays in place on its
    // button.
    if (e.sunk) tb.min.y += 4.0f * ppu, tb.max.y += 4.0f * ppu;
    // Text of 60 pixels or more is bold whatever the element says. Only light colours get a
    // shadow, to stand out on bright backgrounds.
    DrawText(draw, FontFor(e.fontPixels, e.bold || e.fontPixels >= 60.0f), e.fontPixels, tb, e.text, e.alignment,
             e.wrap, Pack(e.color, e.alpha), Luminance(e.color) > 0.6f);
}

// The game's own pixels (a colouring page), uploaded again only when they change.
void UiPainter::PaintRaw(const UiElement& e, ImDrawList& draw, float H) const {
    if (!e.raw) return;
    const unsigned texture = textures_.Get(*e.raw);
    if (!texture) return;
    const Box box = ToBox(e.rect, H);
    // ImGui multiplies the texture by this colour, so opaque white shows the pixels unchanged.
    draw.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), box.min, box.max, ImVec2(0, 0),
                  ImVec2(1, 1), Pack(e.color, e.alpha));
}

void UiPainter::PaintStick(const UiElement& e, ImDrawList& draw, float H) const {
    const ImVec2 centre(e.center.x, H - e.center.y);
    const float r = e.radius;
    draw.AddCircleFilled(centre, r, IM_COL32(20, 30, 50, e.held ? 120 : 80), 48);
    draw.AddCircle(centre, r, IM_COL32(255, 255, 255, 150), 48, 3.0f);
    // The stick's y points up, hence the minus. At full tilt with a radius of 100 the knob's
    // centre is 60 away and its edge at 102, just over the ring.
    const ImVec2 knob(centre.x + e.stick.x * r * 0.6f, centre.y - e.stick.y * r * 0.6f);
    draw.AddCircleFilled(knob, r * 0.42f, IM_COL32(255, 255, 255, e.held ? 230 : 170), 40);
}

void UiPainter::PaintRoundButton(const UiElement& e, ImDrawList& draw, float H) const {
    const ImVec2 centre(e.center.x, H - e.center.y);
    const float r = e.radius;
    draw.AddCircleFilled(ImVec2(centre.x, centre.y + r * 0.08f), r, IM_COL32(10, 16, 28, 90), 40);
    draw.AddCircleFilled(centre, r, e.held ? IM_COL32(255, 140, 30, 230) : IM_COL32(255, 181, 46, 200), 40);
    // The square around the circle serves only to centre the label; without wrapping, a long one
    // runs past the rim equally on both sides.
    const Box box{ImVec2(centre.x - r, centre.y - r), ImVec2(centre.x + r, centre.y + r)};
    DrawText(draw, FontFor(r * 0.45f, true), r * 0.45f, box, e.text, TextAlign::MiddleCenter, false, IM_COL32_WHITE,
             true);
}

}  // namespace sky::desktop
