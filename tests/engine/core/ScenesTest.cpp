#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Recorder.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

using Seq = std::vector<std::string>;

// Survives scene changes; a second copy arriving with a later scene removes itself.
class Keeper : public Component {
    SKY_COMPONENT(Keeper)
public:
    static void Reflect(ClassBuilder<Keeper>&) {}
    int counter = 0;
    void Awake() override {
        for (Keeper* other : engine().FindObjectsOfType<Keeper>(true)) {
            if (other != this && other->IsLive()) {
                engine().Destroy(gameObject());
                return;
            }
        }
        engine().DontDestroyOnLoad(gameObject());
    }
};

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& scenes = world.engine.scenes();
        scenes.Register("Boot", 0, [this](Engine& e) {
            auto& r = e.CreateObject("BootThing").AddComponent<Recorder>();
            r.out = &seq;
            r.label = "boot";
            e.CreateObject("Keeper").AddComponent<Keeper>();
        });
        scenes.Register("Menu", 1, [this](Engine& e) {
            auto& r = e.CreateObject("MenuThing").AddComponent<Recorder>();
            r.out = &seq;
            r.label = "menu";
        });
        scenes.LoadScene(0);
        world.Frames(1);
    }
    Seq seq;  // outlives the world, whose teardown still records
    TestWorld world;
};

// Requests a scene switch from its Update; the rest of the frame must still run.
class Switcher : public Component {
    SKY_COMPONENT(Switcher)
public:
    static void Reflect(ClassBuilder<Switcher>&) {}
    std::vector<std::string>* out = nullptr;
    void Update() override { engine().scenes().LoadScene("Menu"); }
    void LateUpdate() override { out->push_back("switcher:LateUpdate"); }
};

TEST_F(ScenesTest, SwitchRequestedMidFrameRunsTheRestOfTheFrame) {
    world.Frames(1);
    seq.clear();
    world.engine.Construct([&] { world.engine.Find("BootThing")->AddComponent<Switcher>().out = &seq; });
    world.Frames(1);
    EXPECT_EQ(seq, (Seq{"boot:Update", "boot:LateUpdate", "switcher:LateUpdate", "boot:OnDisable", "boot:OnDestroy",
                        "menu:Awake", "menu:OnEnable"}));
    EXPECT_EQ(world.engine.scenes().activeName(), "Menu");
}

TEST_F(ScenesTest, HeldBackgroundLoadWaitsAtNinetyPercentUntilReleased) {
    world.engine.scenes().SetSimulatedLoadSeconds(0.5);
    SceneLoad load = world.engine.scenes().LoadSceneAsync("Menu");
    load.SetAllowSceneActivation(false);
    world.RunSeconds(3.0);
    EXPECT_FLOAT_EQ(load.progress(), 0.9f);
    EXPECT_FALSE(load.isDone());
    EXPECT_EQ(world.engine.scenes().activeName(), "Boot");
    load.SetAllowSceneActivation(true);
    world.Frames(1);
    EXPECT_TRUE(load.isDone());
    EXPECT_FLOAT_EQ(load.progress(), 1.0f);
    EXPECT_EQ(world.engine.scenes().activeName(), "Menu");
}

TEST_F(ScenesTest, UnheldBackgroundLoadSwitchesOnceLoaded) {
    SceneLoad load = world.engine.scenes().LoadSceneAsync(1);
    world.Frames(1);
    EXPECT_GT(load.progress(), 0.0f);
    EXPECT_LT(load.progress(), 0.9f);
    world.RunSeconds(1.0);
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(world.engine.scenes().activeBuildIndex(), 1);
}

TEST_F(ScenesTest, SurvivingObjectKeepsStateAndALaterCopyRemovesItself) {
    Keeper* keeper = world.engine.FindObjectOfType<Keeper>();
    ASSERT_NE(keeper, nullptr);
    keeper->counter = 7;
    Ref<Keeper> kept(keeper);
    world.engine.scenes().LoadScene("Menu");
    world.Frames(1);
    world.engine.scenes().LoadScene("Boot");  // builds a second Keeper
    world.Frames(2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->counter, 7);
    EXPECT_EQ(world.engine.FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(ScenesTest, UnknownSceneIsAnErrorAndNothingChanges) {
    EXPECT_FALSE(world.engine.scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(world.engine.scenes().LoadSceneAsync(9));
    world.Frames(1);
    EXPECT_EQ(world.engine.scenes().activeName(), "Boot");
    EXPECT_EQ(world.engine.log().CountErrors(), 2u);
}

// A pause that set the time scale to 0 must not follow the player into the next
// scene, whichever way it is opened.
TEST_F(ScenesTest, EverySceneStartsWithTheClockRunning) {
    struct Case {
        const char* why;
        void (*load)(Scenes&);
    };
    const Case cases[] = {
        {"at once, by name", [](Scenes& s) { s.LoadScene("Menu"); }},
        {"at once, by build position", [](Scenes& s) { s.LoadScene(1); }},
        {"in the background", [](Scenes& s) { s.LoadSceneAsync("Menu"); }},
        {"the same scene again", [](Scenes& s) { s.LoadScene("Boot"); }},
    };
    for (const Case& c : cases) {
        world.engine.time().SetTimeScale(0.0f);
        c.load(world.engine.scenes());
        world.RunSeconds(1.0);
        EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 1.0f) << c.why;
        world.engine.scenes().LoadScene("Boot");
        world.Frames(1);
    }
    // A load that cannot start changes nothing, the time scale included.
    world.engine.time().SetTimeScale(0.0f);
    EXPECT_FALSE(world.engine.scenes().LoadSceneAsync("Nowhere"));
    world.Frames(1);
    EXPECT_FLOAT_EQ(world.engine.time().timeScale(), 0.0f);
}

}  // namespace
}  // namespace sky::test
