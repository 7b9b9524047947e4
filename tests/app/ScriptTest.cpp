/*
 * Checks the script language from text to effect. Path, line and whole-script parsing are compared
 * with hand-written commands and exact error messages; value matching and the seconds-to-frames
 * sum are then tested as plain functions. The running tests pass script text through ScriptRunner
 * to FakeHost, which logs operations as strings and answers reads from maps the test fills
 * beforehand. A test thus sees three things: the outcome, the host's call list and the text on the
 * two streams. Much of the wording is compared character by character, so a changed message in the
 * parser or runner has to be changed here too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"

namespace sky::script {
namespace {

// Uses the real ParsePath to build expected values, so the command tables lean on it;
// ScriptParsePath checks that function against segments written by hand. A bad path is reported
// with EXPECT, because ASSERT can only be used in a function returning void, and an empty path is
// returned so that the caller can go on.
ObjectPath PathOf(std::string_view text) {
    auto path = ParsePath(text);
    EXPECT_TRUE(path.Ok()) << text;
    return path.Ok() ? path.Value() : ObjectPath{};
}

FieldRef FieldOf(std::string className, std::string field, std::optional<int> index = std::nullopt,
                 std::optional<std::string_view> object = std::nullopt) {
    // The object and the text start out blank and are completed below; the text has to grow in the
    // order class, object, field, index to equal the source spelling.
    FieldRef ref{className, std::nullopt, field, index, ""};
    ref.text = className;
    if (object) {
        ref.object = PathOf(*object);
        ref.text += "@" + std::string(*object);
    }
    // The brackets around the conditional are needed: + binds tighter than ?:, so without them the
    // whole sum would become the condition.
    ref.text += "." + field + (index ? "[" + std::to_string(*index) + "]" : "");
    return ref;
}

// ---- Parsing -------------------------------------------------------------------

TEST(ScriptParsePath, SplitsSegmentsWithSiblingIndex) {
    struct Case {
        std::string_view text;
        std::vector<PathSegment> segments;
    };
    const Case cases[] = {
        {"Canvas", {{"Canvas", 0}}},
        {"Canvas/Panel/Play", {{"Canvas", 0}, {"Panel", 0}, {"Play", 0}}},
        {"Canvas/Item[2]/Label", {{"Canvas", 0}, {"Item", 2}, {"Label", 0}}},
        {"Canvas/Item[0]", {{"Canvas", 0}, {"Item", 0}}},  // [0] is the same object as no index
        {"Plane (1)/Wing.L", {{"Plane (1)", 0}, {"Wing.L", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Parsing is asserted because the lines after it read Value(); a path that fails to parse
        // ends the test here.
        auto path = ParsePath(c.text);
        ASSERT_TRUE(path.Ok()) << path.Error();
        EXPECT_EQ(path.Value().segments, c.segments);
        // The text keeps the spelling of the source even where the segments are normalised:
        // Canvas/Item[0] has the segments of Canvas/Item but still reads Canvas/Item[0].
        EXPECT_EQ(path.Value().text, c.text);
    }
}

// ParseLine has three results: an error, success without a command, and success with one. That is
// why Ok() and has_value() are both asserted before the command is read.
TEST(ScriptParse, EachCommandLine) {
    struct Case {
        std::string_view line;
        CommandBody expected;
    };
    // Several rows pin down a choice between two readings. After pad, a word such as up makes a
    // button phase and a number makes an axis value. A quoted "active" is a string while the bare
    // word is an object state, and 3.0 stays a float where 300 is an integer. 3600 seconds and
    // 3600000 frames are the largest values accepted. The lowest int is written as -2147483647 - 1
    // because 2147483648 alone does not fit a 32-bit int.
    const Case cases[] = {
        {"wait 1.5", Wait{1.5}},
        {"\t  wait 0", Wait{0.0}},
        {"frames 10", Frames{10}},
        {"wait 3600", Wait{3600.0}},
        {"frames 3600000", Frames{3600000}},
        {"press LevelSelection.OnMode 2", Press{"LevelSelection.OnMode", "2"}},
        {"press MMananger.OnNameCreationNext", Press{"MMananger.OnNameCreationNext", std::nullopt}},
        {R"(call MMananger.SetName "Ace \"One\"")", Call{"MMananger.SetName", "Ace \"One\""}},
        {"click Canvas/Panel/Button[1]", Click{PathOf("Canvas/Panel/Button[1]")}},
        {R"(click "Canvas/Play Button")", Click{PathOf("Canvas/Play Button")}},
        // slider: an action has a dot and no slash; everything else is a path.
        {"slider Settings.OnVolume 0.5", Slide{std::string("Settings.OnVolume"), 0.5}},
        {"slider Canvas/Volume.Slider 0.25", Slide{PathOf("Canvas/Volume.Slider"), 0.25}},
        {"slider Volume 1", Slide{PathOf("Volume"), 1.0}},
        {R"(input Canvas/Name "Ace\\Pilot\nTwo")", Input{PathOf("Canvas/Name"), "Ace\\Pilot\nTwo"}},
        {"input Canvas/Name Ace", Input{PathOf("Canvas/Name"), "Ace"}},
        {"axis Horizontal -0.5", Axis{"Horizontal", -0.5}},
        {"hold Fire", Hold{"Fire"}},
        {"release Fire", Release{"Fire"}},
        {"tilt 0.1 -2e-1", Tilt{0.1, -0.2}},
        {"touch down 1 100 200", Touch{TouchPhase::Down, 1, 100.0, 200.0}},
        {"touch move 1 110.5 200", Touch{TouchPhase::Move, 1, 110.5, 200.0}},
        {"touch up 1", Touch{TouchPhase::Up, 1}},
        {"touch tap 5 6", Touch{TouchPhase::Tap, 0, 5.0, 6.0}},
        {"key R down", Key{"R", ControlPhase::Down}},
        {R"(key "Left Ctrl" tap)", Key{"Left Ctrl", ControlPhase::Tap}},
        {"pad start up", Pad{"start", ControlPhase::Up}},
        {"pad lefty -0.75", Pad{"lefty", std::nullopt, -0.75}},
        {R"(tap "Main Menu")", TapLabel{"Main Menu"}},
        {"tap OK", TapLabel{"OK"}},
        {R"(type "Ace \"7\"")", TypeText{"Ace \"7\""}},
        {"network off", Network{false}},
        {"autopilot on", Autopilot{true}},
        {"clock 2024-02-29T23:59:58", Clock{{2024, 2, 29, 23, 59, 58}}},  // leap day
        {"clock 2000-02-29T00:00:00", Clock{{2000, 2, 29, 0, 0, 0}}},     // leap by the 400 rule
        {"set pref int Coins -2147483648", SetPref{"Coins", PrefValue{std::int32_t{-2147483647 - 1}}}},
        {"set pref float Volume 0.5", SetPref{"Volume", PrefValue{0.5f}}},
        {R"(set pref string Name "Ace Pilot")", SetPref{"Name", PrefValue{std::string("Ace Pilot")}}},
        {"set pref string Level 12", SetPref{"Level", PrefValue{std::string("12")}}},
        {"load MainMenu", Load{"MainMenu"}},
        {"screenshot out/menu.png", Screenshot{"out/menu.png"}},
        {"expect scene Level1", ExpectScene{"Level1"}},
        {"expect active Canvas/Play", ExpectActive{PathOf("Canvas/Play"), true}},
        {"expect inactive Canvas/Popup[1]", ExpectActive{PathOf("Canvas/Popup[1]"), false}},
        {R"(expect text Canvas/Title "Hi\n\"you\"")", ExpectText{PathOf("Canvas/Title"), "Hi\n\"you\""}},
        {"expect pref int Coins 300", ExpectPref{"Coins", PrefValue{std::int32_t{300}}}},
        {"expect pref float Volume 1", ExpectPref{"Volume", PrefValue{1.0f}}},
        {"expect pref absent Coins", ExpectPrefAbsent{"Coins"}},
        {R"(expect log "Saved 3 coins")", ExpectLog{"Saved 3 coins"}},
        {"expect no hidden controls", ExpectNoHidden{}},
        {"expect GameManager.coins 300", ExpectField{FieldOf("GameManager", "coins"), std::int64_t{300}}},
        {"expect Plane.speed 12.5", ExpectField{FieldOf("Plane", "speed"), 12.5}},
        {"expect Plane.speed 3.0", ExpectField{FieldOf("Plane", "speed"), 3.0}},  // a float literal stays a float
        {"expect GameManager.paused true", ExpectField{FieldOf("GameManager", "paused"), true}},
        // Quoted keywords are strings, so a text reading "active" can be checked.
        {R"(expect Menu.title "active")", ExpectField{FieldOf("Menu", "title"), std::string("active")}},
        {"expect LevelController.activePlayer none",
         ExpectField{FieldOf("LevelController", "activePlayer"), ObjectState::None}},
        {"expect LevelController.levels[3] inactive",
         ExpectField{FieldOf("LevelController", "levels", 3), ObjectState::Inactive}},
        {"expect Menu@Canvas/Shop.buyButton disabled",
         ExpectField{FieldOf("Menu", "buyButton", std::nullopt, "Canvas/Shop"), ButtonState::Disabled}},
        // Object names may hold dots; the field is after the last one.
        {"expect Menu@Canvas/Panel.v2.title interactable",
         ExpectField{FieldOf("Menu", "title", std::nullopt, "Canvas/Panel.v2"), ButtonState::Interactable}},
        {"print tree", Print{PrintWhat::Tree}},
        {"print prefs", Print{PrintWhat::Prefs}},
        {"print log", Print{PrintWhat::Log}},
        {"print GameManager.coins", Print{PrintWhat::Field, FieldOf("GameManager", "coins")}},
        {"print Menu@Canvas.items[0]", Print{PrintWhat::Field, FieldOf("Menu", "items", 0, "Canvas")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ParseLine(c.line);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        ASSERT_TRUE(parsed.Value().has_value());
        // Equality covers the kind of command as well as its values, so frames 10 would not pass
        // for a wait of 10. Fields a row leaves out, such as the position in touch up 1, must keep
        // their defaults in the parsed command too.
        EXPECT_TRUE(*parsed.Value() == c.expected);
    }
}

TEST(ScriptParse, ErrorsNameTheBadToken) {
    struct Case {
        std::string_view line;
        std::string_view message;
    };
    // The quoted token is the raw source, quotes included: key R "down" is refused because a
    // quoted word is not a keyword, and the message shows those quotes. Argument counts leave out
    // the command word, so press A.B 1 2 has 3. The limits sit just past the accepted values of
    // the table above: 3600.5 against 3600, 3600001 against 3600000, and 2147483648 against the
    // 32-bit maximum of 2147483647.
    const Case cases[] = {
        {"pres X.Y", "unknown command 'pres'"},
        {R"("wait" 1)", R"(unknown command '"wait"')"},
        {"expect pref double Coins 3", "expect pref: kind must be int, float or string, got 'double'"},
        {R"(expect text Canvas/Title "Hello)", R"(unterminated string '"Hello')"},
        {R"(expect log "ends in a backslash\")", R"(unterminated string '"ends in a backslash\"')"},
        {R"(input Canvas/Name "a\tb")", R"(unknown escape '\t' in string)"},
        {R"(press X.Y "a"b)", R"(a space must follow the string in '"a"b')"},
        {R"(press X.Y a"b")", R"(a quote may only start a token, got 'a"b"')"},
        {"wait", "wait: usage is 'wait SECONDS', got 0 arguments"},
        {"wait 1 2", "wait: usage is 'wait SECONDS', got 2 arguments"},
        {"wait soon", "wait: SECONDS must be a number of 0 or more, got 'soon'"},
        {"wait -1", "wait: SECONDS must be a number of 0 or more, got '-1'"},
        {"wait inf", "wait: SECONDS must be a number of 0 or more, got 'inf'"},
        {"wait 1s", "wait: SECONDS must be a number of 0 or more, got '1s'"},
        {"wait 3600.5", "wait: SECONDS must be at most 3600 (an hour of game time), got '3600.5'"},
        {"wait 1e13", "wait: SECONDS must be at most 3600 (an hour of game time), got '1e13'"},
        {"frames 3600001", "frames: N must be at most 3600000 (an hour at 1000 fps), got '3600001'"},
        {"frames 1.5", "frames: N must be a whole number of 0 or more, got '1.5'"},
        {"press OnMode 2", "press: ACTION must be Class.Action, got 'OnMode'"},
        {"press A.B.C", "press: ACTION must be Class.Action, got 'A.B.C'"},
        {"press A.B 1 2", "press: usage is 'press ACTION [ARG]', got 3 arguments"},
        {"call", "call: usage is 'call ACTION [ARG]', got 0 arguments"},
        {"click Canvas//Play", "click: path 'Canvas//Play' has an empty name"},
        {"click /Canvas", "click: path '/Canvas' has an empty name"},
        {"click Canvas/Item[x]", "click: path 'Canvas/Item[x]': 'Item[x]' must be Name or Name[k] with k 0 or more"},
        {"click Canvas/Item[-1]", "click: path 'Canvas/Item[-1]': 'Item[-1]' must be Name or Name[k] with k 0 or more"},
        {"click Canvas/[1]", "click: path 'Canvas/[1]': '[1]' must be Name or Name[k] with k 0 or more"},
        {"slider A.B.C 1", "slider: ACTION must be Class.Action, got 'A.B.C'"},
        {"slider Canvas/Volume loud", "slider: VALUE must be a number, got 'loud'"},
        {"tilt 1", "tilt: usage is 'tilt X Y', got 1 argument"},
        {"touch swipe 1 2", "touch: phase must be down, move, up or tap, got 'swipe'"},
        {"touch up",
         "touch: usage is 'touch down ID X Y | touch move ID X Y | touch up ID | touch tap X Y', got 1 argument"},
        {"touch down -1 0 0", "touch: ID must be a whole number of 0 or more, got '-1'"},
        {"key R", "key: usage is 'key NAME down|up|tap', got 1 argument"},
        {"key R press", "key: must be down, up or tap, got 'press'"},
        {R"(key R "down")", "key: must be down, up or tap, got '\"down\"'"},
        {"pad a hard", "pad: must be down, up, tap or an axis value, got 'hard'"},
        {"tap", "tap: usage is 'tap \"LABEL\"', got 0 arguments"},
        {R"(tap "")", "tap: LABEL must not be empty, got '\"\"'"},
        {"network maybe", "network: state must be on or off, got 'maybe'"},
        {"clock 2023-02-29T00:00:00", "clock: time must be a real YYYY-MM-DDTHH:MM:SS, got '2023-02-29T00:00:00'"},
        {"clock 2024-04-31T00:00:00", "clock: time must be a real YYYY-MM-DDTHH:MM:SS, got '2024-04-31T00:00:00'"},
        {"clock 2024-01-01T24:00:00", "clock: time must be a real YYYY-MM-DDTHH:MM:SS, got '2024-01-01T24:00:00'"},
        {"clock 2024-1-01T10:00:00", "clock: time must be a real YYYY-MM-DDTHH:MM:SS, got '2024-1-01T10:00:00'"},
        {"clock 2024-01-01 10:00:00", "clock: usage is 'clock YYYY-MM-DDTHH:MM:SS', got 2 arguments"},
        {"set pref int Coins 2147483648", "set pref: an int value must be a 32-bit whole number, got '2147483648'"},
        {"set pref int Coins 1.5", "set pref: an int value must be a 32-bit whole number, got '1.5'"},
        {"set pref float Volume 1e39", "set pref: a float value must be a number in float range, got '1e39'"},
        {"set prefs int A 1", "set: only 'set pref' exists, got 'prefs'"},
        {"expect sceen Level1",
         "expect: check must be scene, active, inactive, text, pref, log, no hidden controls or Class.field, got "
         "'sceen'"},
        {"expect no hidden buttons", "expect no: expected 'hidden controls', got 'buttons'"},
        {"expect no hidden", "expect no: usage is 'expect no hidden controls', got 1 argument"},
        {"expect pref absent",
         "expect pref: usage is 'expect pref int|float|string KEY VALUE | expect pref absent KEY', got 1 argument"},
        {"expect GameManager.coins lots",
         "expect: value must be a number, true, false, a quoted string, active, inactive, none, interactable or "
         "disabled, got 'lots'"},
        {"expect GameManager. 3",
         "expect: field 'GameManager.' must be Class.field or Class@PATH.field, with [i] for a list entry"},
        {"expect Game.Manager.coins 3",
         "expect: field 'Game.Manager.coins' must be Class.field or Class@PATH.field, with [i] for a list entry"},
        {"expect X.list[a] 1",
         "expect: field 'X.list[a]' must be Class.field or Class@PATH.field, with [i] for a list entry"},
        {"expect Menu@Canvas/.buy 3", "expect: field 'Menu@Canvas/.buy': path 'Canvas/' has an empty name"},
        {"print everything", "print: what must be tree, prefs, log or Class.field, got 'everything'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = ParseLine(c.line);
        // Asserted, since Error() is read next and only a failed result has a message to compare.
        ASSERT_FALSE(parsed.Ok());
        EXPECT_EQ(parsed.Error(), c.message);
    }
}

TEST(ScriptParse, NumbersLinesSkippingBlanksAndComments) {
    const ParsedScript script =
        ParseScript("\xEF\xBB\xBF# boot flow\r\n\r\nwait 1\r\n   # indented comment\n\nframes 2\n");
    ASSERT_TRUE(script.Ok());
    ASSERT_EQ(script.commands.size(), 2u);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces, which the preprocessor does not treat as grouping.
    EXPECT_EQ(script.commands[0], (Command{3, Wait{1.0}}));
    EXPECT_EQ(script.commands[1], (Command{6, Frames{2}}));
}

TEST(ScriptParse, ReportsEveryBadLine) {
    const ParsedScript script = ParseScript("wait 1\npres A.B\nframes 1\nnetwork up");
    EXPECT_EQ(script.errors, (std::vector<ParseError>{{2, "unknown command 'pres'"},
                                                      {4, "network: state must be on or off, got 'up'"}}));
}

// ---- Comparisons and waits -----------------------------------------------------

TEST(ScriptValues, CompareByKindWithFloatTolerance) {
    // The reason doubles as the trace message, so a failing row says which rule it broke.
    struct Case {
        ScriptValue expected;
        ScriptValue actual;
        bool match;
        const char* why;
    };
    // Floats are allowed a relative 1e-4 with an absolute floor of 1e-6. For 1.0 that permits a
    // difference of about 0.0001, so 1.00009 passes and 1.0002 does not; for 1000 it permits about
    // 0.1, so 1000.09 passes. At 0 the relative part vanishes and the floor decides: 5e-7 passes,
    // 2e-6 does not. Two integers get no tolerance, but an integer literal against a float does,
    // because a script may write 5 for a float field.
    const Case cases[] = {
        {std::int64_t{100000}, std::int64_t{100001}, false, "integers are exact even where 1e-4 would cover them"},
        {std::int64_t{5}, std::int64_t{5}, true, "equal integers"},
        {1.0, 1.00009, true, "within relative 1e-4"},
        {1.0, 1.0002, false, "beyond relative 1e-4"},
        {1000.0, 1000.09, true, "relative, not absolute"},
        {0.0, 5e-7, true, "near zero the absolute 1e-6 applies"},
        {0.0, 2e-6, false, "beyond the absolute 1e-6 at zero"},
        {std::int64_t{5}, 5.00001, true, "an integer literal against a float field uses the tolerance"},
        {0.1, static_cast<double>(0.1f), true, "a float field read back as double"},
        {std::string("Play"), std::string("Play"), true, "strings exactly"},
        {std::string("Play"), std::string("play"), false, "strings are case-sensitive"},
        {std::string("1"), std::int64_t{1}, false, "a string is not a number"},
        {true, std::int64_t{1}, false, "a bool is not a number"},
        {false, false, true, "bools"},
        {ObjectState::Active, ObjectState::Active, true, "object states"},
        {ObjectState::Inactive, ObjectState::None, false, "inactive is not an empty reference"},
        {ButtonState::Disabled, ButtonState::Interactable, false, "button states"},
        {std::string("active"), ObjectState::Active, false, "a quoted keyword is a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The order matters to a reader of the table: the first value is what the script wrote,
        // the second what the game holds.
        EXPECT_EQ(ValuesMatch(c.expected, c.actual), c.match);
    }
}

// Preferences are stricter about kind than field values: int 300 does not match float 300, whereas
// an integer literal does match a float field. Between floats the tolerance is relative again: for
// 0.5 it is about 0.00005, so 0.50004 matches and 0.5002 does not.
TEST(ScriptValues, PrefsCompareByKind) {
    EXPECT_TRUE(PrefsMatch(PrefValue{0.5f}, PrefValue{0.50004f}));
    EXPECT_FALSE(PrefsMatch(PrefValue{0.5f}, PrefValue{0.5002f}));
    EXPECT_FALSE(PrefsMatch(PrefValue{std::int32_t{300}}, PrefValue{300.0f}));
    EXPECT_FALSE(PrefsMatch(PrefValue{std::int32_t{100000}}, PrefValue{std::int32_t{100001}}));
    EXPECT_TRUE(PrefsMatch(PrefValue{std::string("a\nb")}, PrefValue{std::string("a\nb")}));
}

// Part of a frame counts as a whole one: 0.02 s at 60 fps is 1.2 frames and becomes 2. A product
// that lies above a whole number only through binary rounding must not gain a frame, though. A
// bare ceil would turn 4.15 s at 60 fps into 250 frames instead of 249, and 0.14 s at 50 fps into
// 8 instead of 7.
TEST(ScriptWait, RoundsUpToWholeFrames) {
    struct Case {
        double seconds;
        double fps;
        std::int64_t frames;
    };
    const Case cases[] = {
        {0.0, 60.0, 0},  {0.5, 60.0, 30},       {4.15, 60.0, 249},  // the product is a hair above 249 in binary
        {0.14, 50.0, 7},                                            // and a hair above 7
        {0.01, 60.0, 1},                                            // part of a frame is a whole frame
        {0.02, 60.0, 2}, {1.0 / 3.0, 60.0, 20}, {2.0, 30.0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.fps << " fps");
        EXPECT_EQ(FramesToWait(c.seconds, c.fps), c.frames);
    }
}

// ---- Running -------------------------------------------------------------------

std::string Num(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Records every operation as a line and serves canned state. `failures` makes an
// operation (by its first word) return that error.
class FakeHost : public ScriptHost {
public:
    // Filled by Record alone. The const readers below leave it untouched, so an empty list shows
    // that a script performed no operation, even if it read state.
    std::vector<std::string> calls;
    // The key is the operation's word as recorded here, not as the script spells it: a failing
    // slider on a path is keyed slideat, a failing set pref is keyed setpref.
    std::map<std::string, std::string> failures;
    // Set by BeginScript and not reset, so a test can tell a script that was refused while parsing
    // from one that was started.
    bool began = false;
    bool throwOnRun = false;
    double fps = 60.0;
    std::string scene = "MainMenu";
    // Keyed by the path as written in the script. There is no normalising here, so Canvas/Item and
    // Canvas/Item[0] would be two different entries. A key that is missing is an error, which is
    // not the same as a stored false.
    std::map<std::string, bool> active;
    std::map<std::string, std::string> texts;
    // Both canned by tests and written by SetPref, so a script can read back what it set earlier.
    std::map<std::string, PrefValue> prefs;
    std::vector<std::string> logLines;
    // Keyed by the full text of the reference, such as GameManager.coins; an object or an index in
    // the script must be part of the key.
    std::map<std::string, ScriptValue> fields;
    std::vector<std::string> hidden;

    void BeginScript() override { began = true; }
    double FramesPerSecond() const override { return fps; }
    ScriptStatus RunFrames(std::int64_t count) override {
        // Throws before anything is recorded, so the run that blew up does not appear in the call
        // list.
        if (throwOnRun) throw std::runtime_error("physics blew up");
        return Record("run " + std::to_string(count));
    }
    ScriptStatus Press(const std::string& action, const std::optional<std::string>& arg) override {
        // The argument goes in brackets to keep a missing one apart from an empty one: the first
        // adds nothing, the second adds [].
        return Record("press " + action + (arg ? " [" + *arg + "]" : ""));
    }
    ScriptStatus Click(const ObjectPath& path) override { return Record("click " + path.text); }
    ScriptStatus Call(const std::string& action, const std::optional<std::string>& arg) override {
        return Record("call " + action + (arg ? " [" + *arg + "]" : ""));
    }
    // The two slider forms are recorded under different words, so a test sees whether the runner
    // took the target for an action or for a path.
    ScriptStatus SlideBound(const std::string& action, double value) override {
        return Record("slidebound " + action + " " + Num(value));
    }
    ScriptStatus SlideAt(const ObjectPath& path, double value) override {
        return Record("slideat " + path.text + " " + Num(value));
    }
    ScriptStatus Input(const ObjectPath& path, const std::string& text) override {
        return Record("input " + path.text + " [" + text + "]");
    }
    ScriptStatus Axis(const std::string& name, double value) override {
        return Record("axis " + name + " " + Num(value));
    }
    ScriptStatus Hold(const std::string& name) override { return Record("hold " + name); }
    ScriptStatus Release(const std::string& name) override { return Record("release " + name); }
    ScriptStatus Tilt(double x, double y) override { return Record("tilt " + Num(x) + " " + Num(y)); }
    ScriptStatus TouchDown(int id, double x, double y) override {
        return Record("touchdown " + std::to_string(id) + " " + Num(x) + " " + Num(y));
    }
    ScriptStatus TouchMove(int id, double x, double y) override {
        return Record("touchmove " + std::to_string(id) + " " + Num(x) + " " + Num(y));
    }
    ScriptStatus TouchUp(int id) override { return Record("touchup " + std::to_string(id)); }
    ScriptStatus TouchTap(double x, double y) override { return Record("touchtap " + Num(x) + " " + Num(y)); }
    static const char* PhaseName(ControlPhase p) {
        return p == ControlPhase::Down ? "down" : p == ControlPhase::Up ? "up" : "tap";
    }
    ScriptStatus Key(const std::string& name, ControlPhase phase) override {
        return Record("key " + name + " " + PhaseName(phase));
    }
    ScriptStatus PadButton(const std::string& name, ControlPhase phase) override {
        return Record("padbutton " + name + " " + PhaseName(phase));
    }
    ScriptStatus PadAxis(const std::string& name, double value) override {
        return Record("padaxis " + name + " " + Num(value));
    }
    ScriptStatus TapLabel(const std::string& label) override { return Record("tap [" + label + "]"); }
    ScriptStatus SetNetwork(bool reachable) override {
        return Record(std::string("network ") + (reachable ? "on" : "off"));
    }
    ScriptStatus SetClock(const ClockTime& t) override {
        char text[32];
        // Zero padding gives times a fixed width, as in 2024-03-01 08:30:00, which is 19
        // characters and fits the buffer; snprintf would cut a longer text instead of writing past
        // the end.
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
        return Record(std::string("clock ") + text);
    }
    ScriptStatus SetPref(const std::string& key, const PrefValue& value) override {
        // Stored before Record decides on failure, so the value stays in the map even when a test
        // makes setpref return an error.
        prefs[key] = value;
        return Record("setpref " + key + " " + FormatPref(value));
    }
    ScriptStatus LoadScene(const std::string& name) override { return Record("load " + name); }
    ScriptStatus SetAutopilot(bool on) override { return Record(std::string("autopilot ") + (on ? "on" : "off")); }
    ScriptStatus Screenshot(const std::string& file) override { return Record("screenshot " + file); }

    std::string SceneName() const override { return scene; }
    ScriptResult<bool> IsActive(const ObjectPath& path) const override {
        auto it = active.find(path.text);
        if (it == active.end()) return ScriptError{"path '" + path.text + "' matches nothing"};
        return it->second;
    }
    ScriptResult<std::string> Text(const ObjectPath& path) const override {
        auto it = texts.find(path.text);
        if (it == texts.end()) return ScriptError{"no text at '" + path.text + "'"};
        return it->second;
    }
    std::optional<PrefValue> ReadPref(PrefKind kind, const std::string& key) const override {
        auto it = prefs.find(key);
        // The kind is compared with the index of the alternative the value holds, so PrefKind must
        // list its kinds in the same order as PrefValue does. A key stored under another kind
        // reads as nothing: with Speed held as the float 300, asking for the int gives no value.
        if (it == prefs.end() || it->second.index() != static_cast<std::size_t>(kind)) return std::nullopt;
        return it->second;
    }
    bool LogHasLine(const std::string& line) const override {
        for (const std::string& l : logLines) {
            // The whole line has to be equal; a log holding Saved does not satisfy a search for
            // Save.
            if (l == line) return true;
        }
        return false;
    }
    ScriptResult<ScriptValue> ReadField(const FieldRef& field) const override {
        auto it = fields.find(field.text);
        // The error is built from the class and field names, not from the full text, so an index
        // or an object path does not show in it.
        if (it == fields.end()) return ScriptError{"no live " + field.className + " has a field " + field.field};
        return it->second;
    }
    ScriptResult<std::vector<std::string>> HiddenControls() const override { return hidden; }
    // The three dumps end differently on purpose of the print test: this one has no final newline,
    // the preferences have one, and the log is empty.
    std::string DumpTree() const override { return "Canvas\n  Play"; }
    std::string DumpPrefs() const override { return "Coins = 300\n"; }
    std::string DumpLog() const override { return ""; }

private:
    ScriptStatus Record(std::string call) {
        // The first word is copied before the string is moved into the list; afterwards it could
        // no longer be read from there. For a call without a space, find returns npos and the
        // whole string is the word.
        const std::string op = call.substr(0, call.find(' '));
        // Recorded before the failure is looked up, so an operation that fails still shows up in
        // the list as attempted.
        calls.push_back(std::move(call));
        if (auto it = failures.find(op); it != failures.end()) return ScriptError{it->second};
        return {};
    }
};

class ScriptRun : public testing::Test {
protected:
    ScriptOutcome Run(std::string_view text, std::string_view name = {}) {
        out_.str("");
        err_.str("");
        ScriptRunner runner(host_, out_, err_);
        return runner.Run(text, name);
    }

    FakeHost host_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(ScriptRun, CommandsReachTheHostInOrder) {
    const char* script = R"(frames 3
press LevelSelection.OnMode 2
click Canvas/Play
call MMananger.SetName "Ace Pilot"
slider Settings.OnVolume 0.5
slider Canvas/Volume 0.25
input Canvas/Name "Ace"
axis Horizontal -1
hold Fire
release Fire
tilt 0.5 -0.5
touch down 1 10 20
touch move 1 15 20
touch up 1
touch tap 3 4
key "Left Ctrl" down
pad righttrigger 1
pad a tap
tap "Resume"
network off
clock 2024-03-01T08:30:00
set pref int Coins 300
load Garage
autopilot on
screenshot shot.png
)";
    EXPECT_EQ(Run(script), ScriptOutcome::Passed) << err_.str();
    EXPECT_TRUE(host_.began);
    // The full list is compared, so an extra call fails the test as surely as a missing one: the
    // runner may not slip in frames of its own between commands. Quotes are gone by this point,
    // and the two slider lines and two pad lines arrive as different operations.
    const std::vector<std::string> expected{
        "run 3",
        "press LevelSelection.OnMode [2]",
        "click Canvas/Play",
        "call MMananger.SetName [Ace Pilot]",
        "slidebound Settings.OnVolume 0.5",
        "slideat Canvas/Volume 0.25",
        "input Canvas/Name [Ace]",
        "axis Horizontal -1",
        "hold Fire",
        "release Fire",
        "tilt 0.5 -0.5",
        "touchdown 1 10 20",
        "touchmove 1 15 20",
        "touchup 1",
        "touchtap 3 4",
        "key Left Ctrl down",
        "padaxis righttrigger 1",
        "padbutton a tap",
        "tap [Resume]",
        "network off",
        "clock 2024-03-01 08:30:00",
        "setpref Coins 300",
        "load Garage",
        "autopilot on",
        "screenshot shot.png",
    };
    EXPECT_EQ(host_.calls, expected);
}

// At 30 fps, 0.1 s is 3 frames and 2 s is 60. A wait of 0 is still passed to the host, as a run of
// 0 frames.
TEST_F(ScriptRun, WaitRunsFramesAtTheHostRate) {
    host_.fps = 30.0;
    EXPECT_EQ(Run("wait 0.1\nwait 2\nwait 0"), ScriptOutcome::Passed);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"run 3", "run 60", "run 0"}));

    // The rate comes from the host, so the parser cannot refuse it; the runner has to turn a rate
    // of 0 into a script error when the wait is reached.
    host_.fps = 0.0;
    EXPECT_EQ(Run("wait 1"), ScriptOutcome::Error);
    EXPECT_EQ(err_.str(), "line 1: wait: the frame rate must be above 0, got 0\n");
}

// A huge token is quoted in part: the terminal gets a line, not the token.
TEST_F(ScriptRun, AnErrorQuotesOnlyTheStartOfAHugeToken) {
    // 1 << 20 is 1048576 characters, against the 600 allowed below for the complete message.
    const std::string huge(1 << 20, 'x');
    host_.failures["tap"] = "no button reads \"" + huge + "\"";  // as the game's host words it
    // The three lines reach the message by different routes: an unknown command, an error text
    // made by the host, and a bad argument. The tap line parses without complaint, so cutting
    // tokens in the parser alone would not be enough.
    for (const std::string& line : {huge, "tap \"" + huge + "\"", "wait " + huge}) {
        EXPECT_NE(Run(line), ScriptOutcome::Passed);
        EXPECT_LT(err_.str().size(), 600u);
        EXPECT_NE(err_.str().find("more characters)"), std::string::npos) << err_.str();
    }
}

TEST_F(ScriptRun, ExpectationsReportExpectedAndActual) {
    host_.scene = "MainMenu";
    host_.active = {{"Canvas/Play", false}, {"Canvas/Popup", false}};
    host_.texts = {{"Canvas/Title", "Say \"hi\"\nnow"}};
    host_.prefs = {{"Coins", std::int32_t{299}}, {"Volume", 0.50001f}, {"Speed", 300.0f}, {"Name", std::string("Ace")}};
    host_.logLines = {"Saved"};
    host_.fields = {{"GameManager.coins", std::int64_t{100000}},
                    {"Plane.speed", 12.5001},
                    {"Menu.button", ButtonState::Disabled},
                    {"Menu.title", ObjectState::Active},
                    {"LevelController.activePlayer", ObjectState::None},
                    {"GameManager.paused", false}};
    host_.hidden = {"Canvas/Play under Canvas/Popup at 800x600, 1280x720", "Canvas/Shop off the screen at 800x600"};

    struct Case {
        std::string_view line;
        std::string_view failure;  // empty when the expectation holds
    };
    // A failure names the stored kind only when it differs from the one asked for: Coins gives
    // "got 299", Speed gives "got float 300". Texts are escaped again, so a line break in the
    // game's text stays inside one message line. Plane.speed holds 12.5001, which is 0.0001 from
    // 12.5 and within about 0.00125, while 12.6 is almost 0.1 away.
    const Case cases[] = {
        {"expect scene MainMenu", ""},
        {"expect scene Garage", R"(expected scene "Garage", got "MainMenu")"},
        {R"(expect text Canvas/Title "Say \"hi\"\nnow")", ""},
        {R"(expect text Canvas/Title "Say hi")", R"(expected text "Say hi" at Canvas/Title, got "Say \"hi\"\nnow")"},
        {"expect active Canvas/Play", "expected Canvas/Play active, got inactive"},
        {"expect inactive Canvas/Popup", ""},
        {"expect pref float Volume 0.5", ""},
        {"expect pref int Coins 300", "expected pref int Coins 300, got 299"},
        {"expect pref int Speed 300", "expected pref int Speed 300, got float 300"},
        {"expect pref int Lives 3", "expected pref int Lives 3, got absent"},
        {"expect pref string Name Ace", ""},
        {"expect pref absent Lives", ""},
        {"expect pref absent Coins", "expected pref Coins absent, got int 299"},
        {R"(expect log "Saved")", ""},
        {R"(expect log "Save")", R"(expected log "Save", got no such line)"},
        {"expect GameManager.coins 100001", "expected GameManager.coins 100001, got 100000"},
        {"expect Plane.speed 12.5", ""},
        {"expect Plane.speed 12.6", "expected Plane.speed 12.6, got 12.5001"},
        {"expect Menu.button interactable", "expected Menu.button interactable, got disabled"},
        {R"(expect Menu.title "active")", R"(expected Menu.title "active", got active)"},
        {"expect LevelController.activePlayer none", ""},
        {"expect GameManager.paused false", ""},
        {"expect no hidden controls",
         "expected no hidden controls, got 2:\n  Canvas/Play under Canvas/Popup at 800x600, 1280x720\n"
         "  Canvas/Shop off the screen at 800x600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptOutcome outcome = Run(c.line);
        if (c.failure.empty()) {
            EXPECT_EQ(outcome, ScriptOutcome::Passed);
            // An expectation that holds must be silent, not merely give the right outcome.
            EXPECT_EQ(err_.str(), "");
        } else {
            EXPECT_EQ(outcome, ScriptOutcome::Failed);
            EXPECT_EQ(err_.str(), "line 1: " + std::string(c.failure) + "\n");
        }
    }
}

// The frames after each failed check still run, and both failures are reported, so one pass over a
// script shows all its wrong expectations. The outcome remains Failed at the end, although the
// last command succeeded.
TEST_F(ScriptRun, FailedExpectationDoesNotStopTheScript) {
    EXPECT_EQ(Run("expect scene Garage\nframes 1\nexpect scene Shop\nframes 2"), ScriptOutcome::Failed);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"run 1", "run 2"}));
    EXPECT_EQ(err_.str(),
              "line 1: expected scene \"Garage\", got \"MainMenu\"\n"
              "line 3: expected scene \"Shop\", got \"MainMenu\"\n");
}

TEST_F(ScriptRun, HostErrorStopsAtOnce) {
    host_.failures["press"] = "no live, interactable button bound to LevelSelection.OnMode 2";
    EXPECT_EQ(Run("expect scene Garage\nframes 1\npress LevelSelection.OnMode 2\nframes 2", "flows/boot.sky"),
              ScriptOutcome::Error);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"run 1", "press LevelSelection.OnMode [2]"}));
    EXPECT_EQ(err_.str(),
              "flows/boot.sky:1: expected scene \"Garage\", got \"MainMenu\"\n"
              "flows/boot.sky:3: no live, interactable button bound to LevelSelection.OnMode 2\n");
}

// A check whose target does not exist cannot be answered, so it counts as an error and not as a
// failed expectation. The trailing frames 1 is the probe: if the script went on, it would appear
// in the calls.
TEST_F(ScriptRun, ReaderErrorsAreScriptErrors) {
    const char* cases[] = {"expect active Canvas/Missing", "expect text Canvas/Missing \"x\"", "expect Nope.field 1",
                           "print Nope.field"};
    for (const char* line : cases) {
        SCOPED_TRACE(line);
        // The host outlives the single runs, so the list is emptied to keep one case from
        // affecting the next.
        host_.calls.clear();
        EXPECT_EQ(Run(std::string(line) + "\nframes 1"), ScriptOutcome::Error);
        EXPECT_TRUE(host_.calls.empty());
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(err_.str().rfind("line 1: ", 0), 0u) << err_.str();
    }
    // Each run empties the stream first, so it now holds the message of the last case alone. The
    // doubled word is right: the field in that script is called field.
    EXPECT_EQ(err_.str(), "line 1: no live Nope has a field field\n");
}

TEST_F(ScriptRun, ParseErrorAnywhereStopsBeforeAnythingRuns) {
    std::string script;
    for (int i = 1; i < 20; ++i) script += "frames 1\n";
    script += "pres Canvas.Play\n";
    EXPECT_EQ(Run(script), ScriptOutcome::Error);
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_FALSE(host_.began);
    EXPECT_EQ(err_.str(), "line 20: unknown command 'pres'\n");
}

// An exception thrown inside the game must not escape the runner. It becomes an error at the line
// being run, with the exception's own text, and the second load is not reached. The throwing run
// is absent from the calls because FakeHost throws before recording.
TEST_F(ScriptRun, HostExceptionIsAScriptError) {
    host_.throwOnRun = true;
    EXPECT_EQ(Run("load Garage\nframes 1\nload Shop"), ScriptOutcome::Error);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"load Garage"}));
    EXPECT_EQ(err_.str(), "line 2: the game failed: physics blew up\n");
}

// Each dump ends in exactly one newline: the tree gets the one it lacks, the preferences do not
// get a second, and the empty log adds no blank line. A field is printed with its name; strings
// are quoted and escaped, and the float 0.1f comes out as 0.1 and not with the digits it gains as
// a double.
TEST_F(ScriptRun, PrintWritesToTheOutputStream) {
    host_.fields = {{"Menu.title", std::string("Hi\n")}, {"Plane.speed", 0.1f}};
    EXPECT_EQ(Run("print tree\nprint prefs\nprint log\nprint Menu.title\nprint Plane.speed"), ScriptOutcome::Passed);
    EXPECT_EQ(out_.str(), "Canvas\n  Play\nCoins = 300\nMenu.title = \"Hi\\n\"\nPlane.speed = 0.1\n");
    EXPECT_EQ(err_.str(), "");
}

TEST(ScriptRunFile, ReadsTheFileAndNamesItInMessages) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "sky_script_test";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "boot.sky").string();
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // out and closed before the runner opens it.
    std::ofstream(file) << "frames 1\nexpect scene Garage\n";

    FakeHost host;
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(host, out, err);
    EXPECT_EQ(runner.RunFile(file), ScriptOutcome::Failed);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"run 1"}));
    EXPECT_EQ(err.str(), file + ":2: expected scene \"Garage\", got \"MainMenu\"\n");

    // A directory is tried besides a missing file because on some platforms opening one succeeds
    // and only reading from it fails; both must give the same message.
    for (const std::string& bad : {(dir / "missing.sky").string(), dir.string()}) {
        SCOPED_TRACE(bad);
        // This test has no fixture to empty the stream, and the runner is shared, so earlier text
        // has to be removed by hand.
        err.str("");
        EXPECT_EQ(runner.RunFile(bad), ScriptOutcome::Error);
        EXPECT_EQ(err.str(), bad + ": cannot read the script file\n");
    }
    std::filesystem::remove_all(dir);
}

// A shell or build job sees only these numbers, so they are fixed here: a wrong expectation gives
// 1, and a script that could not be read, parsed or carried on gives 2.
TEST(ScriptOutcomes, MapToExitCodes) {
    EXPECT_EQ(ExitCode(ScriptOutcome::Passed), 0);
    EXPECT_EQ(ExitCode(ScriptOutcome::Failed), 1);
    EXPECT_EQ(ExitCode(ScriptOutcome::Error), 2);
}

}  // namespace
}  // namespace sky::script
