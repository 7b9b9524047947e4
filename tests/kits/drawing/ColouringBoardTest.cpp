/*
 * Checks that a colouring page lasts from one visit to the next, on a canvas built by hand instead
 * of a loaded scene. Open builds the canvas and runs a frame, Close destroys it, and the world
 * with its preferences outlives both, so the second visit gets its colours through the saved text.
 * One test fills by touch and reopens the page; the other plants a broken text before opening.
 */
#include <gtest/gtest.h>

#include "engine/ui/RawImage.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPointer.h"
#include "kits/drawing/ColouringBoard.h"
#include "kits/drawing/Palette.h"
#include "kits/drawing/PictureThumbnail.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A page of picture 0 in the middle of a canvas, clicked through its button, as a
// scene builds it.
class ColouringBoardTest : public ::testing::Test {
protected:
    ColouringBoard& Open() {
        ColouringBoard* board = nullptr;
        // The lambda sets board, so it has to have run by the time Construct returns: the frame
        // and the return below rely on it.
        world.engine.Construct([&] {
            GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
            GameObject& object = ui::MakeElement(world.engine, canvas, "Board", Layout::Centered({0, 0}, {400, 300}));
            object.AddComponent<RawImage>();
            board = &object.AddComponent<ColouringBoard>();
            object.AddComponent<Button>().onClick = {Bind(*board, "OnPointerClick")};
        });
        world.Frames(1);
        return *board;
    }
    void Close() {
        // The result of Find is dereferenced unchecked, so Close may only follow an Open.
        world.engine.Destroy(*world.engine.Find("Canvas"));
        world.Frames(1);
    }
    bool LoggedContaining(const std::string& part) const {
        bool found = false;
        const_cast<Engine&>(world.engine).log().ForEach(0, [&](const LogLine& l) {
            found = found || l.text.find(part) != std::string::npos;
        });
        return found;
    }

    test::TestWorld world;
    const std::string key = ColouringBoard::SaveKey(0);
};

TEST_F(ColouringBoardTest, ATouchedPageIsStillColouredWhenOpenedAgain) {
    ColouringBoard& board = Open();
    board.SelectColour(1);
    // A finger on the picture's middle (the window's: the airliner's body), held a frame.
    world.engine.pointer().FingerDown(1, {640, 360});
    world.Frames(1);
    world.engine.pointer().FingerUp(1);
    world.Frames(1);
    const int body = board.regions().RegionAtUv({0.5f, 0.5f});
    ASSERT_EQ(board.page().ColourOf(body), 1);
    EXPECT_EQ(board.page().FilledCount(), 1) << "a touch held over frames fills once";
    const RawImage& image = *board.gameObject().GetComponent<RawImage>();
    ASSERT_EQ(image.width(), ColouringBoard::kRasterWidth);
    // Byte index of the middle pixel's red: whole rows above it, plus half a row, times four bytes
    // a pixel.
    const std::size_t middle = (static_cast<std::size_t>(image.height() / 2) * static_cast<std::size_t>(image.width()) +
                                static_cast<std::size_t>(image.width() / 2)) *
                               4;
    EXPECT_EQ(image.pixels()[middle], 232) << "the page shows the palette's red";
    EXPECT_TRUE(world.prefs().HasKey(key));

    // The picture's button shows it as coloured: the middle of its thumbnail is red.
    RawImage& thumbnail = world.Create("Thumbnail").AddComponent<RawImage>();
    drawing::ShowPictureThumbnail(thumbnail, 0, world.prefs());
    // Row 45, column 60 of a thumbnail 120 pixels wide: pixel 5460, whose red is byte 21840 and
    // green the next one.
    const std::size_t thumbMiddle = (45u * 120u + 60u) * 4u;
    EXPECT_EQ(thumbnail.pixels()[thumbMiddle], 232);
    EXPECT_EQ(thumbnail.pixels()[thumbMiddle + 1], 65);

    Close();
    ColouringBoard& again = Open();
    EXPECT_EQ(again.page().ColourOf(body), 1);
    EXPECT_EQ(again.page().FilledCount(), 1);
    EXPECT_EQ(again.page().undoDepth(), 0u) << "a new visit starts with nothing to undo";
}

TEST_F(ColouringBoardTest, ADamagedSavedPageIsLoggedAndStartsBlank) {
    // Has to be stored before Open, which is when the page is read. The last field holds two
    // characters where the second says 27 regions.
    world.prefs().SetString(key, "1;27;zz");
    ColouringBoard& board = Open();
    EXPECT_TRUE(LoggedContaining("ColouringBoard: saved picture \"" + key + "\": "));
    EXPECT_EQ(world.engine.log().CountErrors(), 1u);
    EXPECT_EQ(board.page().FilledCount(), 0);
    // The next fill writes a good page over the damaged one.
    ASSERT_TRUE(board.FillAtUv({0.5f, 0.5f}));
    const auto saved = drawing::ColouringPage::Decode(world.prefs().GetString(key), board.regions().regionCount(),
                                                      drawing::kPaletteSize);
    EXPECT_TRUE(saved.ok()) << saved.field << ": " << saved.problem;
}

}  // namespace
}  // namespace sky
