/*
 * Checks how raw controls (keys, mouse buttons, pad buttons, pad axes, touch, tilt) become the
 * named axes and buttons the game reads. Most tests set raw control state on a TestWorld's Input,
 * run a frame so the binding table is applied, then read GetAxis, GetButton or the down and up
 * edges. Order matters there, because a control set after the last frame has not reached the named
 * values yet. Last device, capture and tilt calibration are read back with no frame in between.
 * The table itself is also tested alone, through its edits, its action list, its conflict search
 * and its text form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// What is left after the dead zone is stretched so output starts at 0 on the edge and still
// reaches 1. With a zone of 0.15, an input of 0.575 gives (0.575 - 0.15) / (1 - 0.15) = 0.5. A
// zone of 1 makes that divisor zero, so its row demands a plain 0 and not a NaN.
TEST(DeadZone, ScalesWhatLiesBeyondItToTheFullRange) {
    struct Case {
        float in, deadZone, out;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {0.1f, 0.15f, 0.0f, "inside the dead zone"},
        {-0.15f, 0.15f, 0.0f, "on its edge"},
        {1.0f, 0.15f, 1.0f, "full travel still reaches 1"},
        {-1.0f, 0.15f, -1.0f, "and -1"},
        {0.575f, 0.15f, 0.5f, "halfway between the edge and the end"},
        {1.4f, 0.15f, 1.0f, "over-range input is clamped"},
        {0.5f, 1.0f, 0.0f, "a dead zone of the whole range reads nothing"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(ApplyDeadZone(c.in, c.deadZone), c.out, 1e-5f) << c.why;
}

TEST(DeadZone, RadialKeepsTheStickDirection) {
    // The zone applies to the length of the push, not to x and y in turn. The length here is
    // sqrt(0.72), about 0.849, so the result has length (0.849 - 0.2) / 0.8, about 0.811. Equal
    // inputs must stay equal, or the stick's direction has been bent.
    const Vec2 diagonal = ApplyRadialDeadZone(Vec2(0.6f, 0.6f), 0.2f);
    EXPECT_NEAR(diagonal.x, diagonal.y, 1e-6f);
    EXPECT_NEAR(glm::length(diagonal), (std::sqrt(0.72f) - 0.2f) / 0.8f, 1e-5f);
    // A push that is small on each axis but past the zone as a whole still counts.
    EXPECT_GT(glm::length(ApplyRadialDeadZone(Vec2(0.13f, 0.13f), 0.15f)), 0.0f);
    // The length is about 0.112, inside the zone of 0.15. The comparison is exact: a resting stick
    // must give true zeros, not merely small values.
    EXPECT_EQ(ApplyRadialDeadZone(Vec2(0.1f, 0.05f), 0.15f), Vec2(0.0f));
}

// Emulated tilt stands in for an accelerometer reading. No steering gives z = -1, which is a
// device lying flat, and full right steering leans x past 0.6.
TEST(EmulatedTilt, LevelReadsFlatAndStaysUnitLength) {
    const Vec3 flat = EmulatedTilt(0, 0);
    EXPECT_NEAR(flat.z, -1.0f, 1e-6f);
    const Vec3 right = EmulatedTilt(1, 0);
    EXPECT_GT(right.x, 0.6f);
    // The tolerance of 0.1 is wide on purpose: a mixed tilt has to be near unit length, not
    // exactly normalised.
    EXPECT_NEAR(glm::length(EmulatedTilt(0.7f, -0.4f)), 1.0f, 0.1f);
}

// The default table against what each control must do in the game, one frame after
// the controls are set.
TEST(InputBindings, DefaultControlsGiveTheGameItsAxesAndButtons) {
    using enum ControlKind;
    // One row is a set of controls to press and the full expected state, so a row also fails when
    // its control moves something it should not. The two flags after the text have defaults, so
    // rows that touch neither Submit nor the gun can leave them out.
    struct Case {
        std::function<void(Input&)> press;
        bool invertPitch;
        float horizontal, vertical, throttle;
        bool fire, cancel;
        const char* why;
        bool submit = false;
        bool shoot = false;  // the gun; none of the air brakes' controls fire it
    };
    auto keys = [](std::initializer_list<const char*> list) {
        // The names are copied into a vector because the array behind an initializer_list is gone
        // once the row is built, long before the press runs. Keeping bare pointers is fine, since
        // they point at string literals, which live for the whole program.
        return [names = std::vector<const char*>(list)](Input& in) {
            for (const char* n : names) in.SetControl(Key, n, true);
        };
    };
    // Captures by value for the same reason: the returned function runs after this call has ended,
    // so references to axis and v would dangle.
    auto pad = [](const char* axis, float v) { return [=](Input& in) { in.SetPadAxis(axis, v); }; };
    // clang-format off
    const Case cases[] = {
        {keys({"Right"}), false, 1, 0, 0, false, false, "right arrow steers right"},
        {keys({"d"}), false, 1, 0, 0, false, false, "D too, whatever its case"},
        {keys({"Left", "Right"}), false, 0, 0, 0, false, false, "opposite keys cancel"},
        {keys({"Up"}), false, 0, 1, 0, false, false, "up arrow is +Vertical"},
        {keys({"W"}), true, 0, -1, 0, false, false, "inverted pitch flips the keys"},
        {pad("lefty", -1), false, 0, 1, 0, false, false, "stick pushed away (its -y) is +Vertical"},
        {pad("lefty", -1), true, 0, -1, 0, false, false, "and inverted flips the stick too"},
        {pad("leftx", 0.1f), false, 0, 0, 0, false, false, "a resting stick's drift is dead"},
        {[](Input& in) { in.SetControl(Key, "Left", true); in.SetPadAxis("leftx", 0.5f); },
            false, -1, 0, 0, false, false, "the device pushed further wins"},
        {keys({"R"}), false, 0, 0, 1, false, false, "R opens the throttle"},
        {keys({"PageUp"}), false, 0, 0, 1, false, false, "so does PageUp"},
        {keys({"F"}), false, 0, 0, -1, false, false, "F closes it"},
        {keys({"PageDown"}), false, 0, 0, -1, false, false, "so does PageDown"},
        {pad("righttrigger", 1), false, 0, 0, 1, false, false, "right trigger opens"},
        {[](Input& in) { in.SetPadAxis("righttrigger", 1); in.SetPadAxis("lefttrigger", 1); },
            false, 0, 0, 0, false, false, "both triggers cancel"},
        {pad("lefttrigger", 0.03f), false, 0, 0, 0, false, false, "a resting trigger is dead"},
        {keys({"Space"}), false, 0, 0, 0, true, false, "Space holds Fire1, the air brakes"},
        {keys({"Left Ctrl"}), false, 0, 0, 0, true, false, "Left Ctrl fires"},
        {[](Input& in) { in.SetControl(PadButton, "b", true); }, false, 0, 0, 0, true, false, "pad B"},
        {[](Input& in) { in.SetControl(MouseButton, "left", true); }, false, 0, 0, 0, true, false, "mouse"},
        {keys({"Escape"}), false, 0, 0, 0, false, true, "Esc is Cancel"},
        {[](Input& in) { in.SetControl(PadButton, "START", true); }, false, 0, 0, 0, false, true, "pad Start"},
        {keys({"Return"}), false, 0, 0, 0, false, false, "Enter is Submit", true},
        {[](Input& in) { in.SetControl(PadButton, "a", true); }, false, 0, 0, 0, true, false, "pad A: Fire1 and Submit", true},
        {keys({"G"}), false, 0, 0, 0, false, false, "G fires the gun", false, true},
        {[](Input& in) { in.SetControl(PadButton, "x", true); }, false, 0, 0, 0, false, false, "pad X fires it", false, true},
        {[](Input& in) { in.SetControl(MouseButton, "right", true); }, false, 0, 0, 0, false, false, "so does the right mouse button", false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new world for each row, because held controls and changed settings live in its Input
        // and would leak into the next row.
        TestWorld world;
        Input& input = world.input();
        // Set before the frame runs, since the frame is where controls turn into axis values. With
        // it on, W gives Vertical -1 where it would otherwise give 1.
        input.bindings().settings.invertPitch = c.invertPitch;
        c.press(input);
        world.Frames(1);
        // Controls of one device add up, so Left and Right give -1 + 1 = 0. Across devices the
        // larger push wins instead of being summed: Left with the stick at 0.5 must read -1, not
        // -0.5.
        EXPECT_NEAR(input.GetAxis("Horizontal"), c.horizontal, 1e-5f);
        EXPECT_NEAR(input.GetAxis("Vertical"), c.vertical, 1e-5f);
        EXPECT_NEAR(input.GetAxis("Throttle"), c.throttle, 1e-5f);
        EXPECT_EQ(input.GetButton("Fire1"), c.fire);
        EXPECT_EQ(input.GetButton("Cancel"), c.cancel);
        // Just one frame has run since the press, so the down edge and the held state must agree.
        // After a second frame they would differ for a key still held.
        EXPECT_EQ(input.GetButtonDown("Cancel"), c.cancel);
        EXPECT_EQ(input.GetButton("Submit"), c.submit);
        EXPECT_EQ(input.GetButton("Shoot"), c.shoot);
    }
}

// The frame that sees the release writes one zero, and after that an idle binding writes nothing.
// Writing zero on every idle frame would erase what another source puts on the same axis.
TEST(InputBindings, ABoundAxisIsWrittenOnceAsZeroWhenLetGoSoOthersCanShareIt) {
    TestWorld world;
    Input& input = world.input();
    input.SetControl(ControlKind::Key, "Right", true);
    world.Frames(1);
    EXPECT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.SetControl(ControlKind::Key, "Right", false);
    world.Frames(1);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // An on-screen stick writes the same axis; the idle keys leave it alone.
    input.SetAxis("Horizontal", -0.4f);
    // Two frames, so a late zero from the released key would show up as well as an immediate one.
    world.Frames(2);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.4f);
    // The same sharing rule for buttons: Fire1 has bound controls, but none is held, so the value
    // set directly survives the frames.
    input.SetButton("Fire1", true);
    world.Frames(2);
    EXPECT_TRUE(input.GetButton("Fire1"));
}

TEST(InputBindings, APressLetGoBeforeTheNextFrameStillActsOnce) {
    // A real quick tap (or a press and release in one batch of window events) falls
    // between two frames; the frame must still see the button go down, and only once.
    struct Case {
        ControlKind kind;
        const char* control;
        const char* button;
    };
    // One row per kind of digital control, so the tap is checked for keys, pad buttons and mouse
    // buttons alike.
    const Case cases[] = {
        {ControlKind::Key, "Escape", "Cancel"},
        {ControlKind::PadButton, "start", "Cancel"},
        {ControlKind::MouseButton, "left", "Fire1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        TestWorld world;
        Input& input = world.input();
        input.SetControl(c.kind, c.control, true);
        // Already released before any frame has run. Reading only the current state would miss the
        // tap, so the press has to be remembered until a frame consumes it. Expected sequence:
        // frame 1 reports down, frame 2 reports up and no longer held, frame 3 reports neither.
        input.SetControl(c.kind, c.control, false);
        world.Frames(1);
        EXPECT_TRUE(input.GetButtonDown(c.button));
        world.Frames(1);
        EXPECT_FALSE(input.GetButtonDown(c.button));
        EXPECT_FALSE(input.GetButton(c.button));
        EXPECT_TRUE(input.GetButtonUp(c.button));
        world.Frames(1);
        EXPECT_FALSE(input.GetButtonUp(c.button));
    }
    // The key the controls screen takes is the new binding, not a press.
    TestWorld world;
    Input& input = world.input();
    // Capture starts before the tap, so the remembered press must not slip through as a Cancel
    // once capture has ended. Without this rule, binding Escape would also trigger what Escape
    // does now.
    input.BeginCapture();
    input.SetControl(ControlKind::Key, "Escape", true);
    input.SetControl(ControlKind::Key, "Escape", false);
    world.Frames(1);
    EXPECT_FALSE(input.GetButtonDown("Cancel"));
}

TEST(InputBindings, EditedTableAndReleaseAll) {
    TestWorld world;
    Input& input = world.input();
    // Rows are added to the live table after Input was created, and the next frame must honour
    // them with no reload step.
    input.bindings().buttons.push_back({"Camera", ControlKind::Key, "C"});
    // The last field is the axis value a held button contributes, here full throttle. The action
    // already has other rows, and this one joins them instead of replacing them.
    input.bindings().axes.push_back({"Throttle", ControlKind::PadButton, "rightshoulder", 1});
    input.SetControl(ControlKind::Key, "C", true);
    input.SetControl(ControlKind::PadButton, "rightshoulder", true);
    world.Frames(1);
    EXPECT_TRUE(input.GetButtonDown("Camera"));
    EXPECT_EQ(input.GetAxis("Throttle"), 1.0f);
    // The window lost the keyboard: nothing stays held.
    input.ReleaseControls();
    // The release takes effect through the normal frame path, so the game still gets an up edge
    // for Camera and a zero on Throttle instead of a silent reset.
    world.Frames(1);
    EXPECT_TRUE(input.GetButtonUp("Camera"));
    EXPECT_EQ(input.GetAxis("Throttle"), 0.0f);
}

// With emulation on, the tilt is derived from the steering axes in the frame, so the key moves
// acceleration without any sensor.
TEST(InputBindings, TiltFollowsTheBoundStickUnlessTheDeviceHasASensor) {
    TestWorld world;
    Input& input = world.input();
    input.SetControl(ControlKind::Key, "Right", true);
    world.Frames(1);
    EXPECT_GT(input.acceleration().x, 0.6f);
    input.SetControl(ControlKind::Key, "Right", false);
    world.Frames(1);
    EXPECT_NEAR(input.acceleration().x, 0.0f, 1e-6f);

    // Emulation is turned off before the reading is supplied. The key held afterwards then must
    // not overwrite it, and x stays 0.3.
    input.bindings().settings.emulateTilt = false;
    input.SetAcceleration({0.3f, 0.0f, -0.95f});
    input.SetControl(ControlKind::Key, "Right", true);
    world.Frames(1);
    EXPECT_FLOAT_EQ(input.acceleration().x, 0.3f);
}

TEST(InputBindings, LastDeviceTellsTouchFromTheRest) {
    TestWorld world;
    Input& input = world.input();
    // No frame is run in this test: the last device changes as soon as the event arrives, and
    // starts as None.
    EXPECT_EQ(input.lastDevice(), InputDevice::None);
    input.TouchDown(1, {10, 10});
    EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
    input.SetPadAxis("leftx", 0.05f);  // drift does not count
    EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
    input.SetControl(ControlKind::Key, "W", true);
    EXPECT_EQ(input.lastDevice(), InputDevice::Keyboard);
    input.SetControl(ControlKind::PadButton, "a", true);
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
    input.SetControl(ControlKind::MouseButton, "left", true);
    EXPECT_EQ(input.lastDevice(), InputDevice::Mouse);
    // An axis counts as use only when pushed well past rest. 0.05 above left Touch in place, while
    // 0.8 here takes over from the mouse.
    input.SetPadAxis("righttrigger", 0.8f);
    EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
}

TEST(InputBindings, KnownNamesIgnoreCase) {
    EXPECT_TRUE(IsKnownControl(ControlKind::Key, "left ctrl"));
    EXPECT_TRUE(IsKnownControl(ControlKind::Key, "PageUp"));
    // Names are looked up per kind. Throttle is an action and not a key, and leftx below is a real
    // pad control but an axis, so asking for it as a button must fail.
    EXPECT_FALSE(IsKnownControl(ControlKind::Key, "Throttle"));
    EXPECT_TRUE(IsKnownControl(ControlKind::PadButton, "Start"));
    EXPECT_FALSE(IsKnownControl(ControlKind::PadButton, "leftx"));
    EXPECT_TRUE(IsKnownControl(ControlKind::PadAxis, "righttrigger"));
    // Every row of the default table names a real control.
    const InputBindings defaults = InputBindings::Defaults();
    // Guards the default table against misspelt control names. The name is printed on failure
    // because the loop gives no other hint which row is wrong.
    for (const AxisBinding& b : defaults.axes) EXPECT_TRUE(IsKnownControl(b.kind, b.control)) << b.control;
    for (const ButtonBinding& b : defaults.buttons) EXPECT_TRUE(IsKnownControl(b.kind, b.control)) << b.control;
}

// The controls screen's edits: one family of one action changes, what the game then
// reads, and what the other actions and the other family keep.
TEST(InputBindings, RemappingOneActionOfOneFamily) {
    using enum ControlKind;
    // The controls are first written to one action and family, then press acts on the changed
    // table. Several rows share an edit and differ only in what is pressed, to show both what
    // changed and what was left alone.
    struct Case {
        InputAction action;
        DeviceFamily family;
        std::vector<BoundControl> controls;
        std::function<void(Input&)> press;
        const char* axisOrButton;
        float expected;
        const char* why;
    };
    // The number picks the half of an axis: 1 is the positive direction, -1 the negative, and 0
    // marks a plain button action.
    const InputAction rollRight{"Horizontal", 1}, throttleUp{"Throttle", 1}, fire{"Fire1", 0};
    // clang-format off
    const Case cases[] = {
        {rollRight, DeviceFamily::Keyboard, {{Key, "K"}}, [](Input& in) { in.SetControl(Key, "K", true); }, "Horizontal", 1, "the new key rolls right"},
        {rollRight, DeviceFamily::Keyboard, {{Key, "K"}}, [](Input& in) { in.SetControl(Key, "Right", true); }, "Horizontal", 0, "the old key is free"},
        {rollRight, DeviceFamily::Keyboard, {{Key, "K"}}, [](Input& in) { in.SetControl(Key, "Left", true); }, "Horizontal", -1, "the other direction keeps its key"},
        {rollRight, DeviceFamily::Keyboard, {{Key, "K"}}, [](Input& in) { in.SetPadAxis("leftx", 1); }, "Horizontal", 1, "the gamepad keeps its stick"},
        {rollRight, DeviceFamily::Gamepad, {{PadAxis, "rightx", -1}}, [](Input& in) { in.SetPadAxis("rightx", -1); }, "Horizontal", 1, "a stick pushed left now rolls right"},
        {rollRight, DeviceFamily::Gamepad, {{PadAxis, "rightx", -1}}, [](Input& in) { in.SetPadAxis("rightx", 1); }, "Horizontal", -1, "and its other half rolls left"},
        {rollRight, DeviceFamily::Gamepad, {{PadAxis, "rightx", 1}}, [](Input& in) { in.SetPadAxis("leftx", 1); }, "Horizontal", 0, "the stick it replaced is free"},
        {throttleUp, DeviceFamily::Gamepad, {{PadButton, "rightshoulder"}}, [](Input& in) { in.SetControl(PadButton, "rightshoulder", true); }, "Throttle", 1, "a button opens the throttle"},
        {throttleUp, DeviceFamily::Gamepad, {{PadButton, "rightshoulder"}}, [](Input& in) { in.SetPadAxis("lefttrigger", 1); }, "Throttle", -1, "the other trigger still closes it"},
        {fire, DeviceFamily::Keyboard, {{Key, "B"}}, [](Input& in) { in.SetControl(Key, "B", true); }, "Fire1", 1, "a new air-brake key"},
        {fire, DeviceFamily::Keyboard, {{Key, "B"}}, [](Input& in) { in.SetControl(Key, "Space", true); }, "Fire1", 0, "Space no longer brakes"},
        {fire, DeviceFamily::Keyboard, {{Key, "B"}}, [](Input& in) { in.SetControl(PadButton, "a", true); }, "Fire1", 1, "the gamepad still brakes"},
        {fire, DeviceFamily::Gamepad, {{PadAxis, "lefttrigger"}}, [](Input& in) { in.SetPadAxis("lefttrigger", 1); }, "Fire1", 1, "a trigger can hold a button"},
        {fire, DeviceFamily::Keyboard, {}, [](Input& in) { in.SetControl(Key, "Space", true); }, "Fire1", 0, "an action can be left with no key"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld world;
        Input& input = world.input();
        // Replaces the whole list of that action in that family, and an empty list is allowed. For
        // a pad axis the sign says which half drives the action: rightx bound with -1 and pushed
        // to -1 gives -1 * -1 = 1, so pushing it to 1 gives -1.
        input.bindings().SetControls(c.action, c.family, c.controls);
        // Must read back equal, order included, so the controls screen shows just what was stored.
        EXPECT_EQ(input.bindings().ControlsOf(c.action, c.family), c.controls);
        c.press(input);
        world.Frames(1);
        // Buttons are folded to 1 or 0 so a single expected column serves both axis and button
        // actions.
        const float got =
            c.action.isAxis() ? input.GetAxis(c.axisOrButton) : (input.GetButton(c.axisOrButton) ? 1.0f : 0.0f);
        EXPECT_NEAR(got, c.expected, 1e-5f);
    }
}

// The controls screen's rebind changes the one control of the kind pressed and keeps
// the rest of the action's keys and buttons, on both devices.
TEST(InputBindings, ARebindReplacesOnlyTheControlOfTheKindPressed) {
    using enum ControlKind;
    // Mouse buttons belong to the keyboard family, which is why they appear in the keyboard text.
    struct Case {
        InputAction action;
        BoundControl pressed;
        const char* keyboard;  // the action's controls afterwards, as stored
        const char* gamepad;
        const char* why;
    };
    const InputAction throttleUp{"Throttle", 1}, gun{"Shoot", 0}, fire{"Fire1", 0}, board{"Board", 0};
    // clang-format off
    const Case cases[] = {
        {throttleUp, {Key, "T"}, "T|PageUp", "righttrigger", "Throttle up keeps PageUp"},
        {gun, {Key, "H"}, "H|Mouse right|X", "x", "the gun keeps the right mouse button and X"},
        {gun, {MouseButton, "middle"}, "G|Mouse middle|X", "x", "a mouse button replaces the mouse button"},
        {gun, {PadButton, "y"}, "G|Mouse right|X", "y", "the pad's button, and the keys stay"},
        {fire, {PadButton, "x"}, "Space|Left Ctrl|Mouse left", "x|b", "the first pad button only"},
        {fire, {PadAxis, "lefttrigger"}, "Space|Left Ctrl|Mouse left", "a|b|lefttrigger", "a trigger joins the buttons"},
        {board, {MouseButton, "middle"}, "E|Mouse middle", "y", "a kind the action lacked is added"},
        {throttleUp, {Key, "PageUp"}, "R|PageUp", "righttrigger", "a key it already has changes nothing"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        InputBindings table = InputBindings::Defaults();
        // The first control of the same kind is replaced in its place, and a kind the action
        // lacked goes at the end. Fire1 on the pad turns from a|b into x|b for a button, but into
        // a|b|lefttrigger for a trigger. Pressing PageUp for an action holding R|PageUp leaves
        // both, where a blind replacement would give PageUp twice.
        table.Rebind(c.action, c.pressed);
        // Both families are compared for every row, because a rebind on one device must not touch
        // the other.
        EXPECT_EQ(JoinControls(table.ControlsOf(c.action, DeviceFamily::Keyboard)), c.keyboard);
        EXPECT_EQ(JoinControls(table.ControlsOf(c.action, DeviceFamily::Gamepad)), c.gamepad);
    }
    // In the race the gun still fires on X once G was moved.
    TestWorld world;
    world.input().bindings().Rebind(gun, {Key, "H"});
    world.input().SetControl(Key, "X", true);
    world.Frames(1);
    EXPECT_TRUE(world.input().GetButton("Shoot"));
}

TEST(InputBindings, ActionsComeFromTheTableInItsOrder) {
    // Actions are gathered from the rows without repeats: Fire1 has several controls but is listed
    // once. Axes come first, each as its plus and then its minus half, followed by the buttons.
    InputBindings table = InputBindings::Defaults();
    std::vector<std::string> ids;
    for (const InputAction& a : table.Actions()) ids.push_back(a.Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"Horizontal+", "Horizontal-", "Vertical+", "Vertical-", "Throttle+",
                                             "Throttle-", "Fire1", "Shoot", "Cancel", "Submit", "Settings", "Board",
                                             "Brake", "NudgeLeft", "NudgeRight", "Back"}));
    // A row the game adds later is an action of its own; remapping keeps the order.
    table.buttons.push_back({"Camera", ControlKind::Key, "X"});
    table.SetControls({"Horizontal", 1}, DeviceFamily::Keyboard, {{ControlKind::Key, "L"}});
    // Fire1 loses its pad controls but keeps its keyboard rows, so it stays listed, still at index
    // 6 behind the six axis halves.
    table.SetControls({"Fire1", 0}, DeviceFamily::Gamepad, {});
    const std::vector<InputAction> after = table.Actions();
    // The 16 default actions plus Camera. Remapping must neither add nor drop an action.
    ASSERT_EQ(after.size(), 17u);
    EXPECT_EQ(after.front().Id(), "Horizontal+");
    EXPECT_EQ(after[6].Id(), "Fire1");
    EXPECT_EQ(after.back().Id(), "Camera");
}

TEST(InputBindings, ConflictsNameTheOtherActionsOfAControl) {
    InputBindings table = InputBindings::Defaults();
    const InputAction throttleUp{"Throttle", 1};
    table.SetControls(throttleUp, DeviceFamily::Keyboard, {{ControlKind::Key, "Space"}});
    // The asking action is left out although it now holds Space itself, and the lower-case name
    // still matches. Brake uses Space too but is not reported, so the answer is Fire1 alone.
    const auto others = table.ActionsUsing({ControlKind::Key, "space"}, throttleUp);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].Id(), "Fire1");
    // Space also brakes the race's car: the race never reads the flight's actions.
    EXPECT_TRUE(table.ActionsUsing({ControlKind::Key, "Space"}, {"Brake", 0}).empty());
    // The two halves of one stick are two controls, not a conflict.
    EXPECT_TRUE(table.ActionsUsing({ControlKind::PadAxis, "leftx", 1}, {"Horizontal", 1}).empty());
    // Key "A" and gamepad "a" are different controls.
    EXPECT_TRUE(table.ActionsUsing({ControlKind::Key, "A"}, {"Horizontal", -1}).empty());
}

TEST(InputBindings, ControlsWriteAndReadBackAsText) {
    using enum ControlKind;
    // Awkward names on purpose: one key ends in a plus, which is also how a stick half is marked,
    // one contains a space, and one is a comma. Each must survive the trip to text and back.
    const std::vector<BoundControl> keys = {{Key, "Keypad +"}, {Key, "Left Ctrl"}, {MouseButton, "left"}, {Key, ","}};
    EXPECT_EQ(JoinControls(keys), "Keypad +|Left Ctrl|Mouse left|,");
    EXPECT_EQ(SplitControls(JoinControls(keys), DeviceFamily::Keyboard), keys);
    // Text() puts a sign after a stick to name its half, while a trigger has only one direction
    // and is written bare.
    const std::vector<BoundControl> pad = {{PadAxis, "lefty", -1}, {PadAxis, "righttrigger"}, {PadButton, "a"}};
    EXPECT_EQ(JoinControls(pad), "lefty-|righttrigger|a");
    EXPECT_EQ(SplitControls(JoinControls(pad), DeviceFamily::Gamepad), pad);
    std::string unknown;
    // The family decides how a name is read: here "a" is a key, while the gamepad text above reads
    // it as a button. Names that don't fit are skipped and collected in the optional last
    // argument, and the valid ones are still returned.
    const auto read = SplitControls("a|Hyper|leftx+", DeviceFamily::Keyboard, &unknown);
    EXPECT_EQ(read, (std::vector<BoundControl>{{Key, "a"}}));  // key A; no such key or stick on a keyboard
    EXPECT_EQ(unknown, "Hyper, leftx+");
}

// Press-a-key: the next control is the answer, nothing bound acts meanwhile, and
// the answer does not act until it is let go.
TEST(InputBindings, CaptureTakesTheNextControlAndHoldsItBack) {
    TestWorld world;
    Input& input = world.input();
    input.SetControl(ControlKind::Key, "Space", true);  // held before: not the answer
    input.BeginCapture();
    world.Frames(1);
    // Space is still physically down, but no binding acts during capture, so Fire1 must read
    // false.
    EXPECT_FALSE(input.GetButton("Fire1"));
    input.SetControl(ControlKind::Key, "Escape", true);
    // The press itself ends the capture, with no frame needed.
    EXPECT_FALSE(input.capturing());
    const auto got = input.TakeCaptured();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->Text(), "Escape");
    // Taking the answer empties it, so a screen that polls every frame applies it only once.
    EXPECT_FALSE(input.TakeCaptured().has_value());
    world.Frames(1);
    EXPECT_FALSE(input.GetButton("Cancel"));  // the key just bound does not pause at once
    EXPECT_TRUE(input.GetButton("Fire1"));    // what was held before counts again
    // The captured key is held back until it is released. Only this new press counts as Cancel.
    input.SetControl(ControlKind::Key, "Escape", false);
    input.SetControl(ControlKind::Key, "Escape", true);
    world.Frames(1);
    EXPECT_TRUE(input.GetButton("Cancel"));

    // A stick answers with the half pushed; one already pushed does not.
    input.SetPadAxis("leftx", 0.9f);
    // The stick is already at 0.9, so moving on to 1.0 is not a new push and capture keeps
    // waiting. The other stick goes from rest to -0.7 and becomes the answer, with the sign of its
    // half.
    input.BeginCapture();
    input.SetPadAxis("leftx", 1.0f);
    EXPECT_TRUE(input.capturing());
    input.SetPadAxis("righty", -0.7f);
    const auto stick = input.TakeCaptured();
    ASSERT_TRUE(stick.has_value());
    EXPECT_EQ(stick->Text(), "righty-");
}

TEST(InputBindings, TiltCalibrationAndSensitivity) {
    TestWorld world;
    Input& input = world.input();
    input.bindings().settings.emulateTilt = false;
    input.SetAcceleration({0.3f, -0.2f, -0.9f});
    // Set after the reading was supplied, yet it counts at once: calibration is applied when
    // acceleration() is read, not when the sample is stored.
    input.bindings().settings.tiltNeutral = Vec2(0.3f, -0.2f);
    EXPECT_NEAR(input.acceleration().x, 0.0f, 1e-6f);  // the held angle is level
    EXPECT_NEAR(input.acceleration().y, 0.0f, 1e-6f);
    input.bindings().settings.tiltSensitivity = 2.0f;
    input.SetAcceleration({0.4f, -0.2f, -0.9f});
    // The neutral angle is subtracted before scaling: (0.4 - 0.3) * 2 = 0.2. Scaling first would
    // give 0.8 - 0.3 = 0.5 and shift the level point with the sensitivity.
    EXPECT_NEAR(input.acceleration().x, 0.2f, 1e-6f);
    // The raw reading skips both steps, so it remains usable for picking a new neutral angle.
    EXPECT_FLOAT_EQ(input.rawAcceleration().x, 0.4f);
}

}  // namespace
}  // namespace sky::test
