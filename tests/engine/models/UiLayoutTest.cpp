/*
 * Checks the arithmetic of the UI layout on plain rectangles and points, with no engine or
 * controls built. Window points count from the top left and UI points from the bottom left, so the
 * first test fixes the flip that the others rely on. The rest work in the UI's own frame: slider
 * values and handles, filled parts of images, turns about pivots and corner radii.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiLayout.h"

namespace sky::ui {
namespace {

TEST(UiLayout, WindowPointsBecomeBottomLeftDrawablePixels) {
    EXPECT_EQ(WindowToUi({0, 0}, {1280, 720}, {1280, 720}), Vec2(0, 720));
    EXPECT_EQ(WindowToUi({100, 700}, {1280, 720}, {1280, 720}), Vec2(100, 20));
    // A high-density screen: twice the pixels per window point.
    EXPECT_EQ(WindowToUi({100, 700}, {1280, 720}, {2560, 1440}), Vec2(200, 40));
    // The way back flips y and swaps the edges: the UI top 70 becomes the box's min 720 - 70 =
    // 650, the UI bottom 20 its max 700.
    const ScreenBox box = ToScreen(Rect{{10, 20}, {110, 70}}, 720);
    EXPECT_EQ(box.min, Vec2(10, 650));
    EXPECT_EQ(box.max, Vec2(110, 700));
}

// The value is the distance along the slider over its length: (150 - 100) / 200 = 0.25 across,
// (130 - 100) / 40 = 0.75 upwards. The opposite directions give one minus that.
TEST(UiLayout, SliderValueFollowsThePointerAlongItsDirection) {
    const Rect r{{100, 100}, {300, 140}};
    struct Case {
        SliderDirection dir;
        Vec2 point;
        float value;
        const char* why;
    } cases[] = {
        {SliderDirection::LeftToRight, {150, 120}, 0.25f, "a quarter along"},
        {SliderDirection::RightToLeft, {150, 120}, 0.75f, "mirrored"},
        {SliderDirection::LeftToRight, {20, 120}, 0.0f, "left of the slider clamps to 0"},
        {SliderDirection::LeftToRight, {900, 500}, 1.0f, "far right clamps to 1"},
        {SliderDirection::BottomToTop, {200, 130}, 0.75f, "vertical, from the bottom"},
        {SliderDirection::TopToBottom, {200, 130}, 0.25f, "vertical, from the top"},
    };
    for (const Case& c : cases) EXPECT_NEAR(SliderValueAt(r, c.dir, c.point), c.value, 1e-5f) << c.why;
    // The handle drawn for a value sits where a press picks that value.
    for (auto dir : {SliderDirection::LeftToRight, SliderDirection::RightToLeft, SliderDirection::BottomToTop,
                     SliderDirection::TopToBottom}) {
        EXPECT_NEAR(SliderValueAt(r, dir, SliderHandleAt(r, dir, 0.3f)), 0.3f, 1e-5f);
    }
}

// The track loses half the slider's thickness at each end: 60 / 2 leaves 30..370 of 400, and 70 /
// 2 leaves 35..385 of 420.
TEST(UiLayout, SliderTrackKeepsTheHandleInside) {
    const Rect track = SliderTrack(Rect{{0, 0}, {400, 60}}, SliderDirection::LeftToRight);
    EXPECT_EQ(track.min.x, 30.0f);
    EXPECT_EQ(track.max.x, 370.0f);
    const Rect tall = SliderTrack(Rect{{0, 0}, {70, 420}}, SliderDirection::BottomToTop);
    EXPECT_EQ(tall.min.y, 35.0f);
    EXPECT_EQ(tall.max.y, 385.0f);
}

TEST(UiLayout, FilledImagesShowTheirFraction) {
    const Rect r{{0, 0}, {200, 100}};
    EXPECT_EQ(FilledPart(r, FillMethod::Horizontal, 0.25f).max.x, 50.0f);
    EXPECT_EQ(FilledPart(r, FillMethod::Vertical, 0.5f).max.y, 50.0f);
    // A fraction above 1 fills the whole rectangle and no more. A radial fill cannot be expressed
    // as a smaller rectangle, so it keeps the full one whatever its fraction.
    EXPECT_EQ(FilledPart(r, FillMethod::Horizontal, 3.0f), r);
    EXPECT_EQ(FilledPart(r, FillMethod::Radial360, 0.1f), r);
}

TEST(UiLayout, TurnedElementsSwingAboutEachPivotInOrder) {
    // A needle pointing up from (100, 100), turned 90 degrees: it points left.
    const Vec2 tip = Turned({100, 150}, {{{100, 100}, 90.0f}});
    EXPECT_NEAR(tip.x, 50.0f, 1e-4f);
    EXPECT_NEAR(tip.y, 100.0f, 1e-4f);
    // Negative turns go clockwise, as a speed needle sweeps.
    EXPECT_NEAR(Turned({100, 150}, {{{100, 100}, -90.0f}}).x, 150.0f, 1e-4f);
    // The needle's own turn first, then its dial's about the dial's centre.
    const Vec2 both = Turned({100, 150}, {{{100, 100}, 90.0f}, {{0, 0}, 180.0f}});
    // The first turn gives (50, 100), and half a turn about the origin negates both. In the other
    // order the tip would land at (350, -100).
    EXPECT_NEAR(both.x, -50.0f, 1e-4f);
    EXPECT_NEAR(both.y, -100.0f, 1e-4f);
}

TEST(UiLayout, CornersScaleWithTheCanvasButNeverSwallowThinBars) {
    EXPECT_FLOAT_EQ(CornerRadius(Rect{{0, 0}, {400, 120}}, 1.0f), 18.0f);
    EXPECT_FLOAT_EQ(CornerRadius(Rect{{0, 0}, {400, 120}}, 0.5f), 9.0f);
    // The usual 18 would be more than the bar's height of 12, so the radius drops to 4, a third of
    // it.
    EXPECT_FLOAT_EQ(CornerRadius(Rect{{0, 0}, {400, 12}}, 1.0f), 4.0f);
}

}  // namespace
}  // namespace sky::ui
