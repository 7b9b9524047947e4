/*
 * Checks the UI from geometry to events: where rectangles land on screen, which control a point
 * reaches, which controls are covered, and what each control sends to its bound actions. Screens
 * are built with the UI builder and queried directly, mostly without running a frame. Points and
 * rectangles are in pixels with y growing upwards, on a 1920x1080 screen unless a test passes
 * another size. Controls report to a menu component that records each call as text, so one
 * comparison covers which actions ran, with what argument and in what order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiQuery.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// The receiving end of control events: notes each call with its argument.
class Menu : public Component {
    SKY_COMPONENT(Menu)
public:
    static void Reflect(ClassBuilder<Menu>& c) {
        c.Action("OnMode", &Menu::OnMode);
        c.Action("SetVolume", &Menu::SetVolume);
        c.Action("SetName", &Menu::SetName);
        c.Action("Ping", &Menu::Ping);
    }
    std::vector<std::string> calls;
    void OnMode(int m) { calls.push_back("OnMode " + std::to_string(m)); }
    // ArgText gives the short form the expected strings use, such as "0.25", where std::to_string
    // would write "0.250000".
    void SetVolume(float v) { calls.push_back("SetVolume " + ArgText(ActionArg{v})); }
    void SetName(const std::string& n) { calls.push_back("SetName " + n); }
    void Ping() { calls.push_back("Ping"); }
};

// The ASSERT leaves this helper when there is no rectangle, so the lines below do not read an
// empty optional. It does not stop the calling test, which goes on with its next case.
void ExpectRect(const std::optional<Rect>& got, Rect want) {
    ASSERT_TRUE(got.has_value());
    EXPECT_NEAR(got->min.x, want.min.x, 1e-3f);
    EXPECT_NEAR(got->min.y, want.min.y, 1e-3f);
    EXPECT_NEAR(got->max.x, want.max.x, 1e-3f);
    EXPECT_NEAR(got->max.y, want.max.y, 1e-3f);
}

TEST(UiLayoutTest, RectsFollowAnchorsPivotsAndParentScale) {
    struct Case {
        const char* why;
        std::optional<Layout> parent;  // a 400x200 centred parent when set
        float parentScale;
        bool plainObjectBetween;  // an object without RectTransform between parent and child
        Layout child;
        Rect want;
    };
    // Worked on 1920x1080. The first case has its centre at (960 + 100, 540 - 50) = (1060, 490),
    // and half of 200x100 either way gives 960 to 1160 and 440 to 540. For the scaled parent,
    // 400x200 doubled about (960, 540) reaches up to (1360, 740); the child's 50x50 doubles too
    // and fills the 100x100 below and left of that corner.
    const Case cases[] = {
        {"fixed size, offset from the centre",
         std::nullopt,
         1,
         false,
         Layout::Centered({100, -50}, {200, 100}),
         {{960, 440}, {1160, 540}}},
        {"stretched with an inset", std::nullopt, 1, false, Layout::Stretch(10), {{10, 10}, {1910, 1070}}},
        {"pinned to the top left by its top left pivot",
         std::nullopt,
         1,
         false,
         Layout::At({0, 1}, {20, -20}, {300, 100}, {0, 1}),
         {{20, 960}, {320, 1060}}},
        {"anchors spanning the right half",
         std::nullopt,
         1,
         false,
         Layout{{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {{960, 0}, {1920, 1080}}},
        {"in the top right corner of a parent scaled 2x about its centre",
         Layout::Centered({0, 0}, {400, 200}),
         2,
         false,
         Layout::At({1, 1}, {0, 0}, {50, 50}, {1, 1}),
         {{1260, 640}, {1360, 740}}},
        {"an object without layout passes its parent's rect through",
         Layout::Centered({0, 0}, {400, 200}),
         1,
         true,
         Layout::Stretch(),
         {{760, 440}, {1160, 640}}},
    };
    TestWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
        GameObject* parent = &canvas;
        // The scale is applied only when a case has a parent; without one the child hangs directly
        // on the canvas and parentScale is not used.
        if (c.parent) {
            parent = &ui::MakeElement(world.engine, canvas, "Parent", *c.parent);
            parent->transform().SetLocalScale(Vec3(c.parentScale, c.parentScale, 1));
        }
        // The plain object goes in between, so the child must find its parent rectangle further up
        // than its direct parent.
        if (c.plainObjectBetween) parent = &world.Create("Group", &parent->transform());
        GameObject& child = ui::MakeElement(world.engine, *parent, "Child", c.child);
        ExpectRect(ui::ComputeRect(child), c.want);
    }
    // An object with no layout and no canvas above it has no rectangle, which is reported as an
    // empty optional and not as a rectangle of zero size.
    EXPECT_FALSE(ui::ComputeRect(world.Create("NotUi")).has_value());
}

TEST(UiLayoutTest, ScreenOfAnotherSizeScalesTheCanvas) {
    TestWorld world;
    GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1.0f;  // follow the height
    Button& b = ui::MakeButton(world.engine, canvas, "Corner", Layout::At({1, 0}, {0, 0}, {100, 100}, {1, 0}), "");
    // A wider screen at half the height: half the pixels per unit, and the canvas grows wider.
    const Vec2 screen{1280, 540};
    EXPECT_EQ(ui::ButtonAt(world.engine, {1250, 25}, screen), &b);
    EXPECT_EQ(ui::ButtonAt(world.engine, {1180, 25}, screen), nullptr);
    EXPECT_EQ(ui::ButtonAt(world.engine, {1870, 50}), &b);  // at the reference size, units are pixels
}

// Overlapping controls in separate columns, one situation each; a click at a
// column's centre must reach the named button or none.
class HitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine& e = world.engine;
        // Created first but drawn over the other canvas by its sort order.
        GameObject& high = ui::MakeCanvas(e, "High", 1);
        GameObject& low = ui::MakeCanvas(e, "Low", 0);
        Make(low, "A", 0);
        Make(low, "B", 0);  // later sibling: on top
        Make(low, "LowSide", 1);
        Make(high, "HighSide", 1);
        Make(low, "Under", 2);
        // The disabled button is built after Under in the same column, so it lies on top. The
        // order of creation is part of the setup here and in the other columns of one canvas.
        Make(low, "Disabled", 2).interactable = false;
        Make(low, "Under2", 3);
        GameObject& hidden = ui::MakePanel(e, low, "Hidden", Column(3), kBlack);
        ui::MakeButton(e, hidden, "HiddenButton", Layout::Stretch(), "");
        hidden.SetActive(false);
        Make(low, "Covered", 4);
        ui::MakeImage(e, low, "Blocker", Column(4), "frame");
        Make(low, "SeeThrough", 5);
        ui::MakeImage(e, low, "Decoration", Column(5), "glow").raycastTarget = false;
        Button& labelled = Make(low, "Labelled", 6);
        // Turning the label's own target on makes it the topmost thing at the centre, so the click
        // has to be passed up to the button that owns it.
        labelled.gameObject().GetComponentInChildren<Text>()->raycastTarget = true;
        Make(low, "Grouped", 7).gameObject().AddComponent<CanvasGroup>().interactable = false;
        Make(low, "Behind", 8);
        ui::MakePanel(e, low, "Overlay", Column(8), kClear).AddComponent<CanvasGroup>().blocksRaycasts = false;
        Make(low, "BeneathOff", 9);
        ui::MakeImage(e, low, "OffImage", Column(9), "frame").SetEnabled(false);
        // This switches off the button component alone. Its object and image stay live, and so it
        // still takes up the pointer.
        Make(low, "ButtonOff", 10).SetEnabled(false);
    }
    // Columns are 120 wide and 150 apart, leaving gaps of 30, so neighbours cannot affect each
    // other. Centre repeats the same position in pixels (column 2 is at x = 400), and the two must
    // be changed together.
    static Layout Column(int i) { return Layout::At({0, 0.5f}, {100.0f + 150.0f * i, 0}, {120, 120}); }
    static Vec2 Centre(int i) { return {100.0f + 150.0f * i, 540}; }
    Button& Make(GameObject& canvas, const char* name, int column) {
        return ui::MakeButton(world.engine, canvas, name, Column(column), "Label");
    }
    TestWorld world;
};

TEST_F(HitTest, TopMostLiveInteractableButtonTakesTheClick) {
    struct Case {
        int column;
        const char* want;  // nullptr: no button
        const char* why;
    };
    const Case cases[] = {
        {0, "B", "the later sibling lies on top"},
        {1, "HighSide", "the higher sort order wins over hierarchy order"},
        {2, nullptr, "a disabled button on top takes the click and does nothing"},
        {3, "Under2", "an inactive panel is not there"},
        {4, nullptr, "an image with a raycast target blocks the button beneath"},
        {5, "SeeThrough", "an image without a raycast target lets the click through"},
        {6, "Labelled", "a label that takes the pointer hands the click to its button"},
        {7, nullptr, "a group that forbids interaction"},
        {8, "Behind", "a group that lets the pointer through"},
        {9, "BeneathOff", "a switched-off image hides nothing"},
        {10, nullptr, "a switched-off button presses nothing, and its image still takes the click"},
        {11, nullptr, "nothing there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Button* hit = ui::ButtonAt(world.engine, Centre(c.column));
        if (c.want) {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->gameObject().name(), c.want);
        } else {
            // The text after << is evaluated only when the check fails, and then hit is not null,
            // so reading its name here does not dereference a null pointer.
            EXPECT_EQ(hit, nullptr) << hit->gameObject().name();
        }
    }
}

// The controls a person sees and cannot press, named with what lies over each.
std::vector<std::string> Hidden(const Engine& engine, const std::vector<ui::ScreenDisc>& above = {}) {
    const Vec2 screen{1920, 1080};
    std::vector<std::string> out;
    for (const ui::HiddenControl& h : ui::FindHiddenControls(ui::CollectUi(engine, screen), screen, above)) {
        out.push_back(h.control->name() + " under " + (h.cover ? h.cover->name() : std::string("(off the screen)")));
    }
    return out;
}

TEST_F(HitTest, HiddenControlsAreTheLiveOnesSomethingElseCovers) {
    // Column 14 is centred at 100 + 150 * 14 = 2200, beyond the screen width of 1920.
    Make(*world.engine.Find("Low"), "Outside", 14);  // its centre lies past the right edge
    // Not listed: B and HighSide on top; Disabled, Grouped and ButtonOff switched off on
    // purpose; Labelled, whose own label takes the pointer; Behind, SeeThrough and
    // BeneathOff, whose covers let the pointer through.
    const std::vector<std::string> want = {
        "A under B",               // a later sibling of the same size
        "LowSide under HighSide",  // a canvas of a higher sort order
        "Under under Disabled",    // a disabled button still covers
        "Covered under Blocker",   // a plain image that takes the pointer
        "Outside under (off the screen)",
    };
    EXPECT_EQ(Hidden(world.engine), want);
    // A touch control drawn over every canvas hides the control whose centre it holds.
    GameObject& fire = world.Create("Fire");
    const std::vector<std::string> underFire = {
        "A under B",           "LowSide under HighSide",        "Under under Disabled", "Covered under Blocker",
        "Labelled under Fire", "Outside under (off the screen)"};
    // The disc's centre is 30 to the right of Labelled's centre and its radius is 40, so it holds
    // that centre. The next column's centre is 120 away from the disc and is not reached.
    EXPECT_EQ(Hidden(world.engine, {{&fire, Centre(6) + Vec2(30, 0), 40.0f}}), underFire);

    // A screen-wide layer (a dialog's backdrop, another screen) puts everything beneath
    // it out of reach on purpose; a button it covers is hidden again.
    GameObject& dialog = ui::MakeCanvas(world.engine, "Dialog", 2);
    ui::MakeImage(world.engine, dialog, "Backdrop", Layout::Stretch(), "", Color{0, 0, 0, 0.5f});
    Make(dialog, "Ok", 0);
    ui::MakePanel(world.engine, dialog, "Sheet", Column(0), kWhite);
    EXPECT_EQ(Hidden(world.engine), std::vector<std::string>{"Ok under Sheet"});

    // So does a dialog's backdrop that dims only the panel it lies on.
    dialog.SetActive(false);
    // Frame spans x from 0 to 600 and y from 340 to 740, which takes in columns 0 to 3 only. The
    // list is still expected to be empty: Covered in column 4 and Outside beyond the edge are left
    // out too, although Frame does not lie over them.
    GameObject& frame = ui::MakePanel(world.engine, *world.engine.Find("High"), "Frame",
                                      Layout::At({0, 0.5f}, {300, 0}, {600, 400}), kWhite);
    GameObject& ask = ui::MakePanel(world.engine, frame, "Ask", Layout::Centered({0, 0}, {300, 200}), kWhite);
    ui::MakeBackdrop(world.engine, ask);
    world.Frames(1);
    EXPECT_EQ(Hidden(world.engine), std::vector<std::string>{});
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu = &world.Create("Menu").AddComponent<Menu>();
        canvas = &ui::MakeCanvas(world.engine, "Canvas");
    }
    TestWorld world;
    Menu* menu = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(ControlsTest, ButtonRunsItsBoundActionsOnlyWhileLiveAndInteractable) {
    struct Case {
        const char* why;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // that captured would not convert to it.
        void (*prepare)(Button&);
        bool clicks;
    };
    const Case cases[] = {
        {"live and interactable", [](Button&) {}, true},
        {"not interactable", [](Button& b) { b.interactable = false; }, false},
        {"its object hidden", [](Button& b) { b.gameObject().SetActive(false); }, false},
        {"its parent hidden", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }, false},
        {"the component switched off", [](Button& b) { b.SetEnabled(false); }, false},
        {"a group above forbids interaction",
         [](Button& b) { b.transform().parent()->gameObject().AddComponent<CanvasGroup>().interactable = false; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameObject& panel = ui::MakePanel(world.engine, *canvas, "Panel", Layout::Stretch(), kBlack);
        Button& b = ui::MakeButton(world.engine, panel, "Career", Layout::Centered({0, 0}, {200, 80}), "Career",
                                   {Bind(*menu, "OnMode", 2), Bind(*menu, "Ping")});
        c.prepare(b);
        menu->calls.clear();
        // Click reports whether the button accepted the press. When it did, both bound actions
        // must have run in the order they were bound; when it did not, neither may have.
        EXPECT_EQ(b.Click(), c.clicks);
        const std::vector<std::string> want =
            c.clicks ? std::vector<std::string>{"OnMode 2", "Ping"} : std::vector<std::string>{};
        EXPECT_EQ(menu->calls, want);
        // The script value follows the button's own flag alone. A hidden button, or one blocked by
        // a group above it, still reads "interactable" although it cannot be clicked.
        EXPECT_EQ(std::get<std::string>(b.ScriptValue().value), b.interactable ? "interactable" : "disabled");
        // Takes the button with it, along with any group or hidden state the case put on the
        // panel, so the next case starts from a fresh one.
        world.engine.Destroy(panel);
    }
}

TEST_F(ControlsTest, BoundActionsAreNamedAndMatchedAsScriptsWriteThem) {
    Button& b = ui::MakeButton(world.engine, *canvas, "Mode", Layout::Stretch(), "", {Bind(*menu, "OnMode", 2)});
    ASSERT_EQ(b.boundActions().size(), 1u);
    EXPECT_EQ(b.boundActions()[0].action, "Menu.OnMode");
    EXPECT_EQ(ArgText(b.boundActions()[0].arg), "2");
    // Without an argument, any binding to that action matches; with one, its text must match as
    // well. The component name is part of the action's name, so "OnMode" alone finds nothing.
    EXPECT_TRUE(b.IsBoundTo("Menu.OnMode"));
    EXPECT_TRUE(b.IsBoundTo("Menu.OnMode", "2"));
    EXPECT_FALSE(b.IsBoundTo("Menu.OnMode", "3"));
    EXPECT_FALSE(b.IsBoundTo("Menu.OnMode", "two"));
    EXPECT_FALSE(b.IsBoundTo("Other.OnMode"));
    EXPECT_FALSE(b.IsBoundTo("OnMode"));
}

TEST_F(ControlsTest, BrokenBindingsAreLoggedAndSkippedWhileTheRestRun) {
    Menu& gone = world.Create("Gone").AddComponent<Menu>();
    Button& b = ui::MakeButton(world.engine, *canvas, "Odd", Layout::Stretch(), "",
                               {Bind(gone, "Ping"), Bind(*menu, "Nope"), Bind(*menu, "OnMode", std::string("x")),
                                Bind(*menu, "OnMode", 1.6f), Bind(*menu, "Ping")});
    // The receiver is destroyed after binding, so the button holds a binding whose target is gone.
    // That one is skipped without an error: the two errors counted below come from the unknown
    // action and the string argument.
    world.engine.Destroy(gone.gameObject());
    EXPECT_TRUE(b.Click());
    // A float where an int is wanted rounds; a string cannot become one.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"OnMode 2", "Ping"}));
    EXPECT_TRUE(world.Logged("Button 'Canvas/Odd': Menu has no action 'Nope'"));
    EXPECT_TRUE(world.Logged("Button 'Canvas/Odd': Menu.OnMode takes int, not string"));
    EXPECT_EQ(world.engine.log().CountErrors(), 2u);
}

TEST_F(ControlsTest, SliderClampsAndReportsOnlyChanges) {
    Slider& s =
        ui::MakeSlider(world.engine, *canvas, "Volume", Layout::Stretch(), 0, 1, 0.5f, {Bind(*menu, "SetVolume")});
    // The value goes 0.5, 1, 1, 0, 0.25, 0.75, 0.5, 0.5, 1, 1, 8 through these calls. A report is
    // sent only where it changes, and the silent set to 0.75 sends none. Narrowing the range to
    // 0.5 and switching to whole numbers do report, because they move the value themselves. That
    // makes six reports from ten calls.
    s.SetValue(5);   // clamped to 1
    s.SetValue(1);   // no change
    s.SetValue(-2);  // clamped to 0
    s.SetValue(0.25f);
    s.SetValueWithoutNotify(0.75f);
    s.SetRange(0, 0.5f);  // the value no longer fits
    s.SetRange(0, 10);
    s.SetWholeNumbers(true);  // 0.5 rounds up
    s.SetValue(1.4f);         // rounds to 1: unchanged
    s.SetValue(7.6f);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"SetVolume 1", "SetVolume 0", "SetVolume 0.25", "SetVolume 0.5",
                                                     "SetVolume 1", "SetVolume 8"}));
    EXPECT_FLOAT_EQ(std::get<float>(s.ScriptValue().value), 8.0f);
    EXPECT_TRUE(s.IsBoundTo("Menu.SetVolume"));
}

TEST_F(ControlsTest, InputFieldEndEditPassesTheTextCutToItsLimit) {
    InputField& f =
        ui::MakeInputField(world.engine, *canvas, "Name", Layout::Stretch(), "Your name", 4, {Bind(*menu, "SetName")});
    // The limit of 4 counts characters and not bytes. Cutting at four bytes would keep only "Zoë",
    // since ë takes two bytes in UTF-8.
    EXPECT_TRUE(f.SetTextAndEndEdit("Zoë Ace"));  // four characters, five bytes
    EXPECT_EQ(f.text(), "Zoë ");
    EXPECT_EQ(std::get<std::string>(f.ScriptValue().value), "Zoë ");
    f.SetText("Max");  // typing alone ends nothing
    f.interactable = false;
    // A field that is not interactable refuses the whole edit: the text stays "Max" and nothing is
    // sent, so the first edit remains the only recorded call.
    EXPECT_FALSE(f.SetTextAndEndEdit("Bob"));
    EXPECT_EQ(f.text(), "Max");
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"SetName Zoë "}));
}

TEST_F(ControlsTest, ClickAtPressesTogglesAndButtonsUnderThePoint) {
    Toggle& t = ui::MakeToggle(world.engine, *canvas, "Sound", Layout::Centered({-300, 0}, {100, 100}), "", false);
    ui::MakeButton(world.engine, *canvas, "Go", Layout::Centered({300, 0}, {100, 100}), "", {Bind(*menu, "Ping")});
    // With the canvas centre at x = 960, the toggle is centred at 660 and the button at 1260, each
    // 100 wide. The last point, 960, lies between them and hits neither, so the click returns
    // false. The toggle has no binding, and its effect shows in isOn and not in the calls.
    EXPECT_TRUE(ui::ClickAt(world.engine, {660, 540}));
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(ui::ClickAt(world.engine, {1260, 540}));
    EXPECT_FALSE(ui::ClickAt(world.engine, {960, 540}));
    EXPECT_EQ(menu->calls, std::vector<std::string>{"Ping"});
}

}  // namespace
}  // namespace sky::test
