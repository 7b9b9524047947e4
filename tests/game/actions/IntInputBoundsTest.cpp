// Integers from outside (a button's argument, a script's `press`, a stored key)
// reach indices and sums: every scene must take the worst of them without reading
// out of bounds or overflowing. Run under the sanitizer build to catch either.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/audio/StandardClips.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/core/GameModes.h"
#include "game/core/PrefsKeys.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// clang-format off
const std::vector<int> kOutsideValues = {-1, 0, 1, 3, 6, 9, 10, 11, 29, 30, 31, 100, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
const std::vector<std::string> kScenes = {"MainMenu", "LevelSelection", "GamePlay", "BillinarePlaneSelection", "LevelSelectionBillinare"};
// clang-format on

struct World : test::TestWorld {
    World() {
        clips::RegisterStandardClips(engine.audio());
        RegisterGameScenes(engine);
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(engine.scenes().LoadScene(scene)) << scene;
        RunSeconds(1.0);
    }
    // The first live component of that class in the scene now loaded.
    Component* Find(const std::string& className) {
        Component* found = nullptr;
        engine.VisitComponents([&](Component& c) {
            if (!found && c.IsLive() && c.Class().name == className) found = &c;
        });
        return found;
    }
};

struct IntAction {
    std::string scene;
    std::string className;
    std::string action;
};

std::vector<const ActionInfo*> ActionsOf(const ClassInfo& info, ArgKind kind) {
    std::vector<const ActionInfo*> out;
    for (const ClassInfo* c = &info; c; c = c->base) {
        for (const ActionInfo& a : c->actions)
            if (a.arg == kind) out.push_back(&a);
    }
    return out;
}

// Every registered action with an integer argument of a live component of each
// scene (GamePlay once per mode).
std::vector<IntAction> EveryIntAction(World& world) {
    std::vector<IntAction> out;
    auto collect = [&](const std::string& scene) {
        world.Load(scene);
        world.engine.VisitComponents([&](Component& c) {
            if (!c.IsLive()) return;
            for (const ActionInfo* a : ActionsOf(c.Class(), ArgKind::Int)) {
                const IntAction found{scene, c.Class().name, a->name};
                bool seen = false;
                for (const IntAction& o : out)
                    seen |= o.scene == scene && o.className == found.className && o.action == found.action;
                if (!seen) out.push_back(found);
            }
        });
    };
    for (const std::string& scene : kScenes) {
        if (scene != "GamePlay") collect(scene);
    }
    for (int mode = modes::kFreeFlight; mode <= modes::kPrivateAircraft; ++mode) {
        world.prefs().SetInt(keys::kMode, mode);
        collect("GamePlay");
    }
    return out;
}

// Each integer action is called with every value of the table, and after each one
// every action without an argument of the same component (a swipe, a purchase,
// a select), then frames run so Update reads what was set.
// With a full purse too: a win's reward counts up past the largest balance.
TEST(IntInputBounds, EveryIntActionTakesOutOfRangeValues) {
    World world;
    const std::vector<IntAction> actions = EveryIntAction(world);
    ASSERT_FALSE(actions.empty());
    for (const IntAction& a : actions) {
        for (int points : {500, INT_MAX}) {
            world.prefs().SetInt(keys::kPoints, points);
            SCOPED_TRACE(a.scene + " " + a.className + "." + a.action + " with " + std::to_string(points) + " coins");
            world.Load(a.scene);
            for (int value : kOutsideValues) {
                SCOPED_TRACE(value);
                Component* c = world.Find(a.className);
                if (!c) {
                    world.Load(a.scene);
                    c = world.Find(a.className);
                }
                if (!c) break;
                const ActionInfo* action = c->Class().FindAction(a.action);
                ASSERT_NE(action, nullptr);
                const Ref<Component> ref(*c);
                action->invoke(*c, ActionArg{value});
                for (const ActionInfo* plain : ActionsOf(ref->Class(), ArgKind::None)) {
                    if (!ref || !ref->IsLive()) break;
                    plain->invoke(*ref.Get(), ActionArg{});
                }
                world.Frames(3);
            }
        }
    }
}

// The stored keys the screens read as indices and counts, all set to one
// extreme at once: every scene still builds and runs.
TEST(IntInputBounds, EveryScenePlaysWithExtremeStoredValues) {
    // clang-format off
    const std::vector<std::string> intKeys = {
        std::string(keys::kPoints), std::string(keys::kMode), std::string(keys::kCurrentLevel),
        std::string(keys::kSelectedPlane), std::string(keys::kClickedPlane), std::string(keys::kIfMode),
        std::string(keys::kPlan), std::string(keys::kCombatVal), std::string(keys::kPriceIndex),
        std::string(keys::kTalentUp), std::string(keys::kUpgradeBar), std::string(keys::kCurrentStreak),
        std::string(keys::kSelectedProfile), std::string(keys::kDefaultClaimedDays),
    };
    // clang-format on
    std::vector<std::string> all = intKeys;
    for (int mode = 1; mode <= 6; ++mode) {
        all.push_back(keys::UnLockLevelsKey(mode));
        all.push_back(keys::FillerKey(mode));
    }
    for (int value : {-1, INT_MAX, INT_MIN, 1000}) {
        for (int mode = 0; mode <= modes::kPrivateAircraft + 1; ++mode) {
            SCOPED_TRACE("value " + std::to_string(value) + " mode " + std::to_string(mode));
            World world;
            for (const std::string& key : all) world.prefs().SetInt(key, value);
            if (mode >= 1 && mode <= modes::kPrivateAircraft) world.prefs().SetInt(keys::kMode, mode);
            for (const std::string& scene : kScenes) {
                if (mode != 0 && scene != "GamePlay") continue;
                world.Load(scene);
                world.RunSeconds(2.0);
            }
        }
    }
}

}  // namespace
}  // namespace sky
