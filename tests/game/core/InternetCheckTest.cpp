/*
 * Drives the connectivity watch through scene loads and changes of the simulated network, and
 * reads the outcome from the active flag of its panel. Both scenes build a watch and a panel under
 * the same names, so only the pointer kept from the first scene tells the survivor from a later
 * copy. The fixture loads scene A and runs one frame before a test body starts. Later scene and
 * network changes are likewise followed by a frame or more before anything is checked.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiBuilder.h"
#include "game/core/InternetCheck.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// Each scene brings its own watch and panel, as the game's scenes do.
void BuildWatchedScene(Engine& engine, const std::string& marker) {
    GameObject& root = ui::MakeCanvas(engine, "InternetCheck");
    auto& check = root.AddComponent<InternetCheck>();
    GameObject& panel = ui::MakePanel(engine, root, "NointernetPannel", Layout::Stretch(), kBlack);
    panel.SetActive(false);
    check.NointernetPannel = panel;
    engine.CreateObject(marker);
}

class InternetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine.scenes().Register("A", 0, [](Engine& e) { BuildWatchedScene(e, "SceneA"); });
        world.engine.scenes().Register("B", 1, [](Engine& e) { BuildWatchedScene(e, "SceneB"); });
        world.engine.scenes().LoadScene("A");
        world.Frames(1);
    }
    GameObject* Panel() { return world.engine.Find("InternetCheck/NointernetPannel"); }
    test::TestWorld world;
};

TEST_F(InternetCheckTest, TheFirstWatchAndItsPanelSurviveAndALaterCopyRemovesItself) {
    InternetCheck* first = InternetCheck::Instance.Get();
    ASSERT_NE(first, nullptr);
    world.engine.scenes().LoadScene("B");
    world.Frames(2);
    ASSERT_NE(world.engine.Find("SceneB"), nullptr);
    // The marker of scene A is gone, so the scene really was replaced and the watch did not
    // survive merely because its scene stayed loaded.
    EXPECT_EQ(world.engine.Find("SceneA"), nullptr);
    EXPECT_EQ(InternetCheck::Instance.Get(), first);
    EXPECT_EQ(world.engine.FindObjectsOfType<InternetCheck>(true).size(), 1u);
    EXPECT_EQ(world.engine.device().sleepTimeout(), Device::kNeverSleep);

    world.SetOnline(false);
    world.Frames(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_EQ(first->NointernetPannel.Get(), Panel());
}

TEST_F(InternetCheckTest, ThePanelFollowsTheNetworkWithinAFrame) {
    struct Case {
        NetworkReachability reachability;
        bool panelShown;
    };
    // The rows share one panel and alternate, so each must flip what the row before left. Carrier
    // data and a local network both count as online.
    const Case cases[] = {
        {NetworkReachability::NotReachable, true},
        {NetworkReachability::ReachableViaCarrierDataNetwork, false},
        {NetworkReachability::NotReachable, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, false},
    };
    GameObject* panel = InternetCheck::Instance->NointernetPannel.Get();
    for (const Case& c : cases) {
        world.engine.device().SetInternetReachability(c.reachability);
        world.Frames(1);
        EXPECT_EQ(panel->activeSelf(), c.panelShown);
    }
}

TEST(InternetCheckMissingPanel, LogsOneErrorEveryFrame) {
    test::TestWorld world;
    world.Create("Watch").AddComponent<InternetCheck>();
    // Only the difference is checked, which leaves out errors logged while the world and the watch
    // were being created.
    const std::size_t before = world.engine.log().CountErrors();
    world.Frames(3);
    EXPECT_EQ(world.engine.log().CountErrors() - before, 3u);
    EXPECT_TRUE(world.Logged("InternetCheck: NointernetPannel is not assigned in the Inspector."));
}

}  // namespace
}  // namespace sky
