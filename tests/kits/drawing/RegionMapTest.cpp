#include <gtest/gtest.h>

#include "kits/drawing/AircraftPictures.h"
#include "kits/drawing/ColouringPage.h"
#include "kits/drawing/RegionMap.h"

namespace sky::drawing {
namespace {

// A box split down the middle, drawn small: the outside, the left half and the
// right half, unless the middle line stops short.
RegionMap SplitBox(float lineEnd) {
    LinePicture p;
    p.Rect({100, 75}, {300, 225}).Line({200, 75}, {200, lineEnd});
    return RegionMap::Build(p, 80, 60, 10.0f, 4);  // a pen two pixels wide
}

constexpr Vec2 kLeft{0.375f, 0.5f};
constexpr Vec2 kRight{0.625f, 0.5f};
constexpr Vec2 kOutside{0.05f, 0.05f};

TEST(RegionMapTest, OutlinesSeparateRegionsAndGapsJoinThem) {
    struct Case {
        const char* why;
        float lineEnd;
        int regions;
        bool halvesApart;
    };
    const Case cases[] = {
        {"the middle line meets both sides", 225.0f, 3, true},
        {"a gap at the bottom lets colour through", 180.0f, 2, false},
    };
    for (const Case& c : cases) {
        const RegionMap map = SplitBox(c.lineEnd);
        EXPECT_EQ(map.regionCount(), c.regions) << c.why;
        EXPECT_EQ(map.RegionAtUv(kLeft) != map.RegionAtUv(kRight), c.halvesApart) << c.why;
        EXPECT_NE(map.RegionAtUv(kLeft), map.RegionAtUv(kOutside)) << c.why;
        EXPECT_EQ(map.RegionAtUv({0.5f, 0.25f}), RegionMap::kOutline) << c.why << ": on the box's top line";
        EXPECT_EQ(map.RegionAtUv({1.2f, 0.5f}), RegionMap::kOutline) << c.why << ": off the picture";
    }
}

TEST(RegionMapTest, FillStopsAtOutlinesRefillIsNothingAndUndoGoesBack) {
    const RegionMap map = SplitBox(225.0f);
    ColouringPage page(map.regionCount());
    const int left = map.RegionAtUv(kLeft);
    const int right = map.RegionAtUv(kRight);
    const int outside = map.RegionAtUv(kOutside);

    ASSERT_TRUE(page.Fill(left, 1));
    EXPECT_EQ(page.ColourOf(left), 1);
    EXPECT_EQ(page.ColourOf(right), 0);
    EXPECT_EQ(page.ColourOf(outside), 0);

    EXPECT_FALSE(page.Fill(left, 1)) << "the same colour again changes nothing";
    EXPECT_EQ(page.undoDepth(), 1u) << "and leaves nothing to undo";
    EXPECT_FALSE(page.Fill(RegionMap::kOutline, 2)) << "a tap on a line";

    ASSERT_TRUE(page.Fill(left, 2));
    ASSERT_TRUE(page.Fill(right, 3));
    ASSERT_TRUE(page.Undo());
    EXPECT_EQ(page.ColourOf(right), 0);
    EXPECT_EQ(page.ColourOf(left), 2);
    ASSERT_TRUE(page.Undo());
    EXPECT_EQ(page.ColourOf(left), 1);
    ASSERT_TRUE(page.Undo());
    EXPECT_EQ(page.ColourOf(left), 0);
    EXPECT_FALSE(page.Undo());

    // The painted pixels follow the regions: the left half red, the line in ink.
    ASSERT_TRUE(page.Fill(left, 1));
    std::vector<Color> colours(static_cast<std::size_t>(map.regionCount()), kWhite);
    colours[static_cast<std::size_t>(left)] = Color::Hex(0xFF0000FF);
    std::vector<std::uint8_t> rgba;
    map.Paint(colours, kBlack, rgba);
    auto pixel = [&](int x, int y) { return &rgba[static_cast<std::size_t>(y * map.width() + x) * 4]; };
    EXPECT_EQ(pixel(30, 30)[0], 255);
    EXPECT_EQ(pixel(30, 30)[1], 0);
    EXPECT_EQ(pixel(50, 30)[1], 255) << "the right half stays white";
    EXPECT_EQ(pixel(40, 30)[0], 0) << "the middle line is ink";
}

// Every page of the book, at the size the game draws it, is a picture to colour in
// parts: an outline that leaked would leave a page of one or two regions.
TEST(RegionMapTest, EveryPageOfTheBookHasManyRegions) {
    for (int p = 0; p < kPictureCount; ++p) {
        const RegionMap map = RegionMap::Build(AircraftPicture(p), 560, 420, 2.4f);
        EXPECT_GE(map.regionCount(), 10) << AircraftPicture(p).name;
    }
}

}  // namespace
}  // namespace sky::drawing
