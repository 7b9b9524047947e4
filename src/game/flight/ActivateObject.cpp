/*
 * In career mode only, reads the current level from the preferences as the object awakes and
 * switches on the objects of each group that lists it.
 */
#include "game/flight/ActivateObject.h"

#include <algorithm>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/GameModes.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void ActivateObject::Reflect(ClassBuilder<ActivateObject>& c) { c.Field("levelNumber", &ActivateObject::levelNumber); }

void ActivateObject::Awake() {
    PreferencesStore& prefs = engine().prefs();
    // A missing mode counts as 0; outside career mode levelNumber is left as it was.
    if (prefs.GetInt(keys::kMode, 0) != modes::kCareer) return;
    levelNumber = prefs.GetInt(keys::kCurrentLevel, 0);
    for (const ObjectsToActivate& group : objectsToActivate) {
        const auto& levels = group.activateInLevels;
        if (std::find(levels.begin(), levels.end(), levelNumber) == levels.end()) continue;
        for (const Ref<GameObject>& object : group.gameObjects) SetActive(object, true);
    }
}

}  // namespace sky
