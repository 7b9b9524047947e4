#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Recorder.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

using Seq = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    Recorder& Add(GameObject& o, const std::string& label) {
        Recorder* r = nullptr;
        // Built like a scene, so the label is set before Awake.
        world.engine.Construct([&] {
            r = &o.AddComponent<Recorder>();
            r->label = label;
            r->out = &seq;
        });
        return *r;
    }
    Seq seq;  // outlives the world, whose teardown still records
    TestWorld world;
};

TEST_F(LifecycleTest, ActiveObjectAwakensAtOnceAndStartsBeforeFirstUpdate) {
    GameObject& o = world.Create("A");
    Add(o, "a");
    EXPECT_EQ(seq, (Seq{"a:Awake", "a:OnEnable"}));
    world.Frames(2);
    EXPECT_EQ(seq, (Seq{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnlyWhenFirstActive) {
    GameObject& o = world.Create("A");
    o.SetActive(false);
    Add(o, "a");
    world.Frames(1);
    EXPECT_TRUE(seq.empty());
    o.SetActive(true);
    world.Frames(1);
    EXPECT_EQ(seq, (Seq{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, NestedActivationRunsParentThenChildAndOnlyWhenWholeChainIsActive) {
    GameObject& parent = world.Create("P");
    GameObject& child = world.Create("C", &parent.transform());
    parent.SetActive(false);
    Add(parent, "p");
    Add(child, "c");
    child.SetActive(false);
    parent.SetActive(true);  // child still inactive itself
    EXPECT_EQ(seq, (Seq{"p:Awake", "p:OnEnable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(true);
    parent.SetActive(false);
    EXPECT_EQ(seq, (Seq{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "p:OnDisable", "c:OnDisable"}));
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNeitherStartedNorUpdated) {
    GameObject& o = world.Create("A");
    Recorder* r = nullptr;
    world.engine.Construct([&] {
        r = &o.AddComponent<Recorder>();
        r->out = &seq;
        r->label = "a";
        r->SetEnabled(false);
    });
    world.Frames(1);
    EXPECT_EQ(seq, (Seq{"a:Awake"}));
    r->SetEnabled(true);
    world.Frames(1);
    r->SetEnabled(false);
    r->SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(seq, (Seq{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnEnable",
                        "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionDefersAwakeUntilFieldsAreSet) {
    std::string seenInAwake;
    struct Reader : Component {
        SKY_COMPONENT(Reader)
    public:
        static void Reflect(ClassBuilder<Reader>&) {}
        std::string* seen = nullptr;
        int value = 0;
        void Awake() override { *seen = std::to_string(value); }
    };
    world.engine.Construct([&] {
        GameObject& o = world.Create("A");
        auto& r = o.AddComponent<Reader>();
        r.seen = &seenInAwake;
        r.value = 42;
    });
    EXPECT_EQ(seenInAwake, "42");
}

// Destroys its target during Update; the target must not update again that frame.
class Destroyer : public Component {
    SKY_COMPONENT(Destroyer)
public:
    static void Reflect(ClassBuilder<Destroyer>&) {}
    Ref<GameObject> target;
    std::vector<std::string>* out = nullptr;
    void Update() override {
        out->push_back("d:Update");
        if (target) engine().Destroy(*target);
    }
};

// Destroys its target (or its own object) as soon as it is enabled.
class DestroyOnEnable : public Component {
    SKY_COMPONENT(DestroyOnEnable)
public:
    static void Reflect(ClassBuilder<DestroyOnEnable>&) {}
    Ref<GameObject> target;
    void OnEnable() override { engine().Destroy(target ? *target : gameObject()); }
};

// Outside a frame a destruction happens at once, but not in the middle of switching
// a tree on: the walk still holds the objects it visits (its siblings, itself).
TEST_F(LifecycleTest, DestroyedWhileATreeIsSwitchedOnGoesOnceTheWalkIsDone) {
    GameObject& parent = world.Create("Parent");
    parent.SetActive(false);
    GameObject& first = world.Create("First", &parent.transform());
    GameObject& second = world.Create("Second", &parent.transform());
    GameObject& third = world.Create("Third", &parent.transform());
    first.AddComponent<DestroyOnEnable>().target = second;  // a sibling the walk is about to visit
    second.AddComponent<DestroyOnEnable>();
    third.AddComponent<DestroyOnEnable>();  // itself, mid-walk
    const Ref<GameObject> firstRef(first), secondRef(second), thirdRef(third);
    parent.SetActive(true);
    EXPECT_TRUE(firstRef);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(thirdRef);
    EXPECT_EQ(parent.transform().children().size(), 1u);
    world.Frames(1);
}

TEST_F(LifecycleTest, DestroyDuringFrameStopsUpdatesAndTearsDownAtEndOfFrame) {
    GameObject& killer = world.Create("Killer");
    GameObject& victim = world.Create("Victim");
    GameObject& victimChild = world.Create("Child", &victim.transform());
    Add(victim, "v");
    Add(victimChild, "c");
    world.Frames(1);
    seq.clear();
    // Added after the victim, so it updates after it; put the victim after it instead.
    auto& d = killer.AddComponent<Destroyer>();
    d.out = &seq;
    d.target = victim;
    Ref<GameObject> victimRef(victim);
    Ref<Recorder> childRecorder(victimChild.GetComponent<Recorder>());
    world.Frames(1);
    // The victim updated before the destroyer ran, then no more; teardown at end of frame.
    EXPECT_EQ(seq,
              (Seq{"v:Update", "c:Update", "d:Update", "c:OnDisable", "c:OnDestroy", "v:OnDisable", "v:OnDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(world.engine.Find("Victim"), nullptr);
}

// The object list is swept of freed slots now and then; objects destroyed after a
// sweep, in any order, must free themselves and no survivor.
TEST_F(LifecycleTest, DestroyingAfterTheListIsSweptFreesOnlyThatObject) {
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 200; ++i) objects.emplace_back(world.Create("o" + std::to_string(i)));
    for (int i = 0; i < 150; ++i) world.engine.Destroy(*objects[static_cast<std::size_t>(i)]);
    world.Frames(1);  // most slots free: the list is swept
    ASSERT_EQ(world.engine.ObjectCount(), 50u);
    GameObject& child = world.Create("child", &objects[199]->transform());
    const Ref<GameObject> childRef(child);
    for (int i = 199; i >= 150; i -= 7) {
        world.engine.Destroy(*objects[static_cast<std::size_t>(i)]);
        world.Frames(1);
        for (int j = 150; j < 200; ++j)
            EXPECT_EQ(bool(objects[static_cast<std::size_t>(j)]), (199 - j) % 7 != 0 || j < i) << j;
    }
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.engine.ObjectCount(), 50u - 8u);
}

TEST_F(LifecycleTest, HandleToReusedSlotStaysEmpty) {
    Ref<GameObject> first(world.Create("First"));
    world.engine.Destroy(*first);
    GameObject& second = world.Create("Second");
    EXPECT_FALSE(first);
    EXPECT_EQ(Ref<GameObject>(second)->name(), "Second");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateFirstUpdatesNextFrame) {
    struct Spawner : Component {
        SKY_COMPONENT(Spawner)
    public:
        static void Reflect(ClassBuilder<Spawner>&) {}
        std::vector<std::string>* out = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            engine().Construct([&] {
                auto& r = gameObject().AddComponent<Recorder>();
                r.out = out;
                r.label = "new";
            });
        }
    };
    GameObject& o = world.Create("A");
    o.AddComponent<Spawner>().out = &seq;
    world.Frames(1);
    // Not started yet, so not even its LateUpdate runs this frame.
    EXPECT_EQ(seq, (Seq{"new:Awake", "new:OnEnable"}));
    world.Frames(1);
    EXPECT_EQ(seq, (Seq{"new:Awake", "new:OnEnable", "new:Start", "new:Update", "new:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedComponentAloneLeavesItsObject) {
    GameObject& o = world.Create("A");
    Recorder& r = Add(o, "a");
    Ref<Recorder> ref(r);
    world.engine.Destroy(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(seq, (Seq{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_NE(world.engine.Find("A"), nullptr);
}

}  // namespace
}  // namespace sky::test
