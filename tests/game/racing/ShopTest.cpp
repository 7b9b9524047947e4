#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/racing/EnvSelectionHR.h"
#include "game/racing/ModeSelectionHR.h"
#include "scenes/GameScenes.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// A shop with one item priced 500 at index 1, its panels and buy button.
template <class Shop>
struct ShopWorld : TestWorld {
    explicit ShopWorld(int coins) {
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
    ShopWorld<ModeSelectionHR> w(5000);
    w.shop->onModeSelect(7);
    EXPECT_FALSE(w.buy->activeSelf());
    EXPECT_FALSE(w.nec->activeSelf());
    EXPECT_TRUE(w.Logged("ModeSelectionHR.onModeSelect: no item 7 (the shop has 2)"));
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
    EXPECT_EQ(left, 2000 - shop->modePrices[2]);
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
