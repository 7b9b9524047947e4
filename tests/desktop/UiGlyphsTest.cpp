/*
 * Checks that text meant for the screen can be drawn with the UI's fonts. The first test covers
 * the UTF-8 decoder that the next one relies on. That one walks the JSON content and the C++
 * sources, pulls out their strings with two small scanners, and looks up every character in the
 * baked ranges and in both font faces. The last test goes the other way and checks that the ranges
 * hold no character the fonts lack.
 */
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "desktop/UiGlyphs.h"

namespace sky::desktop {
namespace {

namespace fs = std::filesystem;

// For broken input only the refusal is checked, not what is left in the output. The refused cases
// include C0 AF, a slash spelled in two bytes, and ED A0 80, which would be the surrogate U+D800.
TEST(Utf8, DecodesWholeCharactersAndRefusesBrokenOnes) {
    struct Case {
        const char* text;
        std::vector<char32_t> decoded;  // empty with `bad` set
        bool bad;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {"Deutsch",              {'D', 'e', 'u', 't', 's', 'c', 'h'}, false, "plain ASCII"},
        {"Espa\xC3\xB1ol",       {'E', 's', 'p', 'a', 0xF1, 'o', 'l'}, false, "two bytes: n with tilde"},
        {"\xC4\x8C",             {0x10C},                             false, "Latin Extended-A: C with caron"},
        {"\xE2\x80\xA6",         {0x2026},                            false, "three bytes: ellipsis"},
        {"\xF0\x9F\x9B\xA9",     {0x1F6E9},                           false, "four bytes"},
        {"Espa\xC3",             {},                                  true,  "cut short"},
        {"\xC0\xAF",             {},                                  true,  "overlong slash"},
        {"\xED\xA0\x80",         {},                                  true,  "a surrogate"},
        {"\x80",                 {},                                  true,  "a stray continuation byte"},
        {"\xC3\x28",             {},                                  true,  "a lead without its continuation"},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<char32_t> out;
        EXPECT_EQ(DecodeUtf8(c.text, out), !c.bad) << c.why;
        if (!c.bad) {
            EXPECT_EQ(out, c.decoded) << c.why;
        }
    }
    EXPECT_EQ(Utf8SequenceLength("\xC3\xA9x", 0), 2u);
    // The lead byte E2 announces three bytes but only two are there, so the length is cut to 2.
    EXPECT_EQ(Utf8SequenceLength("\xE2\x80", 0), 2u);  // never past the end
    EXPECT_EQ(Utf8SequenceLength("x", 0), 1u);
}

// A font file loaded for glyph look-ups.
class Font {
public:
    // Reads the whole file as raw bytes. A missing or empty file leaves no bytes, and the check
    // for that comes before stbtt_InitFont, which would otherwise read from an empty buffer.
    explicit Font(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        ok_ = !bytes_.empty() && stbtt_InitFont(&info_, reinterpret_cast<const unsigned char*>(bytes_.data()), 0) != 0;
    }
    bool ok() const { return ok_; }
    // stb_truetype returns index 0 for a character the font doesn't map. Call this only once ok()
    // is true, since info_ isn't set up before.
    bool Has(char32_t c) const { return stbtt_FindGlyphIndex(&info_, static_cast<int>(c)) != 0; }

private:
    // info_ keeps a pointer into this buffer, so the bytes must stay in place and unchanged for as
    // long as glyphs are looked up.
    std::vector<char> bytes_;
    stbtt_fontinfo info_{};
    bool ok_ = false;
};

// The texts of C++ string literals, escapes resolved; comments and character
// literals skipped.
void ForEachLiteral(const std::string& src, const std::function<void(const std::string&, int line)>& visit) {
    int line = 1;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            // The inner loop stops on the newline and the outer ++i then steps over it, so it has
            // to be counted here.
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                if (src[i] == '\n') ++line;
            // The loop ends on the closing star. This moves to the slash, and the outer ++i goes
            // past it.
            ++i;
        } else if (c == '\'') {
            // Skipping character literals keeps a quoted '"' from opening a string. The backslash
            // case jumps over the next character, so '\'' doesn't end early.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        } else if (c == '"') {
            std::string text;
            // A failure is reported at the line where the literal opens.
            const int at = line;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] != '\\') {
                    text += src[i];
                    continue;
                }
                const char e = src[++i];
                auto hex = [&](std::size_t digits) {
                    const unsigned long v = std::stoul(src.substr(i + 1, digits), nullptr, 16);
                    i += digits;
                    return v;
                };
                if (e == 'n' || e == 't' || e == 'r' || e == '0') {
                    text += ' ';  // a layout character, not a glyph
                } else if (e == 'x') {
                    std::size_t n = 0;
                    while (n < 2 && std::isxdigit(static_cast<unsigned char>(src[i + 1 + n]))) ++n;
                    // Each \x escape adds one raw byte, so \xC3\xB1 becomes the two bytes that
                    // DecodeUtf8 later joins into one character.
                    text += static_cast<char>(hex(n));
                } else if (e == 'u' || e == 'U') {
                    const auto cp = static_cast<char32_t>(hex(e == 'u' ? 4 : 8));
                    // Written back as UTF-8, as the compiler does.
                    if (cp < 0x80) {
                        text += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        // Two bytes hold 11 bits: 0xF1 becomes C3 B1.
                        text += static_cast<char>(0xC0 | (cp >> 6));
                        text += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        // Three bytes hold 16 bits: 0x2026, the ellipsis, becomes E2 80 A6.
                        text += static_cast<char>(0xE0 | (cp >> 12));
                        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        text += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                } else {
                    // An escaped quote or backslash stands for itself.
                    text += e;
                }
            }
            visit(text, at);
        }
    }
}

