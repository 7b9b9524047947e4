/*
 * Keeps the chosen avatar index in the preferences and draws the mark that shows it. Load and Save
 * use the same key, so rows built on them share one stored choice.
 */
#include "game/menus/ProfileChoice.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky::profile {

int Load(Engine& engine) {
    const int index = engine.prefs().GetInt(keys::kSelectedProfile, 0);
    engine.log().Info("Profile loaded: " + std::to_string(index));
    return index;
}

void Save(Engine& engine, int index) {
    engine.prefs().SetInt(keys::kSelectedProfile, index);
    engine.prefs().Flush();
    engine.log().Info("Profile saved: " + std::to_string(index));
}

void ShowMark(const std::vector<Ref<GameObject>>& marks, int index) {
    for (const Ref<GameObject>& mark : marks) {
        if (mark) mark->SetActive(false);
    }
    // Load does not check the stored index, so a value such as 7 with four marks ends here with
    // every mark hidden.
    if (index >= 0 && static_cast<std::size_t>(index) < marks.size() && marks[static_cast<std::size_t>(index)]) {
        marks[static_cast<std::size_t>(index)]->SetActive(true);
    }
}

}  // namespace sky::profile
