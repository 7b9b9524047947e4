/*
 * Covers the components that turn stored keys and per-level data into scene state: a progress bar,
 * a level's throttle and checkpoint total, the chosen career level, a level's sky and the plane in
 * a cutscene. The usual pattern is to store the key, build the objects inside Construct, then
 * switch something on or run a frame and look at the result. Several tests leave an object off at
 * first, because switching it on is the trigger they check. The last test looks at what static
 * instances hold once their world is gone.
 */
#include <gtest/gtest.h>

#include "LevelTestWorld.h"
#include "engine/ui/Image.h"
#include "game/flight/ActivatePlaneForCutscene.h"
#include "game/level/LevelFiller.h"
#include "game/level/PlaneStats.h"

namespace sky::test {
namespace {

// The bar's fill is the stored count over 40, held at 1, while the text isn't capped: 45 / 40 is
// 112.5 percent and reads 113%.
TEST(LevelFiller, BarAndPercentFromTheStoredCount) {
    struct Case {
        int stored;
        float fill;
        const char* text;
    };
    const Case cases[] = {
        {0, 0.0f, "0%"},    {1, 1.0f / 40.0f, "0%"}, {2, 0.05f, "5%"}, {3, 0.075f, "8%"},
        {40, 1.0f, "100%"}, {45, 1.0f, "113%"},  // past the end: the bar is full, the text says more
    };
    for (const Case& c : cases) {
        // A fresh world per row, since the filler reads its key as the scene is built.
        TestWorld world;
        world.prefs().SetInt("FillerSpace", c.stored);
        world.engine.Construct([&] {
            GameObject& bar = world.Create("Bar");
            auto& filler = bar.AddComponent<LevelFiller>();
            filler.MapNo = "FillerSpace";
            filler.Filler = world.Create("Fill").AddComponent<Image>();
            filler.Percent = world.Create("Percent").AddComponent<Text>();
        });
        // No frame runs before these checks, so the bar and the text must already be set when
        // Construct returns.
        auto* filler = world.engine.FindObjectOfType<LevelFiller>();
        EXPECT_FLOAT_EQ(filler->Filler->fillAmount(), c.fill) << c.stored;
        EXPECT_EQ(filler->Percent->text, c.text) << c.stored;
    }
}

TEST(LevelStats, EnablingSetsTheThrottleAndTheCheckpointTotal) {
    TestWorld world;
    LevelStats* stats = nullptr;
    Slider* slider = nullptr;
    world.engine.Construct([&] {
        slider = &world.Create("slider").AddComponent<Slider>();
        GameObject& level = world.Create("Level1");
        stats = &level.AddComponent<LevelStats>();
        stats->slider = *slider;
        stats->sliderValue = 0.7f;
        for (int i = 0; i < 4; ++i) stats->objectives.push_back(world.Create("objectives" + std::to_string(i)));
        // Switched off before Construct ends, so the total still reads 0 below and the later
        // SetActive(true) is the first time the level is enabled.
        level.SetActive(false);
    });
    EXPECT_EQ(stats->totalCheckpoints, 0);
    stats->gameObject().SetActive(true);
    EXPECT_EQ(stats->totalCheckpoints, 4);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
}

// The stored number is a zero-based child index. With three children, 2 selects the last one and
// 40 is out of range, which must leave activeLevel empty rather than fail.
TEST(LevelsManager, SwitchesOnTheStoredCareerLevelOrNothing) {
    for (int stored : {2, 40}) {
        TestWorld world;
        world.prefs().SetInt("CurrentLevel", stored);
        GameObject* container = nullptr;
        world.engine.Construct([&] {
            container = &world.Create("LevelsMode2");
            container->AddComponent<LevelsManager>();
            for (int i = 0; i < 3; ++i)
                world.Create("Level" + std::to_string(i), &container->transform()).SetActive(false);
            // The children are off as well, so a level found active afterwards was switched on by
            // the manager.
            container->SetActive(false);
        });
        container->SetActive(true);
        auto* manager = container->GetComponent<LevelsManager>();
        if (stored == 2) {
            ASSERT_TRUE(manager->activeLevel);
            EXPECT_EQ(manager->activeLevel->name(), "Level2");
            EXPECT_TRUE(manager->activeLevel->activeSelf());
        } else {
            EXPECT_FALSE(manager->activeLevel);
        }
    }
}

TEST(LevelsData, AppliesItsSkyWhenFirstSwitchedOn) {
    TestWorld world;
    world.engine.Construct([&] {
        world.Create("Environment").AddComponent<Environment>();
        GameObject& level = world.Create("Level1");
        auto& data = level.AddComponent<LevelsData>();
        data.levelSkybox.name = "Dusk";
        data.hasLevelSkybox = true;
        level.SetActive(false);
    });
    // A level that is still off must not have touched the sky.
    EXPECT_EQ(Environment::Find(world.engine)->sky.name, "");
    // The true argument makes the search include inactive objects; the level is off at this point
    // and would be missed otherwise.
    world.engine.FindObjectOfType<LevelsData>(true)->gameObject().SetActive(true);
    EXPECT_EQ(Environment::Find(world.engine)->sky.name, "Dusk");
}

TEST(CutscenePlane, ShowsTheChosenPlane) {
    TestWorld world;
    world.prefs().SetInt("SelectedPlane", 2);
    std::vector<GameObject*> planes;
    world.engine.Construct([&] {
        GameObject& cutscene = world.Create("cutscenes0");
        auto& show = cutscene.AddComponent<ActivatePlaneForCutscene>();
        for (int i = 0; i < 4; ++i) {
            GameObject& p = world.Create("planes" + std::to_string(i), &cutscene.transform());
            // The planes start off, so the one found on was switched on by the component, and the
            // check covers its neighbours too.
            p.SetActive(false);
            show.planes.push_back(p);
            planes.push_back(&p);
        }
    });
    world.Frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(planes[static_cast<std::size_t>(i)]->activeSelf(), i == 2) << i;
}

// The inner block ends the world's life before the last checks. The instances are static and
// outlive it, so one left set would carry a destroyed object into the next test.
TEST(Instances, ClearedWithTheirScene) {
    {
        LevelTestWorld world;
        world.Start(1, 0);
        EXPECT_EQ(GameManager::instance.Get(), world.gm);
        EXPECT_EQ(UIManager::instance.Get(), world.ui);
        world.engine.Construct([&] { world.Create("Plane").AddComponent<PlaneStats>(); });
        world.Frames(1);
        EXPECT_TRUE(PlaneStats::instanse);
    }
    EXPECT_FALSE(GameManager::instance);
    EXPECT_FALSE(UIManager::instance);
    EXPECT_FALSE(PlaneStats::instanse);
}

}  // namespace
}  // namespace sky::test
