/*
 * Opens every picture in the real colouring scene and fills it region by region with mouse, finger
 * and keyboard, at several window sizes. RegionCentres picks a point well inside each region,
 * WindowPointOf turns it into a window pixel through the current layout, and Changes compares the
 * page with a copy of its colours taken just before the input. A fill thus has to pass through
 * layout, pointer or cursor, and region lookup to land, and a stray fill elsewhere shows up as
 * well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiQuery.h"
#include "kits/drawing/AircraftPictures.h"
#include "kits/drawing/ColouringBoard.h"
#include "kits/drawing/PadCursor.h"
#include "kits/drawing/Palette.h"
#include "support/SceneScreens.h"

namespace sky::test {
namespace {

// A pixel deep inside each region of a page: the one farthest from any pixel of
// another region or an outline (chessboard distance), the first in scan order of
// equals. A click there lands in the region however the page is scaled.
std::vector<Vec2> RegionCentres(const drawing::RegionMap& map) {
    const int w = map.width(), h = map.height();
    std::vector<int> depth(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    auto at = [&](int x, int y) -> int& { return depth[static_cast<std::size_t>(y) * w + x]; };
    // A pixel is an edge if it lies on an outline or if one of its four direct neighbours belongs
    // to something else. Edges have depth 0 and the distances grow inwards from them.
    auto edge = [&](int x, int y) {
        const int r = map.RegionAt(x, y);
        return r < 0 || map.RegionAt(x - 1, y) != r || map.RegionAt(x + 1, y) != r || map.RegionAt(x, y - 1) != r ||
               map.RegionAt(x, y + 1) != r;
    };
    // Two chamfer passes over the eight neighbours.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // 1 << 20 stands for "not reached yet": far more than any distance across a page, yet
            // small enough that adding 1 cannot overflow.
            int d = edge(x, y) ? 0 : 1 << 20;
            // Only neighbours already visited in this scan order are read: the one to the left and
            // the three above. The bounds test comes first because at() does not check its
            // arguments.
            for (auto [dx, dy] : {std::pair{-1, 0}, {-1, -1}, {0, -1}, {1, -1}}) {
                if (x + dx >= 0 && x + dx < w && y + dy >= 0) d = std::min(d, at(x + dx, y + dy) + 1);
            }
            at(x, y) = d;
        }
    }
    // The same in reverse, bringing in distances from the right and from below. In a region of 5
    // by 5 pixels the one just below the centre leaves the first pass with 2 and gets 1 here from
    // the bottom edge, so that only the centre keeps 2.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            int d = at(x, y);
            for (auto [dx, dy] : {std::pair{1, 0}, {1, 1}, {0, 1}, {-1, 1}}) {
                if (x + dx >= 0 && x + dx < w && y + dy < h) d = std::min(d, at(x + dx, y + dy) + 1);
            }
            at(x, y) = d;
        }
    }
    std::vector<Vec2> centres(static_cast<std::size_t>(map.regionCount()), Vec2(-1.0f));
    // Starting below 0 lets a region made up of edge pixels alone, all of depth 0, still get a
    // centre.
    std::vector<int> best(centres.size(), -1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int r = map.RegionAt(x, y);
            // The outline test has to come first, since a negative r must not index best. The <=
            // keeps the earliest pixel among equals.
            if (r < 0 || at(x, y) <= best[static_cast<std::size_t>(r)]) continue;
            best[static_cast<std::size_t>(r)] = at(x, y);
            // The half aims at the middle of the pixel, not its corner: column 49 of 100 becomes
            // 0.495.
            centres[static_cast<std::size_t>(r)] = Vec2((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                                        (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
        }
    }
    return centres;
}

// The colouring scene with one picture open, clicked as a player clicks it.
class ColouringPicturesTest : public SceneScreensTest {
protected:
    ColouringBoard* OpenPicture(int picture) {
        // The preference is written before the load so that the scene finds it as it starts. The
        // loop then looks for the board showing that picture, and null tells the caller that none
        // does.
        world.prefs().SetInt("plan", picture);
        world.engine.scenes().LoadScene("DrawingGame");
        world.Frames(3);
        for (ColouringBoard* board : world.engine.FindObjectsOfType<ColouringBoard>()) {
            if (board->picture == picture) return board;
        }
        return nullptr;
    }
    // The window pixel (from the top left) over a point of the page (0..1 from its top left).
    Vec2 WindowPointOf(const ColouringBoard& board, Vec2 uv) {
        // The layout is collected anew on each call, so the answer fits the present window size
        // and scene.
        const std::vector<ui::UiNode> nodes = ui::CollectUi(world.engine, world.engine.device().screenSize());
        const ui::UiNode* node = ui::FindNode(nodes, board.gameObject());
        if (!node) return Vec2(-1.0f);
        const Rect& r = node->rect;
        // The page's y runs down while the UI's runs up, so y is taken from the top edge. On a
        // rect from (100, 100) to (300, 200), uv (0.25, 0.25) gives (150, 175).
        const Vec2 ui(r.min.x + uv.x * r.size().x, r.max.y - uv.y * r.size().y);
        return world.engine.pointer().ToWindow(ui);
    }
    // A colour the region does not wear yet, so that a fill shows.
    static int NewColourFor(const ColouringBoard& board, int region) {
        // Pages are opened again for each window size and may come back with their saved fills.
        // Switching between 2 and 3 makes each fill a real change, as filling with the same colour
        // does nothing.
        return board.page().ColourOf(region) == 2 ? 3 : 2;
    }
    // Every region but `region` kept its colour and `region` took `colour`.
    static std::string Changes(const std::vector<std::uint8_t>& before, const ColouringBoard& board, int region,
                               int colour) {
        // Collects every mismatch instead of stopping at the first, so a failure lists all the
        // regions that went wrong. An empty string means success.
        std::string wrong;
        const std::vector<std::uint8_t>& after = board.page().colours();
        for (std::size_t r = 0; r < after.size(); ++r) {
            const int want = static_cast<int>(r) == region ? colour : before[r];
            if (after[r] != want) wrong += " region " + std::to_string(r) + " is " + std::to_string(after[r]);
        }
        return wrong;
    }
};

TEST_F(ColouringPicturesTest, TheLayoutPutsThePageWhereThePlayerSeesIt) {
    ColouringBoard* board = OpenPicture(0);
    ASSERT_TRUE(board);
    // At 1280 x 720 the 1104 x 828 page centred 250 units left of and 40 below the
    // middle of the 1920 x 1080 canvas spans these window pixels.
    const Vec2 topLeft = WindowPointOf(*board, {0, 0});
    const Vec2 bottomRight = WindowPointOf(*board, {1, 1});
    // The scale is 1280 / 1920 = 2/3, so the page is 736 x 552 pixels. Its centre is at x (960 -
    // 250) * 2/3 = 473.33 and y (540 + 40) * 2/3 = 386.67; half the size either way gives the four
    // numbers.
    EXPECT_NEAR(topLeft.x, 105.33f, 0.05f);
    EXPECT_NEAR(topLeft.y, 110.67f, 0.05f);
    EXPECT_NEAR(bottomRight.x, 841.33f, 0.05f);
    EXPECT_NEAR(bottomRight.y, 662.67f, 0.05f);
}

TEST_F(ColouringPicturesTest, AClickOrATapOnEveryRegionOfEveryPictureFillsThatRegionOnly) {
    enum class By { Mouse, Finger };
    struct Case {
        Vec2 screen;
        By by;
    };
    // clang-format off
    const Case cases[] = {
        {{1280, 720}, By::Mouse},   // the window as it opens
        {{1280, 720}, By::Finger},
        {{800, 600}, By::Mouse},    // a small 4:3 window: the canvas scales by its height
        {{2560, 1440}, By::Finger},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Set before the scene loads, so the board is laid out for this window from its first
        // frame.
        world.engine.device().SetScreenSize(c.screen);
        for (int picture = 0; picture < drawing::kPictureCount; ++picture) {
            ColouringBoard* board = OpenPicture(picture);
            ASSERT_TRUE(board) << picture;
            const std::string name = drawing::AircraftPicture(picture).name;
            const std::vector<Vec2> centres = RegionCentres(board->regions());
            for (int region = 0; region < board->regions().regionCount(); ++region) {
                const int colour = NewColourFor(*board, region);
                board->SelectColour(colour);
                // A copy, because the click changes the colours that the board holds.
                const std::vector<std::uint8_t> before = board->page().colours();
                const Vec2 at = WindowPointOf(*board, centres[static_cast<std::size_t>(region)]);
                if (c.by == By::Mouse) {
                    world.engine.pointer().Click(at);
                } else {
                    // The finger stays down for one frame, as a real tap would. The check follows
                    // the release with no further frame, so the fill must be on the page by then.
                    world.engine.pointer().FingerDown(1, at);
                    world.Frames(1);
                    world.engine.pointer().FingerUp(1);
                }
                const std::string wrong = Changes(before, *board, region, colour);
                EXPECT_TRUE(wrong.empty())
                    << name << " at " << c.screen.x << "x" << c.screen.y << ": a click on region " << region << " at "
                    << at.x << ", " << at.y << " left" << wrong;
            }
        }
    }
}

TEST_F(ColouringPicturesTest, TheKeyboardCursorFillsTheRegionItStandsOn) {
    for (Vec2 screen : {Vec2(1280, 720), Vec2(800, 600)}) {
        world.engine.device().SetScreenSize(screen);
        for (int picture = 0; picture < drawing::kPictureCount; ++picture) {
            ColouringBoard* board = OpenPicture(picture);
            ASSERT_TRUE(board) << picture;
            auto* cursor = world.engine.FindObjectOfType<PadCursor>();
            ASSERT_TRUE(cursor);
            // An arrow brings it out.
            world.input().SetControl(ControlKind::Key, "Right", true);
            world.Frames(1);
            world.input().SetControl(ControlKind::Key, "Right", false);
            world.Frames(1);
            ASSERT_TRUE(cursor->shown());
            const std::vector<Vec2> centres = RegionCentres(board->regions());
            for (int region = 0; region < board->regions().regionCount(); ++region) {
                const int colour = NewColourFor(*board, region);
                board->SelectColour(colour);
                const std::vector<std::uint8_t> before = board->page().colours();
                // The cursor's place is canvas units from the canvas's lower left.
                const Vec2 window = WindowPointOf(*board, centres[static_cast<std::size_t>(region)]);
                // Points into nodes, so it is valid only as long as that list lives, which is this
                // round of the loop.
                const ui::UiNode* canvas = nullptr;
                const std::vector<ui::UiNode> nodes = ui::CollectUi(world.engine, screen);
                for (const ui::UiNode& n : nodes) {
                    if (n.object == &cursor->transform().parent()->gameObject()) canvas = &n;
                }
                ASSERT_TRUE(canvas);
                const Vec2 ui = world.engine.pointer().ToUi(window);
                // Puts the cursor straight on the spot instead of steering it there with the
                // arrows. Subtracting the canvas's corner and dividing by its scale gives canvas
                // units: at 2/3 pixels per unit, a point 200 pixels from the left edge is at 300.
                cursor->gameObject().GetComponent<RectTransform>()->anchoredPosition =
                    (ui - canvas->rect.min) / canvas->pixelsPerUnit;
                world.input().SetControl(ControlKind::Key, "Space", true);
                world.Frames(1);
                // The key is let go for a frame so that the next region gets a fresh press instead
                // of one long hold.
                world.input().SetControl(ControlKind::Key, "Space", false);
                world.Frames(1);
                const std::string wrong = Changes(before, *board, region, colour);
                EXPECT_TRUE(wrong.empty()) << drawing::AircraftPicture(picture).name << " at " << screen.x << "x"
                                           << screen.y << ": Space on region " << region << " left" << wrong;
            }
        }
    }
}

TEST_F(ColouringPicturesTest, EnterOnThePageTheKeysFocusedFillsUnderTheCursorNotTheMouse) {
    ColouringBoard* board = OpenPicture(4);
    ASSERT_TRUE(board);
    board->SelectColour(9);
    // By the layout worked out above, the page ends near x = 841 in a 1280 x 720 window, so x =
    // 1000 is off it. A fill taken from the mouse would miss the door.
    world.engine.pointer().MouseMove({1000, 450});  // the mouse rests on the palette
    world.Frames(1);
    // Left brings out the cursor, a little left of the page's middle (the helicopter's
    // door), and the keyboard's focus, which lands on the page.
    world.input().SetControl(ControlKind::Key, "Left", true);
    world.Frames(3);
    world.input().SetControl(ControlKind::Key, "Left", false);
    world.Frames(1);
    auto* cursor = world.engine.FindObjectOfType<PadCursor>();
    ASSERT_TRUE(cursor && cursor->shown());
    // The case under test depends on this: with the page focused, Return could act as a click on
    // it as well as a press of the cursor.
    ASSERT_EQ(world.engine.navigator().focused(), board->gameObject().GetComponent<Selectable>());
    const std::vector<ui::UiNode> nodes = ui::CollectUi(world.engine, world.engine.device().screenSize());
    const ui::UiNode* at = ui::FindNode(nodes, cursor->gameObject());
    const ui::UiNode* page = ui::FindNode(nodes, board->gameObject());
    ASSERT_TRUE(at && page);
    const Vec2 c = at->rect.center();
    // The reverse of WindowPointOf: the cursor's centre becomes a fraction of the page's rect,
    // with y again counted from the top.
    const int door = board->regions().RegionAtUv(
        {(c.x - page->rect.min.x) / page->rect.size().x, (page->rect.max.y - c.y) / page->rect.size().y});
    // A negative region is an outline, where there would be nothing to fill.
    ASSERT_GE(door, 0);
    world.input().SetControl(ControlKind::Key, "Return", true);
    world.Frames(1);
    world.input().SetControl(ControlKind::Key, "Return", false);
    world.Frames(1);
    EXPECT_EQ(board->page().ColourOf(door), 9);
    // Together with the line above, this shows that no second region was filled by the same key
    // press.
    EXPECT_EQ(board->page().FilledCount(), 1);
}

}  // namespace
}  // namespace sky::test
