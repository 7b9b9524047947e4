/*
 * Adds a gift to the stored balance, then reports it in a label and the log.
 */
#include "game/rewards/CoinGift.h"

#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/SavedProgress.h"

namespace sky {

void CoinGift::Reflect(ClassBuilder<CoinGift>& c) {
    c.Action("Give", &CoinGift::Give);
    c.Field("messageText", &CoinGift::messageText);
}

void CoinGift::OnEnable() {
    if (messageText) messageText->text.clear();
}

void CoinGift::Give(int coins) {
    PreferencesStore& prefs = engine().prefs();
    const int total = AddCoins(prefs, coins);
    // Flushed before the label changes, so the gift is handed to storage by the time the player
    // reads of it.
    prefs.Flush();
    if (messageText) messageText->text = "+" + std::to_string(coins) + " hours added!";
    engine().log().Info("Gift: +" + std::to_string(coins) + " coins, Total now: " + std::to_string(total));
}

}  // namespace sky
