#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EngineScriptHost.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// List fields of each kind the reflection registry reads.
class Roster : public Component {
    SKY_COMPONENT(Roster)
public:
    static void Reflect(ClassBuilder<Roster>& c) {
        c.Field("names", &Roster::names);
        c.Field("scores", &Roster::scores);
        c.Field("crew", &Roster::crew);
    }
    std::vector<std::string> names;
    std::vector<int> scores;
    std::vector<Ref<GameObject>> crew;
};

class Taps : public Component {
    SKY_COMPONENT(Taps)
public:
    static void Reflect(ClassBuilder<Taps>& c) { c.Action("On", &Taps::On); }
    std::vector<std::string> calls;
    void On(const std::string& name) { calls.push_back(name); }
};

// A name field, a volume slider and a toggle, as the profile and settings screens
// have them.
class Form : public Component {
    SKY_COMPONENT(Form)
public:
    static void Reflect(ClassBuilder<Form>& c) {
        c.Action("SetName", &Form::SetName);
        c.Field("name", &Form::name);
    }
    std::string name;
    void SetName(const std::string& n) { name = n; }
};

// A finger on a button presses it as a click does; the script's screen is 1280x720,
// the canvas laid out for 1920x1080.
TEST(EngineScriptHostTouch, ATapOnAButtonClicksIt) {
    TestWorld world;
    Taps& taps = world.Create("Taps").AddComponent<Taps>();
    GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
    ui::MakeButton(world.engine, canvas, "Go", Layout::Centered({-300, 0}, {200, 200}), "GO",
                   {Bind(taps, "On", std::string("Go"))});
    ui::MakeButton(world.engine, canvas, "Off", Layout::Centered({300, 0}, {200, 200}), "OFF",
                   {Bind(taps, "On", std::string("Off"))})
        .interactable = false;
    world.Frames(1);
    EngineScriptHost host(world.engine, 60.0);
    ASSERT_TRUE(host.TouchTap(440, 360).Ok());   // Go's centre
    ASSERT_TRUE(host.TouchTap(840, 360).Ok());   // a disabled button takes nothing
    ASSERT_TRUE(host.TouchTap(1200, 700).Ok());  // nothing there
    EXPECT_EQ(taps.calls, std::vector<std::string>{"Go"});
}

// `tap` reaches controls by the same pointer as a mouse: a tapped field takes the
// focus and the typing, Return ends the edit and no key reaches the game meanwhile;
// fingers drag a slider. Touch points are window pixels from the top left.
TEST(EngineScriptHostTouch, TapsFocusFieldsAndFingersDragSliders) {
    TestWorld world;
    GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
    Form& form = canvas.AddComponent<Form>();
    ui::MakeInputField(world.engine, canvas, "Name", Layout::Centered({0, 300}, {600, 100}), "Your name", 0,
                       {Bind(form, "SetName")});
    // 960 x 60 units, 90 below the middle: window x 320..960 (its track 340..940), y 420.
    ui::MakeSlider(world.engine, canvas, "Volume", Layout::Centered({0, -90}, {960, 60}), 0, 1, 0.5f);
    ui::MakeToggle(world.engine, canvas, "Invert", Layout::Centered({0, -300}, {400, 80}), "Invert pitch", false);
    world.Frames(1);
    EngineScriptHost host(world.engine, 60.0);
    script::ScriptRunner runner(host);
    const char* script = R"(tap "Your name"
type "Ace"
key Space tap
expect Form.name ""
key Return tap
expect Form.name "Ace"
expect text Canvas/Name "Ace"
touch down 1 340 420
expect Slider@Canvas/Volume.value 0
touch move 1 960 300
expect Slider@Canvas/Volume.value 1
touch move 1 640 420
touch up 1
expect Slider@Canvas/Volume.value 0.5
tap "Invert pitch"
expect Toggle@Canvas/Invert.isOn true
)";
    EXPECT_EQ(runner.Run(script, "form"), script::ScriptOutcome::Passed);
    EXPECT_FALSE(world.input().GetButton("Fire1")) << "Space went to the field, not the game";
}

// An entry is read out of the list the field was copied into; the names are longer
// than a short string so a read of freed memory shows under the sanitizers.
TEST(EngineScriptHostReadField, ReadsOneEntryOfAListField) {
    TestWorld world;
    GameObject& pilot = world.Create("Pilot");
    GameObject& spare = world.Create("Spare");
    spare.SetActive(false);
    Roster& roster = world.Create("Crew").AddComponent<Roster>();
    roster.names = {"Alpha One-Niner Kilo", "Bravo Two-Seven Victor"};
    roster.scores = {7, 11};
    roster.crew = {pilot, spare};
    world.Frames(1);
    EngineScriptHost host(world.engine, 60.0);

    struct Case {
        const char* field;
        script::ScriptValue expected;
    };
    // clang-format off
    const Case cases[] = {
        {"Roster.names[1]",  std::string("Bravo Two-Seven Victor")},
        {"Roster.scores[0]", std::int64_t{7}},
        {"Roster.crew[0]",   script::ObjectState::Active},
        {"Roster.crew[1]",   script::ObjectState::Inactive},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto ref = script::ParseFieldRef(c.field);
        ASSERT_TRUE(ref.Ok()) << c.field;
        const auto value = host.ReadField(ref.Value());
        ASSERT_TRUE(value.Ok()) << c.field << ": " << value.Error();
        EXPECT_EQ(value.Value(), c.expected) << c.field << " read " << script::FormatValue(value.Value());
    }
}

TEST(EngineScriptHostReadField, NamesAMissingEntryOrAMissingIndex) {
    TestWorld world;
    world.Create("Crew").AddComponent<Roster>().names = {"Alpha One-Niner Kilo"};
    world.Frames(1);
    EngineScriptHost host(world.engine, 60.0);

    struct Case {
        const char* field;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {"Roster.names[1]", "Roster.names[1]: no entry 1 (the list has 1)"},
        {"Roster.names",    "Roster.names is a list; name an entry as names[i]"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto value = host.ReadField(script::ParseFieldRef(c.field).Value());
        ASSERT_FALSE(value.Ok()) << c.field;
        EXPECT_EQ(value.Error(), c.error);
    }
}

}  // namespace
}  // namespace sky::test
