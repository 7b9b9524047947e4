/*
 * Writes one talent's stored level into a label at Start; later changes to the stored value do not
 * reach the text.
 */
#include "game/progression/CheckLevelNo.h"

#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void CheckLevelNo::Reflect(ClassBuilder<CheckLevelNo>& c) {
    c.Field("levelNo", &CheckLevelNo::levelNo);
    c.Field("levelText", &CheckLevelNo::levelText);
}

void CheckLevelNo::Start() {
    // A label that is already set wins over the Text on this object.
    if (!levelText) levelText = gameObject().GetComponent<Text>();
    if (Text* t = levelText.Get())
        t->text = "Level: " + std::to_string(engine().prefs().GetInt(keys::TalentLevelNumber(levelNo), 0));
}

}  // namespace sky
