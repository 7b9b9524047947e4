/*
 * Gives the scenes one way to set up ads: the service is filled from content at install time, and
 * screens reach the banners through AddBannerSlot, which has BannerPlacements find or create the
 * shared pair.
 */
#include "scenes/ads/AdPlacements.h"

#include "game/ads/AppOpenAd1.h"
#include "game/ads/BannerSlot.h"
#include "game/ads/BigBanner1.h"
#include "game/ads/BigBanner2.h"
#include "game/ads/RewardedManager.h"
#include "kits/ads/AdsManager.h"
#include "scenes/menus/MenuContent.h"

namespace sky::ads_ui {

AdsManager& InstallAdsService(Engine& engine) {
    AdsManager& ads = AdsManager::Install(engine);
    auto loaded = content::LoadHouseAds(content::MenusDir() / "house_ads.json");
    if (!loaded.ok()) engine.log().Error("Ads: " + loaded.error);
    for (const Ad& ad : loaded.value) ads.houseAds.push_back(AdCreative{ad.adSprite, ad.adLink, ad.title, ad.tagline});
    // Both are called for their effect of bringing the object into being; the returned references
    // are not needed.
    RewardedManager::Get(engine);
    AppOpenAd1::Get(engine);
    return ads;
}

BigBanner1& BannerPlacements(Engine& engine) {
    // Lets several screens ask in turn without a second pair being made.
    if (auto* existing = engine.FindObjectOfType<BigBanner1>(true)) return *existing;
    GameObject& fallback = engine.CreateObject("BigBanner2");
    fallback.AddComponent<BigBanner2>();
    GameObject& first = engine.CreateObject("BigBanner1");
    return first.AddComponent<BigBanner1>();
}

void AddBannerSlot(Engine& engine, GameObject& screen) {
    screen.AddComponent<BannerSlot>().banner = &BannerPlacements(engine);
}

}  // namespace sky::ads_ui