// Visits strings at any depth, and object keys as well as values. items() hands out indices as
// keys for arrays, hence the test for an object before visiting a key. Numbers, booleans and null
// are passed over.
void ForEachJsonString(const nlohmann::json& j, const std::function<void(const std::string&)>& visit) {
    if (j.is_string()) visit(j.get<std::string>());
    if (j.is_array() || j.is_object()) {
        for (const auto& item : j.items()) {
            if (j.is_object()) visit(item.key());
            ForEachJsonString(item.value(), visit);
        }
    }
}

// Every text the game can put on screen (its content files and the string literals
// of the game, its scenes and kits) decodes as UTF-8 and has a glyph in the baked
// ranges of both faces the UI draws with: no character falls back to a box or a
// question mark.
TEST(UiGlyphs, EveryUiTextOfContentAndCodeHasItsGlyphs) {
    const Font regular(fs::path(SKY_FONT_DIR) / "DejaVuSans.ttf");
    const Font bold(fs::path(SKY_FONT_DIR) / "DejaVuSans-Bold.ttf");
    ASSERT_TRUE(regular.ok() && bold.ok()) << "fonts-dejavu-core is not installed in " << SKY_FONT_DIR;
    const fs::path root = SKY_SOURCE_DIR;
    int texts = 0;
    // Failures here don't end the test, so one run lists every text that can't be drawn. Text that
    // isn't UTF-8 is reported with the offset of the bad byte and goes no further.
    auto check = [&](const std::string& text, const std::string& where) {
        ++texts;
        std::vector<char32_t> points;
        std::size_t bad = 0;
        if (!DecodeUtf8(text, points, &bad)) {
            ADD_FAILURE() << where << ": not UTF-8 at byte " << bad << " of \"" << text << "\"";
            return;
        }
        for (char32_t c : points) {
            // Control characters such as a newline in a JSON text are layout, not glyphs.
            if (c < 0x20) continue;
            // All three must hold: a character the fonts have but the baked ranges leave out
            // couldn't be drawn either.
            if (!InUiGlyphRanges(c) || !regular.Has(c) || !bold.Has(c))
                ADD_FAILURE() << where << ": U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text
                              << "\" has no glyph";
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(root / "content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off a syntax error yields a discarded value, which lets the
        // assertion below name the file.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << entry.path();
        ForEachJsonString(j, [&](const std::string& s) { check(s, entry.path().string()); });
    }
    for (const char* dir : {"src/game", "src/scenes", "src/kits"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            const std::string src((std::istreambuf_iterator<char>(in)), {});
            ForEachLiteral(src, [&](const std::string& s, int line) {
                check(s, entry.path().string() + ":" + std::to_string(line));
            });
        }
    }
    // With wrong paths or a broken scanner the loops could find next to nothing and the test would
    // pass without having checked anything.
    EXPECT_GT(texts, 1000) << "the walk found too few texts to be reading the tree";
}

// The letters the ranges promise are really in both faces (the C1 controls and
// the soft hyphen are not drawn characters).
TEST(UiGlyphs, BakedRangesAreCoveredByTheFont) {
    const Font regular(fs::path(SKY_FONT_DIR) / "DejaVuSans.ttf");
    const Font bold(fs::path(SKY_FONT_DIR) / "DejaVuSans-Bold.ttf");
    ASSERT_TRUE(regular.ok() && bold.ok());
    for (const GlyphRange& r : UiGlyphRanges()) {
        // Both ends of a range belong to it, hence <=.
        for (char32_t c = r.first; c <= r.last; ++c) {
            if ((c >= 0x7F && c <= 0x9F) || c == 0xAD) continue;
            EXPECT_TRUE(regular.Has(c) && bold.Has(c)) << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
    const std::vector<std::uint16_t> pairs = UiGlyphRangePairs();
    // Each range gives a first and a last value, and one closing zero follows: three ranges would
    // make 7 entries.
    ASSERT_EQ(pairs.size(), UiGlyphRanges().size() * 2 + 1);
    EXPECT_EQ(pairs.back(), 0);  // ImGui's list ends with a zero
    for (char32_t c : {U'é', U'ñ', U'ç', U'Č', U'š', U'ł', U'°'}) EXPECT_TRUE(InUiGlyphRanges(c));
}

}  // namespace
}  // namespace sky::desktop
