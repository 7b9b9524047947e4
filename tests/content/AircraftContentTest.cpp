/*
 * Checks the shipped aircraft both as the definitions LoadAircraft returns and as the objects in
 * the loaded GamePlay scene. The scene tests each load it into a TestWorld of their own, run half
 * a second, and only then reach the planes through GameManager::instance. The engine sound test
 * joins the two views, using a title's place among the definitions as the index into the manager's
 * planes. The last test needs no scene: it hands ParseAircraft a faulty text and reads the error
 * back.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "game/flight/EngineSound.h"
#include "game/flight/FlightModel.h"
#include "game/flight/PlaneController.h"
#include "game/level/GameManager.h"
#include "scenes/SceneBuilders.h"
#include "scenes/levels/AircraftBuilder.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

TEST(ShippedAircraft, TenDistinctAircraftOnBothControllers) {
    levels::AircraftLoad load = levels::LoadAircraft();
    ASSERT_TRUE(load.aircraft) << load.error;
    const auto& fleet = *load.aircraft;
    ASSERT_GE(fleet.size(), 10u);
    std::set<std::string> titles;
    std::set<std::string> zones;
    int aero = 0;
    for (const auto& def : fleet) {
        titles.insert(def.title);
        // Many aircraft may have no zone; adding their empty names would put an extra entry in the
        // set and fail the exact comparison below.
        if (!def.zoneName.empty()) zones.insert(def.zoneName);
        aero += def.aerodynamic ? 1 : 0;
    }
    EXPECT_EQ(titles.size(), fleet.size());
    EXPECT_EQ(zones, (std::set<std::string>{"A380", "Boing", "Lufthunsa"}));
    // Together with the next check this keeps the count strictly between none and all, so both
    // kinds of aircraft occur.
    EXPECT_GT(aero, 0);
    EXPECT_LT(aero, static_cast<int>(fleet.size()));
    // Every plane the career table forces is in the list.
    for (int level = 0; level < 30; ++level) {
        EXPECT_LT(GameManager::CareerPlaneFor(level), static_cast<int>(fleet.size())) << level;
    }
}

TEST(ShippedAircraft, TheirSettingsAllExistOnTheirControllers) {
    test::TestWorld world;
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.RunSeconds(0.5);
    EXPECT_FALSE(world.engine.log().Contains("has no setting")) << "a handling field names nothing";
    GameManager* gm = GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    ASSERT_GE(gm->Planes.size(), 10u);
    for (const auto& plane : gm->Planes) {
        ASSERT_TRUE(plane);
        const bool aero = plane->GetComponent<FlightModel>() != nullptr;
        const bool arcade = plane->GetComponent<PlaneController>() != nullptr;
        // Unequal flags mean exactly one is set, so a plane with both controllers fails just like
        // a plane with neither.
        EXPECT_NE(aero, arcade) << plane->name() << " flies on exactly one controller";
        EXPECT_TRUE(plane->CompareTag("Player")) << plane->name();
    }
}

// Each aircraft sounds as what it is: the jets burn, the helicopter beats its rotor,
// the rest turn propellers; the engine is the aircraft's first source (the screens
// switch it on with the flight) and the wind rides on a child.
TEST(ShippedAircraft, EachSoundsByItsKindOfEngine) {
    test::TestWorld world;
    world.engine.scenes().Register("GamePlay", 3, BuildGamePlayScene);
    ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.RunSeconds(0.5);
    GameManager* gm = GameManager::instance.Get();
    ASSERT_NE(gm, nullptr);
    // clang-format off
    const std::pair<const char*, const char*> expected[] = {
        {"Trainer", "propeller"}, {"Falcon", "jet"}, {"Stearman", "propeller"}, {"A380", "jet"}, {"Rotor", "rotor"},
    };
    // clang-format on
    levels::AircraftLoad load = levels::LoadAircraft();
    ASSERT_TRUE(load.aircraft) << load.error;
    for (const auto& [title, kind] : expected) {
        SCOPED_TRACE(title);
        // The index is found in the file's list but used on gm->Planes, so both must keep the same
        // order. An unknown title leaves it at the list's size, which the assertion below rejects
        // when the two lists are equally long.
        std::size_t index = 0;
        while (index < load.aircraft->size() && (*load.aircraft)[index].title != title) ++index;
        ASSERT_LT(index, gm->Planes.size());
        GameObject& plane = *gm->Planes[index];
        const auto* voice = plane.GetComponent<EngineSound>();
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->kind, kind);
        ASSERT_TRUE(voice->engineSource && voice->windSource);
        EXPECT_EQ(voice->engineSource.Get(), plane.GetComponent<AudioSource>());
        EXPECT_EQ(voice->engineSource->clip, EngineSound::ClipFor(kind));
        EXPECT_TRUE(voice->engineSource->spatial && voice->windSource->spatial);
    }
}

TEST(AircraftLoader, ReportsFileLineAndField) {
    const levels::AircraftLoad load = levels::ParseAircraft(R"({
  "aircraft": [
    {"title": "Broken", "shape": "jet", "controller": "rocket",
     "hull": [1, 1, 1], "cameraDistance": 10, "cameraHeight": 3,
     "handling": {"moveSpeed": "fast"}}
  ]
})",
                                                            "broken.json");
    ASSERT_FALSE(load.aircraft);
    EXPECT_NE(load.error.find("broken.json:3"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find("controller"), std::string::npos) << load.error;
    // One error text has to carry all three complaints, so the parser may not stop at the first
    // bad field.
    EXPECT_NE(load.error.find("mass"), std::string::npos) << load.error << ": a missing mass is reported";
    EXPECT_NE(load.error.find("moveSpeed"), std::string::npos) << load.error;
}

}  // namespace
}  // namespace sky
