/*
 * At start, shuts the parent object's button while the stored unlock flag for prefsnumber is not
 * 1, a missing flag reading as 0; with the flag at 1 it hides its own object and leaves the button
 * alone.
 */
#include "game/progression/HighlighterLockCheck.h"

#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "game/core/PrefsKeys.h"

namespace sky {

void HighlighterLockCheck::Reflect(ClassBuilder<HighlighterLockCheck>& c) {
    c.Field("prefsnumber", &HighlighterLockCheck::prefsnumber);
}

void HighlighterLockCheck::Start() {
    if (engine().prefs().GetInt(keys::HighlighterUnlocked(prefsnumber), 0) != 1) {
        Transform* parent = transform().parent();
        if (auto* button = parent ? parent->gameObject().GetComponent<Button>() : nullptr) button->interactable = false;
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace sky
