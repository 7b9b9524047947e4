/*
 * Checks that a dialogue carrying HideOnFailedLoad is switched off by a scene load that fails
 * while it is showing, and by nothing else. Each case builds a fresh world, shows the dialogue,
 * runs one load and compares whether it is still active.
 */
#include <gtest/gtest.h>

#include "game/core/HideOnFailedLoad.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A loading dialogue shown by code that forgets to take it down when its load
// fails still goes, and only then.
TEST(HideOnFailedLoadTest, ALoadingDialogueGoesWhenItsLoadFails) {
    struct Case {
        const char* why;
        bool failFirst;  // a failure before the dialogue showed
        void (*load)(Scenes&);
        bool stillShown;
    };
    // The held load neither fails nor finishes, since its activation is withheld, so the dialogue
    // has to stay up.
    const Case cases[] = {
        // clang-format off
        {"a scene not in the build, at once",        false, [](Scenes& s) { (void)s.LoadScene("MainMenuHR"); },   false},
        {"a scene not in the build, in background",  false, [](Scenes& s) { (void)s.LoadSceneAsync("Nowhere"); }, false},
        {"a held load that will come",               false, [](Scenes& s) { s.LoadSceneAsync("Next").SetAllowSceneActivation(false); }, true},
        {"an older failure is not this dialogue's",  true,  [](Scenes&) {},                                      true},
        // clang-format on
    };
    for (const Case& c : cases) {
        test::TestWorld world;
        Scenes& scenes = world.engine.scenes();
        scenes.Register("Here", 0, [](Engine& e) {
            GameObject& dialogue = e.CreateObject("loadingDialogue");
            dialogue.AddComponent<HideOnFailedLoad>();
            dialogue.SetActive(false);
        });
        scenes.Register("Next", 1, [](Engine& e) { e.CreateObject("NextThing"); });
        scenes.LoadScene("Here");
        world.Frames(1);
        // Runs while the dialogue is still inactive; showing it afterwards must not count this
        // failure.
        if (c.failFirst) (void)scenes.LoadScene("Nowhere");
        GameObject* dialogue = nullptr;
        for (GameObject* root : world.engine.Roots()) {
            if (root->name() == "loadingDialogue") dialogue = root;
        }
        ASSERT_NE(dialogue, nullptr) << c.why;
        // Shown before the load starts, because a failure at once has to find it already up.
        dialogue->SetActive(true);
        c.load(scenes);
        // Gives the background load time to report its failure.
        world.Frames(3);
        EXPECT_EQ(scenes.activeName(), "Here") << c.why;
        EXPECT_EQ(dialogue->activeSelf(), c.stillShown) << c.why;
    }
}

}  // namespace
}  // namespace sky
