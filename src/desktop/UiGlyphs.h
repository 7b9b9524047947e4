#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The characters the UI's fonts are baked with, and the UTF-8 decoding that
// turns a UI text into them. Shared by the painter (which builds the atlas from
// the ranges) and the check that every text of the game has its glyphs.
namespace sky::desktop {

struct GlyphRange {
    char32_t first;
    char32_t last;  // inclusive
};

// Latin-1 and Latin Extended-A (the accents of the languages offered), the
// typographic dashes, quotes and ellipsis, and the few signs the HUD and the
// menus use.
std::span<const GlyphRange> UiGlyphRanges();
bool InUiGlyphRanges(char32_t c);
// The ranges as ImGui's zero-terminated pairs.
std::vector<std::uint16_t> UiGlyphRangePairs();

// The code points of a UTF-8 text; false (with `badAt` the byte offset) on a
// malformed, overlong or surrogate sequence.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out, std::size_t* badAt = nullptr);
// The length in bytes of the sequence starting at `text[at]` (1 for a stray byte),
// so a cut never splits a character.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

}  // namespace sky::desktop
