/*
 * Starts a race from the mode and environment saved in the preferences, building the world first
 * because the overlay binds to its car and controller.
 */
#include <algorithm>

#include "engine/prefs/PreferencesStore.h"
#include "kits/racing/RaceHooks.h"
#include "scenes/SceneBuilders.h"
#include "scenes/menus/MenuUi.h"
#include "scenes/racing/RaceSceneParts.h"

namespace sky {

void BuildRaceScene(Engine& engine) {
    menus_ui::BuildInternetCheck(engine);
    PreferencesStore& store = engine.prefs();
    // Both saved numbers later index tables unchecked, so they are clamped here: -1 becomes 0.
    const int mode = std::clamp(store.GetInt(racing::kSelectedModeKey), 0, racing::kModeCount - 1);
    const int environment = std::clamp(store.GetInt(racing::kSelectedEnvironmentKey), 0, racing::kEnvironmentCount - 1);
    const race_scene::RaceWorld world =
        race_scene::BuildWorld(engine, static_cast<racing::RaceMode>(mode), environment, kRaceTrafficPool);
    race_scene::BuildOverlay(engine, world);
}

}  // namespace sky
