/*
 * Drives keyboard, gamepad and touch input into small screens of controls, steps frames, and reads
 * back which control holds the focus and which clicks were sent. Input takes effect when a frame
 * runs, so a simple press is one held frame followed by one released frame. While no focus shows,
 * the first press only brings it up, and the tests spend a press on that before they expect a
 * move. Each test builds its own world, so no focus carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiQuery.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// Counts the clicks each button sends, by the button's name.
class Clicks : public Component {
    SKY_COMPONENT(Clicks)
public:
    static void Reflect(ClassBuilder<Clicks>& c) { c.Action("On", &Clicks::On); }
    std::vector<std::string> calls;
    void On(const std::string& name) { calls.push_back(name); }
};

// A dialog's OK shortcut: acts on every press of "Submit" it sees.
class SubmitReader : public Component {
    SKY_COMPONENT(SubmitReader)
public:
    static void Reflect(ClassBuilder<SubmitReader>&) {}
    int seen = 0;
    void Update() override {
        if (engine().input().GetButtonDown("Submit")) ++seen;
    }
};

struct Control {
    ControlKind kind;
    const char* name;
};

// A menu of six buttons in two rows, A B C over D E F, where B is disabled and E
// lies under a plain panel, and a modal dialog (a backdrop and its OK) kept hidden.
struct Menu {
    TestWorld world;
    Clicks* clicks = nullptr;
    GameObject* canvas = nullptr;
    GameObject* dialog = nullptr;

    Menu() {
        Engine& e = world.engine;
        clicks = &world.Create("Clicks").AddComponent<Clicks>();
        canvas = &ui::MakeCanvas(e, "Canvas");
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        // The columns lie at x = -400, 0 and 400 and the rows at y = 200 and -200. For i = 4 (E)
        // that gives (0, -200), the very spot where the 300x160 Cover is placed over the 240x120
        // button. Cover and Dialog are built after the buttons so that they lie on top.
        for (int i = 0; i < 6; ++i) {
            const Vec2 at{-400.0f + 400.0f * static_cast<float>(i % 3), i < 3 ? 200.0f : -200.0f};
            ui::MakeButton(e, *canvas, names[i], Layout::Centered(at, {240, 120}), names[i],
                           {Bind(*clicks, "On", std::string(names[i]))});
        }
        Get("B").interactable = false;
        ui::MakePanel(e, *canvas, "Cover", Layout::Centered({0, -200}, {300, 160}), kWhite);
        dialog = &ui::MakePanel(e, *canvas, "Dialog", Layout::Stretch(), Color{0, 0, 0, 0.5f});
        ui::MakeButton(e, *dialog, "OK", Layout::Centered({0, 0}, {240, 120}), "OK",
                       {Bind(*clicks, "On", std::string("OK"))});
        dialog->SetActive(false);
        world.Frames(1);
    }

    Button& Get(const std::string& name) { return *world.engine.Find("Canvas/" + name)->GetComponent<Button>(); }
    // A pad axis carries a number and goes through its own setter, fully pushed or at rest; keys
    // and pad buttons are plain on or off.
    void Hold(Control c, bool held) {
        if (c.kind == ControlKind::PadAxis) {
            world.input().SetPadAxis(c.name, held ? 1.0f : 0.0f);
        } else {
            world.input().SetControl(c.kind, c.name, held);
        }
    }
    // The second frame lets the release register, so pressing the same control again counts as a
    // new press and not as one long hold.
    void Press(Control c) {
        Hold(c, true);
        world.Frames(1);
        Hold(c, false);
        world.Frames(1);
    }
    // The navigator can remember a focused control while its highlight is hidden, so both are
    // checked: a remembered but hidden focus also reads as "(none)".
    std::string Focused() {
        Selectable* s = world.engine.navigator().focused();
        return s && world.engine.navigator().shown() ? s->gameObject().name() : "(none)";
    }
};

constexpr Control kRight{ControlKind::Key, "Right"};
constexpr Control kLeft{ControlKind::Key, "Left"};
constexpr Control kDown{ControlKind::Key, "Down"};
constexpr Control kUp{ControlKind::Key, "Up"};
constexpr Control kTab{ControlKind::Key, "Tab"};
constexpr Control kEnter{ControlKind::Key, "Return"};

// Each case starts from a new menu with the focus on A. Disabled B and covered E are skipped by
// Tab as well as by the arrows, so Tab runs A, C, D, F: two presses end on D and four are back on
// A. Moving alone must click nothing, which the empty call list checks.
TEST(UiNavigator, MovesToTheNearestPressableControlThatWay) {
    struct Case {
        const char* why;
        std::vector<Control> presses;  // after the first press, which only brings the focus up on A
        const char* want;
    };
    // clang-format off
    const Case cases[] = {
        {"the disabled B is passed over", {kRight}, "C"},
        {"straight down", {kDown}, "D"},
        {"the covered E is passed over", {kDown, kRight}, "F"},
        {"nothing further left: the focus stays", {kLeft}, "A"},
        {"back up from the lower row", {kDown, kRight, kUp}, "C"},
        {"the d-pad", {{ControlKind::PadButton, "dpdown"}}, "D"},
        {"the left stick, y growing towards the player", {{ControlKind::PadAxis, "lefty"}}, "D"},
        {"Tab in reading order", {kTab, kTab}, "D"},
        {"Tab wraps round", {kTab, kTab, kTab, kTab}, "A"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Menu menu;
        EXPECT_EQ(menu.Focused(), "(none)") << c.why;
        menu.Press(kRight);
        EXPECT_EQ(menu.Focused(), "A") << c.why;
        for (Control p : c.presses) menu.Press(p);
        EXPECT_EQ(menu.Focused(), c.want) << c.why;
        EXPECT_TRUE(menu.clicks->calls.empty()) << c.why;
    }
}

TEST(UiNavigator, ShiftTabStepsBack) {
    Menu menu;
    menu.Press(kRight);
    // Shift is held with no release, so it is still down when Tab is pressed. One step back from
    // A, the first in order, wraps round to F.
    menu.Hold({ControlKind::Key, "Left Shift"}, true);
    menu.Press(kTab);
    EXPECT_EQ(menu.Focused(), "F");
}

TEST(UiNavigator, EnterClicksTheFocusedButtonOnceAndUsesUpThePress) {
    Menu menu;
    auto& shortcut = menu.world.Create("Shortcut").AddComponent<SubmitReader>();
    menu.world.Frames(1);
    menu.Press(kEnter);  // brings the focus up only; a shortcut still sees it
    EXPECT_EQ(menu.Focused(), "A");
    EXPECT_TRUE(menu.clicks->calls.empty());
    EXPECT_EQ(shortcut.seen, 1);
    menu.Press(kRight);
    menu.Press(kEnter);
    EXPECT_EQ(menu.clicks->calls, std::vector<std::string>{"C"});
    // Still 1: the navigator used this Enter to click C, so the shortcut did not see it. Without
    // that, one press would both click the focused button and trigger the shortcut.
    EXPECT_EQ(shortcut.seen, 1);
    menu.Press({ControlKind::PadButton, "a"});
    EXPECT_EQ(menu.clicks->calls, (std::vector<std::string>{"C", "C"}));
}

TEST(UiNavigator, APanelOnTopTakesTheFocusAndGivesItBack) {
    Menu menu;
    menu.Press(kRight);
    menu.Press(kRight);
    ASSERT_EQ(menu.Focused(), "C");
    menu.dialog->SetActive(true);
    menu.world.Frames(1);
    EXPECT_EQ(menu.Focused(), "OK");
    EXPECT_FALSE(menu.Get("C").highlighted());
    menu.Press(kLeft);  // the buttons under the backdrop are out of reach
    EXPECT_EQ(menu.Focused(), "OK");
    menu.Press(kEnter);
    EXPECT_EQ(menu.clicks->calls, std::vector<std::string>{"OK"});
    menu.dialog->SetActive(false);
    menu.world.Frames(1);
    // With the dialog closed the focus is expected on A, the first button, and not on C, where it
    // stood before the dialog opened.
    EXPECT_EQ(menu.Focused(), "A");
}

TEST(UiNavigator, ADialogBesideTheFocusTakesItEvenUnderLaterLooseControls) {
    // A play screen: loose controls on the canvas, a pause dialog that covers none of
    // them, and a gauge button built after the dialog (so drawn above it).
    TestWorld world;
    Engine& e = world.engine;
    GameObject& canvas = ui::MakeCanvas(e, "Canvas");
    ui::MakeButton(e, canvas, "Pause", Layout::At({0, 1}, {110, -100}, {160, 100}), "II");
    GameObject& dialog = ui::MakePanel(e, canvas, "Dialog", Layout::Centered({0, 0}, {800, 400}), kWhite);
    ui::MakeButton(e, dialog, "Resume", Layout::Centered({0, 80}, {400, 120}), "RESUME");
    ui::MakeButton(e, dialog, "Leave", Layout::Centered({0, -80}, {400, 120}), "LEAVE");
    dialog.SetActive(false);
    ui::MakeButton(e, canvas, "Speed", Layout::At({1, 0}, {-200, 100}, {160, 100}), "1x");
    world.Frames(1);
    // Dereferences the focused control without a null check, so it may be called only once a key
    // press has brought the focus up.
    auto focused = [&] { return e.navigator().focused()->gameObject().name(); };
    world.input().SetControl(ControlKind::Key, "Escape", true);
    world.Frames(1);
    EXPECT_EQ(focused(), "Pause");
    // The dialog spans 800x400 around the centre, while Pause sits in the top left corner and
    // Speed in the bottom right, so it covers neither. Being covered is therefore not what moves
    // the focus to Resume; opening the dialog is.
    dialog.SetActive(true);
    world.Frames(1);
    EXPECT_EQ(focused(), "Resume");
    dialog.SetActive(false);
    world.Frames(1);
    EXPECT_EQ(focused(), "Pause");
}

TEST(UiNavigator, TheFocusShowsForKeysAndPadsAndGoesForMouseAndTouch) {
    Menu menu;
    Engine& e = menu.world.engine;
    menu.Press(kRight);
    Button& a = menu.Get("A");
    EXPECT_TRUE(a.highlighted());
    EXPECT_EQ(a.CurrentTint(), a.highlightedColor);
    // The frame: plain images on a canvas above the menu, round the button.
    const std::vector<ui::UiNode> nodes = ui::CollectUi(e, e.device().screenSize());
    const ui::UiNode* own = ui::FindNode(nodes, a.gameObject());
    ASSERT_NE(own, nullptr);
    // Starts inside out, with min far above max, so the first bar sets both corners and later ones
    // only widen the box.
    Rect frame{Vec2(1e9f), Vec2(-1e9f)};
    int bars = 0;
    for (const ui::UiNode& n : nodes) {
        // Skips the menu's own nodes and root objects such as the other canvas itself, which would
        // otherwise be counted as a bar and stretch the box.
        if (n.canvas == own->canvas || n.object->transform().parent() == nullptr) continue;
        frame.min = glm::min(frame.min, n.rect.min);
        frame.max = glm::max(frame.max, n.rect.max);
        ++bars;
    }
    EXPECT_EQ(bars, 4);
    EXPECT_TRUE(frame.Contains(own->rect.min) && frame.Contains(own->rect.max));
    EXPECT_EQ(ui::Raycast(nodes, own->rect.center()).control, &a);  // the frame takes no clicks

    menu.world.input().NoteMouseUsed();
    menu.world.Frames(1);
    EXPECT_EQ(menu.Focused(), "(none)");
    EXPECT_FALSE(a.highlighted());
    menu.Press({ControlKind::PadButton, "dpright"});  // back where it was, shown only
    EXPECT_EQ(menu.Focused(), "A");
    // The point is in the screen's corner, clear of the buttons, so it is the touch itself that
    // hides the focus and not a click on something.
    menu.world.input().TouchDown(1, {5, 5});
    menu.world.Frames(1);
    EXPECT_EQ(menu.Focused(), "(none)");
}

TEST(UiNavigator, HoldingADirectionRepeatsAfterAPause) {
    TestWorld world;
    Engine& e = world.engine;
    GameObject& canvas = ui::MakeCanvas(e, "Canvas");
    for (int i = 0; i < 5; ++i) {
        ui::MakeButton(e, canvas, "B" + std::to_string(i), Layout::Centered({-800.0f + 400.0f * i, 0}, {200, 100}), "");
    }
    world.Frames(1);
    auto focused = [&] { return e.navigator().focused()->gameObject().name(); };
    world.input().SetControl(ControlKind::Key, "Left", true);  // up on B0
    world.Frames(1);
    world.input().SetControl(ControlKind::Key, "Left", false);
    // Left goes up and Right goes down before the same frame runs. The next three frames fall
    // within the pause before repeating, so they bring one step in all; the 2 s after them allow
    // the three further steps to B4, where holding on does not wrap round.
    world.input().SetControl(ControlKind::Key, "Right", true);
    world.Frames(3);
    EXPECT_EQ(focused(), "B1");  // one step for the press, none for the frames right after
    world.RunSeconds(2.0);
    EXPECT_EQ(focused(), "B4");  // then on to the end of the row
}

TEST(UiNavigator, SlidersStepAndTogglesFlip) {
    TestWorld world;
    Engine& e = world.engine;
    GameObject& canvas = ui::MakeCanvas(e, "Canvas");
    Slider& volume = ui::MakeSlider(e, canvas, "Volume", Layout::Centered({0, 200}, {600, 60}), 0.0f, 1.0f, 0.5f);
    Toggle& music = ui::MakeToggle(e, canvas, "Music", Layout::Centered({0, -200}, {400, 100}), "Music", false);
    world.Frames(1);
    // The same held and released frame as a menu press, for a world without one.
    auto press = [&](const char* key) {
        world.input().SetControl(ControlKind::Key, key, true);
        world.Frames(1);
        world.input().SetControl(ControlKind::Key, key, false);
        world.Frames(1);
    };
    press("Right");  // up on the slider
    ASSERT_EQ(e.navigator().focused(), &volume);
    // Left and Right on a focused slider change its value by 0.1 on this 0 to 1 range: 0.5 to 0.6,
    // then two steps down to 0.4. They do not move the focus, but Down does, and so reaches the
    // toggle.
    press("Right");
    EXPECT_NEAR(volume.value(), 0.6f, 1e-5f);
    press("Left");
    press("Left");
    EXPECT_NEAR(volume.value(), 0.4f, 1e-5f);
    press("Down");
    ASSERT_EQ(e.navigator().focused(), &music);
    press("Return");
    EXPECT_TRUE(music.isOn());
    press("Return");
    EXPECT_FALSE(music.isOn());
}

TEST(UiNavigator, APlayScreenNavigatesOnlyWhilePaused) {
    Menu menu;
    // With this setting the canvas takes no navigation until the time scale is 0. The two earlier
    // presses leave nothing behind, so the first press after pausing brings the focus up on A and
    // does not move on to C.
    menu.canvas->GetComponent<Canvas>()->navigation = CanvasNavigation::WhilePaused;
    menu.Press(kRight);
    menu.Press(kRight);
    EXPECT_EQ(menu.Focused(), "(none)");  // flying: the arrows steer
    menu.world.engine.time().SetTimeScale(0.0f);
    menu.Press(kRight);
    EXPECT_EQ(menu.Focused(), "A");
}

}  // namespace
}  // namespace sky::test
