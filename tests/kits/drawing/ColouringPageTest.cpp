#include <gtest/gtest.h>

#include "kits/drawing/ColouringPage.h"
#include "kits/drawing/Palette.h"

namespace sky::drawing {
namespace {

TEST(ColouringPageTest, ASavedPageReadsBackAsItWas) {
    ColouringPage page(14);
    page.Fill(0, 1);
    page.Fill(5, kPaletteSize - 1);
    page.Fill(13, 7);
    const ColouringPage::Decoded back = ColouringPage::Decode(page.Encode(), 14, kPaletteSize);
    ASSERT_TRUE(back.ok()) << back.field << ": " << back.problem;
    EXPECT_EQ(back.colours, page.colours());
}

TEST(ColouringPageTest, ADamagedSavedPageNamesTheFieldAndGivesNoColours) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A page of three regions.
    const Case cases[] = {
        // clang-format off
        {"",           "format"},   // nothing saved in the value
        {"1;3",        "format"},   // cut short
        {"2;3;000",    "version"},  // written by a later game
        {"1;x;000",    "regions"},
        {"1;-3;000",   "regions"},
        {"1;03;000",   "regions"},  // not the form the game writes
        {"1;4;0000",   "regions"},  // saved for another drawing of the picture
        {"1;3;00",     "colours"},  // one missing
        {"1;3;0000",   "colours"},  // one too many
        {"1;3;0z0",    "colours"},  // beyond the palette
        {"1;3;0A0",    "colours"},  // not a digit at all
        {"1;3;0\xff" "0", "colours"},
        // clang-format on
    };
    for (const Case& c : cases) {
        const ColouringPage::Decoded d = ColouringPage::Decode(c.text, 3, kPaletteSize);
        EXPECT_EQ(d.field, c.field) << "'" << c.text << "': " << d.problem;
        EXPECT_FALSE(d.problem.empty()) << c.text;
        EXPECT_TRUE(d.colours.empty()) << c.text;
    }
}

}  // namespace
}  // namespace sky::drawing
