/*
 * Takes the stored level number as a child index of this object, records that child in activeLevel
 * and switches it on; a number without a child is only logged.
 */
#include "game/level/LevelsManager.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void LevelsManager::Reflect(ClassBuilder<LevelsManager>& c) { c.Field("activeLevel", &LevelsManager::activeLevel); }

void LevelsManager::Awake() {
    const int level = engine().prefs().GetInt(keys::kCurrentLevel);
    Transform* child = level >= 0 ? transform().GetChild(level) : nullptr;
    if (!child) {
        engine().log().Error("LevelsManager: no career level " + std::to_string(level));
        return;
    }
    activeLevel = child->gameObject();
    activeLevel->SetActive(true);
}

}  // namespace sky
