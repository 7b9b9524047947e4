/*
 * Sells in two steps: onModeSelect checks the price and opens the buy panel, then OnBuy charges
 * for the item kept in index_ and stores its flag. Both compare prices with currentCoins, a copy
 * of the stored balance read on enable and again after a purchase.
 */
#include "game/racing/RacingShop.h"

#include <cassert>

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SavedProgress.h"

namespace sky {

void RacingShop::Reflect(ClassBuilder<RacingShop>& c) {
    c.Field("NECPanel", &RacingShop::NECPanel);
    c.Field("buypanel", &RacingShop::buypanel);
    c.Field("modePrices", &RacingShop::modePrices);
    c.Field("buyButtons", &RacingShop::buyButtons);
    c.Field("currentCoins", &RacingShop::currentCoins);
    c.Field("index_", &RacingShop::index_);
    c.Action("onModeSelect", &RacingShop::onModeSelect);
    c.Action("OnBuy", &RacingShop::OnBuy);
}

void RacingShop::OnEnable() {
    assert(buyButtons.size() <= modePrices.size() && "a buy button for an item without a price");
    currentCoins = engine().prefs().GetInt(keys::kPoints);
}

void RacingShop::onModeSelect(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= modePrices.size()) {
        engine().log().Error(std::string(Class().name) + ".onModeSelect: no item " + std::to_string(index) +
                             " (the shop has " + std::to_string(modePrices.size()) + ")");
        return;
    }
    if (currentCoins < modePrices[static_cast<std::size_t>(index)]) {
        SetActive(NECPanel, true);
        return;
    }
    // Set only once the price check has passed, so a refused choice leaves the earlier one in
    // place.
    index_ = index;
    SetActive(buypanel, true);
}

void RacingShop::OnBuy() {
    if (index_ < 0 || static_cast<std::size_t>(index_) >= modePrices.size()) return;
    const auto i = static_cast<std::size_t>(index_);
    PreferencesStore& store = engine().prefs();
    // The price is checked again because index_ starts at 0 without any choice, and a flag already
    // set stops a second payment.
    if (currentCoins < modePrices[i] || store.GetInt(ItemKey(index_)) != 0) return;
    AddCoins(store, -modePrices[i]);
    if (i < buyButtons.size()) SetActive(buyButtons[i], false);
    store.SetInt(ItemKey(index_), 1);
    currentCoins = store.GetInt(keys::kPoints);
}

}  // namespace sky
