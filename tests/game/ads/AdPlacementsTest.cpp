/*
 * Drives the ad placements against a real AdsManager in a bare test world. The fixture installs
 * the manager, gives it one house ad and fixes the clock; the tests then add placements, let
 * simulated time pass where a load or an ad has to finish, and check the manager's flags, the
 * placement's own state and the log. Manager and placements live in one engine, so a load or a
 * close on one side shows on the other. Going to the background and back on the device is what
 * offers the app-open ad its chance.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AppOpenAd1.h"
#include "game/ads/BigBanner1.h"
#include "game/ads/BigBanner2.h"
#include "game/ads/RewardedManager.h"
#include "game/ads/customads.h"
#include "kits/ads/AdsManager.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A reward giver that counts what it is paid.
class GiverProbe : public Component {
    SKY_COMPONENT(GiverProbe)
public:
    // Registered under its name so it can be invoked as an action without the caller knowing this
    // type.
    static void Reflect(ClassBuilder<GiverProbe>& c) { c.Action("RewardAfterAd", &GiverProbe::RewardAfterAd); }
    int paid = 0;
    void RewardAfterAd() { ++paid; }
};

class PlacementsTest : public ::testing::Test {
protected:
    PlacementsTest() : ads(AdsManager::Install(world.engine)) {
        ads.houseAds = {{"house_ad_racing", "https://example.org/racing", "Racing", "Go"}};
        // 10:00 is the starting point from which the four-hour test counts its later clock times.
        world.SetClock(2026, 12, 24, 10);
    }
    // Waits 0.2 s beyond the manager's load time, so the check does not sit on the exact moment a
    // load ends.
    void AfterLoad() { world.RunSeconds(ads.loadSeconds + 0.2); }

    // Must stay declared before ads: members are initialised in declaration order, and ads refers
    // to a manager installed in this world's engine.
    test::TestWorld world;
    AdsManager& ads;
};

TEST_F(PlacementsTest, ABannerShownBeforeAnyLoadLoadsAndShowsNothingThenTheNextShowDisplaysIt) {
    auto& banner = world.Create("BigBanner1").AddComponent<BigBanner1>();
    // No frame has run since the component was added, so nothing can be loaded yet. This call
    // starts the load, and the finished load only sets the flag; it takes the second ShowAd to
    // display the banner.
    banner.ShowAd();
    EXPECT_TRUE(world.Logged("Loading banner ad."));
    AfterLoad();
    EXPECT_FALSE(banner.shown());
    EXPECT_TRUE(ads.bigBanner1Loaded);
    EXPECT_EQ(banner.adUnitId, ads.testBannerUnit) << "test mode takes the test unit";
    EXPECT_TRUE(world.Logged("Banner view loaded an ad with response : unit " + ads.testBannerUnit +
                             ", house ad house_ad_racing"));
    banner.ShowAd();
    world.Frames(1);
    EXPECT_TRUE(banner.shown());
    EXPECT_TRUE(world.Logged("Showing banner view."));
    EXPECT_TRUE(world.Logged("Banner view recorded an impression."));
    EXPECT_TRUE(world.Logged("Banner view paid 1200 USD."));
    banner.HideAd();
    EXPECT_FALSE(banner.shown());
}

TEST_F(PlacementsTest, AFailedLoadOfTheFirstBannerShowsTheFallbackAndAGonePlacementTakesItsBanner) {
    // Set before either banner exists, so that the first banner's own load meets the failure. The
    // second banner still loads and takes its place.
    ads.InjectBannerFailures(true);
    GameObject& firstObject = world.Create("BigBanner1");
    auto& first = firstObject.AddComponent<BigBanner1>();
    auto& fallback = world.Create("BigBanner2").AddComponent<BigBanner2>();
    // Adding the component is enough to enter its object in the manager; no frame has run yet.
    EXPECT_EQ(ads.thirdBigBanner.Get(), &fallback.gameObject());
    AfterLoad();
    world.Frames(1);
    EXPECT_TRUE(world.Logged("Banner view failed to load an ad with error : Network error (injected)."));
    EXPECT_FALSE(first.shown());
    EXPECT_TRUE(fallback.shown());
    EXPECT_TRUE(ads.bigBanner2Loaded);
    EXPECT_FALSE(ads.bigBanner1Loaded);
    // Only the destroyed placement's banner object may go; the fallback's has to survive.
    world.engine.Destroy(firstObject);
    world.Frames(1);
    EXPECT_EQ(world.engine.Find("Ads/Banner1"), nullptr);
    EXPECT_NE(world.engine.Find("Ads/Banner2"), nullptr);
}

TEST_F(PlacementsTest, TheAppOpenAdShowsOnReturnAtMostOnceInFourHoursAndNeverInALevel) {
    AppOpenAd1& placement = AppOpenAd1::Get(world.engine);
    world.Frames(1);
    ASSERT_TRUE(placement.IsAdAvailable());
    EXPECT_EQ(placement.AD_UNIT_ID, ads.testAppOpenUnit);
    Device& device = world.engine.device();
    // The ad belongs to a return, so the device has to leave the foreground before coming back to
    // it.
    device.SetAppState(AppState::Background);
    device.SetAppState(AppState::Foreground);
    EXPECT_EQ(ads.showing, "appopen");
    EXPECT_TRUE(placement.isShowingAd);
    EXPECT_TRUE(world.Logged("Displayed app open ad"));
    EXPECT_TRUE(world.Logged("Recorded ad impression"));
    ads.CloseFullScreen();
    EXPECT_TRUE(world.Logged("Closed app open ad"));
    EXPECT_FALSE(placement.isShowingAd);
    // A shown ad is used up: closing it empties the placement, and a later showing needs a fresh
    // one.
    EXPECT_FALSE(placement.ad.has_value());

    world.SetClock(2026, 12, 24, 13, 59);  // under four hours later
    device.SetAppState(AppState::Background);
    device.SetAppState(AppState::Foreground);
    EXPECT_TRUE(ads.showing.empty());
    // The first showing was at about 10:00, so 13:59 is 3 h 59 min later and too early, while
    // 14:01 is 4 h 1 min later and allowed.
    world.SetClock(2026, 12, 24, 14, 1);
    device.SetAppState(AppState::Background);
    device.SetAppState(AppState::Foreground);
    EXPECT_EQ(ads.showing, "appopen");
}

TEST_F(PlacementsTest, TheAppOpenAdStaysAwayInALevelAndWhenUnaskedAdsAreHeldBack) {
    world.engine.scenes().Register("GamePlay", 3, [](Engine& e) { e.CreateObject("Level"); });
    AppOpenAd1::Get(world.engine);
    ASSERT_TRUE(world.engine.scenes().LoadScene("GamePlay"));
    world.Frames(2);
    world.engine.device().SetAppState(AppState::Background);
    world.engine.device().SetAppState(AppState::Foreground);
    EXPECT_TRUE(ads.showing.empty());
    // The next scene is a menu, where being in a level no longer holds the ad back, so this flag
    // has to do it.
    ads.autoAds = false;
    world.engine.scenes().Register("MainMenu", 1, [](Engine& e) { e.CreateObject("Menu"); });
    ASSERT_TRUE(world.engine.scenes().LoadScene("MainMenu"));
    world.Frames(2);
    world.engine.device().SetAppState(AppState::Background);
    world.engine.device().SetAppState(AppState::Foreground);
    EXPECT_TRUE(ads.showing.empty());
}

TEST_F(PlacementsTest, TheRelayPaysTheLastGiverOnceAndNothingWithoutOne) {
    RewardedManager& relay = RewardedManager::Get(world.engine);
    EXPECT_EQ(&RewardedManager::Get(world.engine), &relay);
    relay.RewardAfterAd();  // no giver: nothing happens
    auto& earlier = world.Create("Earlier").AddComponent<GiverProbe>();
    auto& later = world.Create("Later").AddComponent<GiverProbe>();
    relay.Register(earlier, 1);
    // The later registration replaces the earlier one, and Index follows it to 2.
    relay.Register(later, 2);
    AfterLoad();
    ads.ShowRewarded(Ref<Component>(&later));
    world.RunSeconds(ads.rewardedSeconds + 0.5);
    EXPECT_EQ(earlier.paid, 0);
    EXPECT_EQ(later.paid, 1);
    EXPECT_EQ(relay.Index, 2);
    world.engine.Destroy(later.gameObject());
    // After this frame the giver is gone, so later must not be read again. The relay must neither
    // call it nor fall back to the earlier giver.
    world.Frames(1);
    relay.RewardAfterAd();  // its giver went with its scene
    EXPECT_EQ(earlier.paid, 0);
}

TEST_F(PlacementsTest, CrossPromotionOpensItsTwoAddressesAndLogsAWrongNumber) {
    auto& promo = world.Create("customads").AddComponent<customads>();
    promo.links = {"https://example.org/a", "market://details?id=b"};
    promo.OpenAd(0);
    promo.OpenAd(1);
    // Index 2 is one past the end of two links: it is logged, and the list of opened addresses
    // stays at two.
    promo.OpenAd(2);
    EXPECT_EQ(world.engine.device().openedAddresses(),
              (std::vector<std::string>{"https://example.org/a", "market://details?id=b"}));
    EXPECT_TRUE(world.Logged("customads: no address 2 among 2"));
}

}  // namespace
}  // namespace sky
