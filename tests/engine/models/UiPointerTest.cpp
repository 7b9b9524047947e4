/*
 * Drives the UI pointer with mouse, finger and key events and checks what reaches the controls and
 * what is left for the game's input. The fixture builds one canvas with a button, a slider and a
 * text field, whose bound actions append to a list of calls. Events go in as window pixels from
 * the top left, while touches and the mouse position come out counted from the bottom left.
 * Several tests read the results without running a frame, so they also require that the pointer
 * acts within the event call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPointer.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// Notes what the controls call.
class PointerMenu : public Component {
    SKY_COMPONENT(PointerMenu)
public:
    // The names given here are the ones Bind looks up in SetUp, so a renamed action must change in
    // both places.
    static void Reflect(ClassBuilder<PointerMenu>& c) {
        c.Action("Go", &PointerMenu::Go);
        c.Action("SetName", &PointerMenu::SetName);
    }
    // Calls in the order they were made, with the argument where there is one, so that a test can
    // check order as well as number.
    std::vector<std::string> calls;
    void Go() { calls.push_back("Go"); }
    void SetName(const std::string& n) { calls.push_back("SetName " + n); }
};

// Elements placed by their centre from the canvas's top left corner, in canvas
// units (1920x1080): at 1280x720 a window pixel is 1.5 units, at 2560x1440 0.75.
Layout FromTopLeft(Vec2 centre, Vec2 size) { return Layout::At({0, 1}, {centre.x, -centre.y}, size); }

class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine.Construct([&] {
            GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
            // The menu has to exist before the button and the field, because their bindings refer
            // to it.
            menu = &canvas.AddComponent<PointerMenu>();
            ui::MakeButton(world.engine, canvas, "Go", FromTopLeft({300, 150}, {200, 100}), "GO", {Bind(*menu, "Go")});
            slider = &ui::MakeSlider(world.engine, canvas, "Volume", FromTopLeft({960, 600}, {840, 60}), 0, 1, 0.5f);
            field = &ui::MakeInputField(world.engine, canvas, "Name", FromTopLeft({960, 900}, {600, 90}), "Your name",
                                        0, {Bind(*menu, "SetName")});
        });
        world.Frames(1);
    }
    UiPointer& pointer() { return world.engine.pointer(); }
    void Screen(Vec2 size) { world.engine.device().SetScreenSize(size); }

    TestWorld world;
    // Borrowed pointers to components that live in the world's scene; SetUp fills them in for each
    // test.
    PointerMenu* menu = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
};

// GO is 200 x 100 units about (300, 150), so at 1280x720 it covers roughly x 133..267 and y
// 67..133 in window pixels. A click needs both the press and the release inside it. The rows at y
// 620 are 720 - 100, the place a missing vertical flip would hit.
TEST_F(UiPointerTest, MouseAndFingerPressTheControlUnderThemInWindowPixelsFromTheTopLeft) {
    enum class By { Mouse, Finger };
    struct Case {
        Vec2 screen;
        By by;
        Vec2 down;
        Vec2 up;
        bool clicks;
        const char* why;
    };
    // GO's centre lies 300 x 150 canvas units from the top left.
    // clang-format off
    const Case cases[] = {
        {{1280, 720},  By::Mouse,  {200, 100}, {200, 100}, true,  "its centre"},
        {{1280, 720},  By::Finger, {200, 100}, {200, 100}, true,  "a finger at its centre"},
        {{2560, 1440}, By::Mouse,  {400, 200}, {400, 200}, true,  "a larger window, the same place"},
        {{2560, 1440}, By::Finger, {400, 200}, {400, 200}, true,  "a finger in a larger window"},
        {{1280, 720},  By::Mouse,  {200, 620}, {200, 620}, false, "mirrored from the bottom: nothing there"},
        {{1280, 720},  By::Finger, {200, 620}, {200, 620}, false, "a finger mirrored from the bottom"},
        {{1280, 720},  By::Mouse,  {200, 100}, {600, 100}, false, "pressed, then let go elsewhere"},
        {{1280, 720},  By::Finger, {200, 100}, {600, 100}, false, "a finger slid off before it lifts"},
        {{1280, 720},  By::Mouse,  {600, 100}, {200, 100}, false, "pressed elsewhere, let go over it"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Screen(c.screen);
        // The rows share one menu, so calls left from the row before would be counted again.
        menu->calls.clear();
        if (c.by == By::Mouse) {
            pointer().MouseDown(UiPointer::MouseButton::Left, c.down);
            pointer().MouseMove(c.up);
            pointer().MouseUp(UiPointer::MouseButton::Left, c.up);
        } else {
            pointer().FingerDown(3, c.down);
            // The finger stays down across a frame, unlike the mouse above, so the press must
            // outlast the frame it began in.
            world.Frames(1);
            // FingerUp takes no position, so the last move decides where the finger lifts.
            pointer().FingerMove(3, c.up);
            pointer().FingerUp(3);
        }
        world.Frames(1);
        EXPECT_EQ(menu->calls.size(), c.clicks ? 1u : 0u) << c.why;
    }
}

TEST_F(UiPointerTest, FingersReachTheTouchesInTheUisFrameAndOnlyTheFirstIsThePointer) {
    pointer().FingerDown(1, {100, 700});
    ASSERT_EQ(world.input().touchCount(), 1);
    // The y is flipped against the window height: 720 - 700 = 20.
    EXPECT_EQ(world.input().GetTouch(0).position, Vec2(100, 20)) << "touches count from the bottom left";
    // A second finger on GO while the first is down: a touch for the stick, not a press.
    pointer().FingerDown(2, {200, 100});
    pointer().FingerUp(2);
    EXPECT_TRUE(menu->calls.empty());
    pointer().FingerUp(1);
    // With both fingers up the pointer is free again, and finger 2, ignored a moment ago, now
    // presses GO. The role goes to whichever finger comes down first, not to a fixed id.
    world.Frames(2);
    pointer().FingerDown(2, {200, 100});
    pointer().FingerUp(2);
    EXPECT_EQ(menu->calls, std::vector<std::string>{"Go"});
}

TEST_F(UiPointerTest, ALeftPressNoControlTakesIsTheBoundMouseButton) {
    // This point is (960, 60) in canvas units, above the slider and the field and well right of
    // GO, so no control is under it.
    pointer().MouseDown(UiPointer::MouseButton::Left, {640, 40});
    EXPECT_TRUE(world.input().IsControlHeld(ControlKind::MouseButton, "left"));
    pointer().MouseUp(UiPointer::MouseButton::Left, {640, 40});
    EXPECT_FALSE(world.input().IsControlHeld(ControlKind::MouseButton, "left"));
    pointer().MouseDown(UiPointer::MouseButton::Left, {200, 100});
    EXPECT_FALSE(world.input().IsControlHeld(ControlKind::MouseButton, "left")) << "GO took it";
    pointer().MouseUp(UiPointer::MouseButton::Left, {200, 100});
    // GO lies under this press too, yet the right button still goes through to the game's input.
    pointer().MouseDown(UiPointer::MouseButton::Right, {200, 100});
    EXPECT_TRUE(world.input().IsControlHeld(ControlKind::MouseButton, "right")) << "only the left button clicks";
    EXPECT_EQ(world.input().mousePosition(), Vec2(200, 620));
}

TEST_F(UiPointerTest, APressedSliderFollowsTheMouseOrAFingerAlongItsTrack) {
    // 840 units wide less half its height at each end: window x 380..900 at 1280x720.
    pointer().MouseDown(UiPointer::MouseButton::Left, {510, 400});
    // The track is 900 - 380 = 520 pixels long, so (510 - 380) / 520 = 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    pointer().MouseMove({770, 300});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f) << "off its row, still held";
    pointer().MouseUp(UiPointer::MouseButton::Left, {770, 300});
    // This is the left end of the track, where a slider still held would drop to 0.
    pointer().MouseMove({380, 400});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f) << "let go: a move only hovers";
    pointer().FingerDown(1, {900, 400});
    EXPECT_NEAR(slider->value(), 1.0f, 1e-3f);
    pointer().FingerMove(1, {640, 400});
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3f);
    pointer().FingerUp(1);
}

// The field's centre (960, 900) in canvas units is window pixel (640, 600), where both the click
// and the finger land.
TEST_F(UiPointerTest, AClickFocusesAFieldThatTypingFillsAndReturnOrAPressElsewhereEnds) {
    pointer().Click({640, 600});
    ASSERT_TRUE(pointer().editing());
    EXPECT_EQ(pointer().focused(), field);
    pointer().Type("Ace");
    pointer().Type("é");
    // The accented letter takes two bytes in UTF-8, and one Backspace must remove both or the text
    // would end in a broken character.
    EXPECT_TRUE(pointer().EditKey("Backspace"));
    EXPECT_EQ(field->text(), "Ace") << "a whole character goes";
    EXPECT_TRUE(pointer().EditKey("Space")) << "no key reaches the game while editing";
    EXPECT_TRUE(pointer().EditKey("Return"));
    EXPECT_FALSE(pointer().editing());
    // Return commits the text through the field's bound action, exactly once.
    EXPECT_EQ(menu->calls, std::vector<std::string>{"SetName Ace"});
    // With no edit open the key is not consumed and stays available to the game.
    EXPECT_FALSE(pointer().EditKey("Return"));

    // A finger focuses it too; a press on GO ends the edit before GO's click.
    pointer().FingerDown(1, {640, 600});
    pointer().FingerUp(1);
    ASSERT_TRUE(pointer().editing());
    // Focusing the field again keeps its text, and typing adds to the end: Ace becomes Ace!.
    pointer().Type("!");
    pointer().Click({200, 100});
    EXPECT_FALSE(pointer().editing());
    // The order matters: the name is committed before Go runs, so an action that uses the name
    // sees the new one.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"SetName Ace", "SetName Ace!", "Go"}));
}

}  // namespace
}  // namespace sky::test
