#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/StandardClips.h"
#include "engine/ui/Button.h"
#include "game/core/PrefsKeys.h"
#include "scenes/GameScenes.h"
#include "scenes/ads/AdPlacements.h"
#include "support/TestWorld.h"

namespace sky::test {

// The game's scenes in a test world, opened one at a time as a player comes to
// them, and a walk over a scene and every screen one press of a button away.
class SceneScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        clips::RegisterStandardClips(world.engine.audio());
        ads_ui::InstallAdsService(world.engine);
        RegisterGameScenes(world.engine);
        world.SetOnline(true);
    }

    void Open(const std::string& scene, int firstTime = 1) {
        world.prefs().SetInt(keys::kFirstTimeKey, firstTime);
        ASSERT_TRUE(world.engine.scenes().LoadScene(scene)) << scene;
        world.RunSeconds(1.5);
    }

    // `check` sees the scene as it opens, then, the scene opened afresh each time,
    // the screen each of the buttons `pressable` names (object paths) leads to.
    void WalkSceneAndItsButtons(const std::string& scene, int firstTime,
                                const std::function<std::vector<std::string>()>& pressable,
                                const std::function<void(const std::string&)>& check) {
        Open(scene, firstTime);
        check(scene);
        for (const std::string& path : pressable()) {
            Open(scene, firstTime);
            GameObject* object = world.engine.Find(path);
            if (!object) continue;
            if (auto* button = object->GetComponent<Button>()) button->Click();
            world.RunSeconds(1.0);
            check(scene + " > " + path);
        }
    }

    TestWorld world;
};

}  // namespace sky::test
