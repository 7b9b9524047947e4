/*
 * Checks that a component's actions and fields can be reached by name at run time. Levels offers
 * handlers taking an int, a float and a string, and fields holding plain values, a reference and a
 * list of references. The tests fetch its ClassInfo through Class(), look entries up there, and
 * then compare what went through them with the members themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Recorder.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

class Levels : public Component {
    SKY_COMPONENT(Levels)
public:
    // The member called name has no field entry, so by name it can only be written, through
    // SetName.
    static void Reflect(ClassBuilder<Levels>& c) {
        c.Action("OnMode", &Levels::OnMode);
        c.Action("SetSpeed", &Levels::SetSpeed);
        c.Action("SetName", &Levels::SetName);
        c.Field("mode", &Levels::mode);
        c.Field("speed", &Levels::speed);
        c.Field("panel", &Levels::panel);
        c.Field("items", &Levels::items);
    }
    int mode = 0;
    float speed = 0;
    std::string name;
    Ref<GameObject> panel;
    std::vector<Ref<GameObject>> items;
    void OnMode(int m) { mode = m; }
    void SetSpeed(float s) { speed = s; }
    void SetName(const std::string& n) { name = n; }
};

TEST(ReflectionTest, ActionsAreCalledByNameWithTheirArgumentKind) {
    TestWorld world;
    auto& levels = world.Create("L").AddComponent<Levels>();
    const ClassInfo& info = levels.Class();
    EXPECT_EQ(ClassRegistry::Find("Levels"), &info);

    struct Case {
        const char* action;
        const char* arg;
        bool parses;
    };
    const Case cases[] = {
        {"OnMode", "2", true}, {"OnMode", "two", false}, {"SetSpeed", "0.5", true}, {"SetName", "Ace pilot", true}};
    // "two" does not parse as an int, so that case skips the invoke and mode keeps the 2 set by
    // the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const ActionInfo* a = info.FindAction(c.action);
        ASSERT_NE(a, nullptr);
        ActionArg arg;
        ASSERT_EQ(ParseActionArg(a->arg, c.arg, arg), c.parses);
        if (c.parses) a->invoke(levels, arg);
    }
    EXPECT_EQ(levels.mode, 2);
    EXPECT_FLOAT_EQ(levels.speed, 0.5f);
    EXPECT_EQ(levels.name, "Ace pilot");
    EXPECT_EQ(info.FindAction("Nope"), nullptr);
}

TEST(ReflectionTest, FieldsReadValuesReferencesAndLists) {
    TestWorld world;
    auto& levels = world.Create("L").AddComponent<Levels>();
    GameObject& panel = world.Create("Panel");
    levels.panel = panel;
    // The empty second reference must keep its place in the list, which is why the size read back
    // is 2 and not 1.
    levels.items = {panel, Ref<GameObject>()};
    levels.mode = 3;

    const ClassInfo& info = levels.Class();
    EXPECT_EQ(std::get<int>(info.FindField("mode")->get(levels).value), 3);
    EXPECT_EQ(std::get<Ref<GameObject>>(info.FindField("panel")->get(levels).value).Get(), &panel);
    const auto list = std::get<FieldValue::List>(info.FindField("items")->get(levels).value);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(std::get<Ref<GameObject>>(list[1].value));

    ASSERT_TRUE(info.FindField("speed")->set(levels, FieldValue{1.5f}));
    EXPECT_FLOAT_EQ(levels.speed, 1.5f);
    EXPECT_FALSE(info.FindField("panel")->set);  // references are wired by scenes, not by hand
    // No frame is run here: outside a frame the destruction is immediate, and reading the field
    // afterwards yields an empty reference, not a dangling one.
    world.engine.Destroy(panel);
    EXPECT_FALSE(std::get<Ref<GameObject>>(info.FindField("panel")->get(levels).value));
}

}  // namespace
}  // namespace sky::test
