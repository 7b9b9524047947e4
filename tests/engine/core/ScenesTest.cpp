#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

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
    EXPECT_EQ(world.engine.scenes().failedLoads(), 2u);
}

// A builder that throws half way must not leave an empty screen or half a scene:
// the scene that was showing comes back, or the first menu when that one is the
// scene that failed; nothing the broken builder made wakes or stays.
TEST_F(ScenesTest, ASceneThatCannotBeBuiltGivesTheScreenBack) {
    struct Case {
        const char* why;
        const char* load;
        const char* from;  // loaded first; "" stays in Boot
        const char* back;  // the scene showing afterwards
    };
    const Case cases[] = {
        {"a broken scene: the one showing is built again", "Broken", "", "Boot"},
        {"a scene that breaks on its second build: the first menu", "Flaky", "Flaky", "Menu"},
    };
    for (const Case& c : cases) {
        int flakyBuilds = 0;
        auto& scenes = world.engine.scenes();
        auto half = [this](Engine& e) {
            auto& r = e.CreateObject("Half").AddComponent<Recorder>();
            r.out = &seq;
            r.label = "half";
            throw std::runtime_error("no track");
        };
        scenes.Register("Broken", 5, half);
        scenes.Register("Flaky", 6, [&, half](Engine& e) {
            if (flakyBuilds++ > 0) half(e);
            e.CreateObject("FlakyThing");
        });
        if (*c.from) {
            scenes.LoadScene(c.from);
            world.Frames(1);
        }
        const unsigned failuresBefore = scenes.failedLoads();
        const std::size_t logFrom = world.engine.log().Size();
        seq.clear();
        ASSERT_TRUE(scenes.LoadScene(c.load)) << c.why;
        world.Frames(2);
        EXPECT_EQ(scenes.activeName(), c.back) << c.why;
        EXPECT_EQ(scenes.failedLoads(), failuresBefore + 1) << c.why;
        EXPECT_TRUE(
            world.engine.log().Contains(std::string("LoadScene: building '") + c.load + "' failed: no track", logFrom))
            << c.why;
        EXPECT_EQ(world.engine.Find("Half"), nullptr) << c.why;
        EXPECT_EQ(std::count(seq.begin(), seq.end(), "half:Awake"), 0) << c.why;
        // and the game goes on: the next load works
        scenes.LoadScene("Boot");
        world.Frames(1);
        EXPECT_EQ(scenes.activeName(), "Boot") << c.why;
    }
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
