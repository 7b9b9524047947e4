/*
 * Keeps one table of character ranges and handles UTF-8 at the byte level. The membership test and
 * the atlas pairs both read that table, so a range added to it reaches both. The decoder stops at
 * the first bad sequence, while the length helper gives an answer for any bytes.
 */
#include "desktop/UiGlyphs.h"

namespace sky::desktop {
namespace {

// clang-format off
constexpr GlyphRange kRanges[] = {
    {0x0020, 0x00FF},  // Basic Latin and Latin-1: é, ñ, ç, ü, °, ·
    {0x0100, 0x017F},  // Latin Extended-A: ł, ő, ş, č
    {0x2010, 0x2027},  // dashes, curly quotes, bullet, ellipsis
    {0x20AC, 0x20AC},  // euro
    {0x2190, 0x2193},  // arrows for the key names
    {0x2212, 0x2212},  // minus
};
// clang-format on

}  // namespace

std::span<const GlyphRange> UiGlyphRanges() { return kRanges; }

bool InUiGlyphRanges(char32_t c) {
    for (const GlyphRange& r : kRanges) {
        if (c >= r.first && c <= r.last) return true;
    }
    return false;
}

std::vector<std::uint16_t> UiGlyphRangePairs() {
    std::vector<std::uint16_t> pairs;
    for (const GlyphRange& r : kRanges) {
        // Both ends must fit in 16 bits, as those in the table do; the cast would cut a larger one
        // short.
        pairs.push_back(static_cast<std::uint16_t>(r.first));
        pairs.push_back(static_cast<std::uint16_t>(r.last));
    }
    pairs.push_back(0);
    return pairs;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t n = 1;
    if ((lead & 0xE0) == 0xC0)
        n = 2;
    else if ((lead & 0xF0) == 0xE0)
        n = 3;
    else if ((lead & 0xF8) == 0xF0)
        n = 4;
    // Only continuation bytes really present count, so a sequence cut off by the end of the text
    // gives what is left: E2 82 alone gives 2, not 3.
    std::size_t len = 1;
    while (len < n && at + len < text.size() && (static_cast<unsigned char>(text[at + len]) & 0xC0) == 0x80) ++len;
    return len;
}

// Appends to `out` without clearing it, and the code points decoded before a failure stay there.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out, std::size_t* badAt) {
    auto fail = [&](std::size_t at) {
        if (badAt) *badAt = at;
        return false;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        char32_t c = 0;
        char32_t least = 0;  // the smallest value of that length: shorter forms are overlong
        if (lead < 0x80) {
            n = 1, c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            n = 2, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            n = 3, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            n = 4, c = lead & 0x07, least = 0x10000;
        } else {
            return fail(i);
        }
        if (i + n > text.size()) return fail(i);
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return fail(i);
            // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as
            // 0x20AC, the euro.
            c = (c << 6) | (b & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return fail(i);
        out.push_back(c);
        i += n;
    }
    return true;
}

}  // namespace sky::desktop
