#include <gtest/gtest.h>

#include <set>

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
        if (!def.zoneName.empty()) zones.insert(def.zoneName);
        aero += def.aerodynamic ? 1 : 0;
    }
    EXPECT_EQ(titles.size(), fleet.size());
    EXPECT_EQ(zones, (std::set<std::string>{"A380", "Boing", "Lufthunsa"}));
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
        EXPECT_NE(aero, arcade) << plane->name() << " flies on exactly one controller";
        EXPECT_TRUE(plane->CompareTag("Player")) << plane->name();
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
    EXPECT_NE(load.error.find("mass"), std::string::npos) << load.error << ": a missing mass is reported";
    EXPECT_NE(load.error.find("moveSpeed"), std::string::npos) << load.error;
}

}  // namespace
}  // namespace sky
