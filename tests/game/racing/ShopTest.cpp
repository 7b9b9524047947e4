/*
 * Checks buying in the racing shops, the price file behind them and the menu scene that shows
 * them. Choosing an item opens either the confirmation or the notice of too few coins, and OnBuy
 * then takes the price from the stored Points and records the purchase under a key for that item.
 * The mode and environment shops share the same template tests, which differ only in shop type and
 * key prefix. The last test goes through the real scenes to show that a purchase outlasts a change
 * of scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/racing/EnvSelectionHR.h"
#include "game/racing/ModeSelectionHR.h"
#include "scenes/GameScenes.h"
#include "scenes/racing/RacingContent.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// A shop with one item priced 500 at index 1, its panels and buy button.
template <class Shop>
struct ShopWorld : TestWorld {
    explicit ShopWorld(int coins) {
        // The coins are stored before the shop is built, so the shop finds its balance when it
        // starts.
        prefs().SetInt("Points", coins);
        engine.Construct([&] {
            GameObject& menu = Create("Menu");
            nec = &Create("NECPanel");
            buy = &Create("buypanel");
            button = &Create("buyButton1");
            nec->SetActive(false);
            buy->SetActive(false);
            shop = &menu.AddComponent<Shop>();
            shop->NECPanel = *nec;
            shop->buypanel = *buy;
            shop->modePrices = {0, 500};
            // Item 0 costs nothing and has no buy button, so the null entry keeps the buttons in
            // step with the prices.
            shop->buyButtons = {nullptr, *button};
        });
    }
    Shop* shop = nullptr;
    GameObject* nec = nullptr;
    GameObject* buy = nullptr;
    GameObject* button = nullptr;
};

template <class Shop>
void BuysAtExactPriceOnce(const char* key) {
    // Exactly the price: a comparison that demanded more than the price would fail here.
    ShopWorld<Shop> w(500);
    w.shop->onModeSelect(1);
    EXPECT_TRUE(w.buy->activeSelf());
    EXPECT_FALSE(w.nec->activeSelf());
    w.shop->OnBuy();
    EXPECT_EQ(w.prefs().GetInt("Points"), 0);
    EXPECT_EQ(w.prefs().GetInt(key), 1);
    EXPECT_FALSE(w.button->activeSelf());
    EXPECT_EQ(w.shop->currentCoins, 0);
    w.prefs().SetInt("Points", 700);
    // The shop keeps its own copy of the balance, so both are raised. With 700 a second purchase
    // would be affordable and would leave 200, so an unchanged 700 proves the refusal.
    w.shop->currentCoins = 700;
    w.shop->OnBuy();  // already bought: nothing changes
    EXPECT_EQ(w.prefs().GetInt("Points"), 700);
}

template <class Shop>
void ShortOfCoinsShowsNotice() {
    ShopWorld<Shop> w(499);
    w.shop->onModeSelect(1);
    EXPECT_TRUE(w.nec->activeSelf());
    EXPECT_FALSE(w.buy->activeSelf());
    // The index is set by hand so that the purchase is refused for want of coins and not for want
    // of a selection.
    w.shop->index_ = 1;
    w.shop->OnBuy();  // a confirmation without the coins does nothing
    EXPECT_EQ(w.prefs().GetInt("Points"), 499);
    EXPECT_TRUE(w.button->activeSelf());
}

TEST(RacingShop, ModeAtExactPriceIsBoughtOnce) { BuysAtExactPriceOnce<ModeSelectionHR>("ModeHR1"); }
TEST(RacingShop, EnvironmentAtExactPriceIsBoughtOnce) { BuysAtExactPriceOnce<EnvSelectionHR>("EnvHR1"); }
TEST(RacingShop, OneCoinShortShowsNoticeNotConfirmation) {
    ShortOfCoinsShowsNotice<ModeSelectionHR>();
    ShortOfCoinsShowsNotice<EnvSelectionHR>();
}

TEST(RacingShop, ItemOutsideTheListIsLoggedAndIgnored) {
    // 5000 covers the price of 500 many times over, so the missing item is the sole reason for
    // nothing to open.
    ShopWorld<ModeSelectionHR> w(5000);
    w.shop->onModeSelect(7);
    EXPECT_FALSE(w.buy->activeSelf());
    EXPECT_FALSE(w.nec->activeSelf());
    EXPECT_TRUE(w.Logged("ModeSelectionHR.onModeSelect: no item 7 (the shop has 2)"));
}

TEST(RacingShopContent, ShippedPricesLoadAndMistakesNameTheField) {
    const content::RacingShopLoad shipped = content::LoadRacingShop(content::RacingShopFile());
    EXPECT_TRUE(shipped.ok()) << shipped.error;
    EXPECT_EQ(shipped.value.modePrices.size(), 4u);
    EXPECT_EQ(shipped.value.modePrices[0], 0) << "the first mode is owned from the start";
    EXPECT_EQ(shipped.value.environmentPrices[0], 0);

    const auto file = std::filesystem::temp_directory_path() / "racing_shop_test.json";
    // Two mistakes in one file: a negative price on its second line and one environment where
    // three are expected. Both must be reported together, so loading carries on after the first.
    std::ofstream(file) << "{\n  \"modes\": [{\"price\": 0}, {\"price\": -5}, {\"price\": 1}, {\"price\": 2}],\n"
                           "  \"environments\": [{\"price\": 0}]\n}\n";
    const content::RacingShopLoad broken = content::LoadRacingShop(file);
    // The result is already in memory, so the file can go before the checks.
    std::filesystem::remove(file);
    EXPECT_NE(broken.error.find(":2: modes[1].price: must not be negative"), std::string::npos) << broken.error;
    EXPECT_NE(broken.error.find("environments: expected a list of 3 prices"), std::string::npos) << broken.error;
    EXPECT_EQ(broken.value.modePrices[1], 0) << "an unreadable price reads as 0";
    EXPECT_EQ(broken.value.environmentPrices.size(), 3u) << "the menu keeps a card per place";
}

TEST(RacingMenuScene, BoughtEnvironmentStaysHiddenOnReturn) {
    TestWorld w;
    RegisterGameScenes(w.engine);
    w.prefs().SetInt("Points", 2000);
    ASSERT_TRUE(w.engine.scenes().LoadScene("MainMenuHR"));
    w.Frames(2);
    auto* shop = w.engine.FindObjectOfType<EnvSelectionHR>();
    ASSERT_NE(shop, nullptr);
    shop->onModeSelect(2);
    shop->OnBuy();
    const int left = w.prefs().GetInt("Points");
    // The expected balance uses the loaded price, so the test holds for any shipped price up to
    // 2000.
    EXPECT_EQ(left, 2000 - shop->modePrices[2]);
    // Leaving for another scene and coming back builds the menu again, so the hidden button has to
    // come from the stored purchase.
    ASSERT_TRUE(w.engine.scenes().LoadScene("MainMenu"));
    w.Frames(2);
    ASSERT_TRUE(w.engine.scenes().LoadScene("MainMenuHR"));
    w.Frames(2);
    EXPECT_EQ(w.engine.Find("RacingMenu/Environment2/Buy"), nullptr) << "hidden";
    EXPECT_NE(w.engine.Find("RacingMenu/Environment1/Buy"), nullptr) << "not bought";
    EXPECT_EQ(w.prefs().GetInt("Points"), left);
}

}  // namespace
}  // namespace sky::test
