/*
 * Reads the selected aircraft's index from the preferences at start and switches on that entry of
 * planes.
 */
#include "game/flight/ActivatePlaneForCutscene.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void ActivatePlaneForCutscene::Reflect(ClassBuilder<ActivatePlaneForCutscene>& c) {
    c.Field("planes", &ActivatePlaneForCutscene::planes);
}

void ActivatePlaneForCutscene::Start() {
    const int plane = engine().prefs().GetInt(keys::kSelectedPlane);
    // With three planes, a stored 3 or -1 shows none.
    if (plane < 0 || plane >= static_cast<int>(planes.size())) return;
    if (planes[static_cast<std::size_t>(plane)]) planes[static_cast<std::size_t>(plane)]->SetActive(true);
}

}  // namespace sky
