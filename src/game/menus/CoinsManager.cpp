/*
 * Keeps a text in step with the stored coin balance: the number is read back from the preferences
 * on enable and after each payment, so no copy is cached here.
 */
#include "game/menus/CoinsManager.h"

#include <string>

#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"

namespace sky {

void CoinsManager::Reflect(ClassBuilder<CoinsManager>& c) {
    c.Field("coinsText", &CoinsManager::coinsText);
    c.Action("updateCoins", &CoinsManager::updateCoins);
}

void CoinsManager::OnEnable() { Show(); }

void CoinsManager::updateCoins(int amount) {
    AddCoins(engine().prefs(), amount);
    Show();
}

void CoinsManager::Show() {
    if (coinsText) coinsText->text = std::to_string(engine().prefs().GetInt(keys::kPoints, 0));
}

}  // namespace sky
