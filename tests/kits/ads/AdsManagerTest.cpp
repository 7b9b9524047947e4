/*
 * Drives the ads kit through a simulated world: each test runs frames or seconds, calls the
 * manager or a banner, and checks what follows. Ads load over that simulated time, so the tests
 * step just past `loadSeconds` before they expect one to show. Banner callbacks append short
 * strings to one list in the fixture, so a single comparison checks both the order and the number
 * of events. Full-screen ads are followed through `ads.showing`, which is empty when none is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "kits/ads/AdsManager.h"
#include "kits/ads/BannerView.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// A component the rewarded controller pays through, counting its calls.
class RelayProbe : public Component {
    SKY_COMPONENT(RelayProbe)
public:
    // The rewarded test passes this same name to Bind, so the two strings must stay equal.
    static void Reflect(ClassBuilder<RelayProbe>& c) { c.Action("RewardAfterAd", &RelayProbe::RewardAfterAd); }
    int paid = 0;
    void RewardAfterAd() { ++paid; }
};

class AdsTest : public ::testing::Test {
protected:
    AdsTest() : ads(AdsManager::Install(world.engine)) {
        // Two ads with different names let a test see which one a load picked: the banner test
        // expects the first, house_ad_racing.
        ads.houseAds = {{"house_ad_racing", "https://example.org/racing", "Racing", "Go"},
                        {"house_ad_space", "https://example.org/space", "Space", "Up"}};
    }

    // A banner that writes each event it gets into `events`.
    BannerView RecordedBanner(const std::string& unit) {
        BannerView view = BannerView::Create(ads, unit, AdSize::MediumRectangle, AdPosition::BottomLeft);
        BannerEvents e;
        e.loaded = [this] { events.push_back("loaded"); };
        e.loadFailed = [this](const std::string& error) { events.push_back("failed: " + error); };
        e.paid = [this](long long v, const std::string& c) { events.push_back("paid " + std::to_string(v) + " " + c); };
        e.impressionRecorded = [this] { events.push_back("impression"); };
        e.clicked = [this] { events.push_back("clicked"); };
        e.fullScreenOpened = [this] { events.push_back("opened"); };
        e.fullScreenClosed = [this] { events.push_back("closed"); };
        // Subscribing before the banner is handed back means that even the result of its first
        // LoadAd is recorded.
        view.Subscribe(e);
        return view;
    }
    void Seconds(double s) { world.RunSeconds(s); }
    bool Active(const std::string& path) { return world.engine.Find(path) != nullptr; }

    // Must stay above `ads`: members are initialised in the order of declaration, and the
    // constructor hands world.engine to Install.
    test::TestWorld world;
    AdsManager& ads;
    // Shared by all the banners of one test, and an entry does not say which banner wrote it.
    std::vector<std::string> events;
};

TEST_F(AdsTest, ABannersEventsComeLaterOncePerOccurrenceAndInTheirOrder) {
    world.Frames(1);
    BannerView banner = RecordedBanner(ads.testBannerUnit);
    banner.LoadAd();
    banner.Show();  // before the load completes: shows once it has
    EXPECT_TRUE(events.empty()) << "nothing is delivered inside the call";
    EXPECT_FALSE(banner.visible());
    // The extra tenth of a second carries the clock past the end of the load instead of stopping
    // right on it.
    Seconds(ads.loadSeconds + 0.1);
    EXPECT_TRUE(banner.visible());
    EXPECT_EQ(banner.GetResponseInfo(), "unit " + ads.testBannerUnit + ", house ad house_ad_racing");
    banner.Hide();
    banner.Show();  // the same ad again: no second impression
    world.Frames(2);
    ads.OnBannerPressed(1);
    world.Frames(1);
    EXPECT_EQ(ads.showing, "banner");
    ads.CloseFullScreen();
    world.Frames(2);
    // Showing, hiding and showing again leaves one "impression" and one "paid" entry. The value
    // 1200 and its currency reach the callback separately and are joined there as "paid 1200 USD".
    EXPECT_EQ(events,
              (std::vector<std::string>{"loaded", "impression", "paid 1200 USD", "clicked", "opened", "closed"}));
    EXPECT_EQ(world.engine.device().openedAddresses().size(), 0u) << "the page opens only when pressed";
}

TEST_F(AdsTest, InjectedFailuresFailTheFirstUnitOnlyAndADestroyedBannerHearsNothing) {
    world.Frames(1);
    ads.InjectBannerFailures(true);
    // The action also writes the preference, which is how the choice outlives the call.
    EXPECT_EQ(world.prefs().GetInt(AdsManager::kFailBannersKey), 1);
    BannerView first = RecordedBanner(ads.testBannerUnit);
    first.LoadAd();
    Seconds(ads.loadSeconds + 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: Network error (injected)."}));
    first.Show();
    world.Frames(1);
    EXPECT_FALSE(first.visible());

    // Clearing here leaves only what the next two banners report.
    events.clear();
    BannerView fallback = RecordedBanner(ads.testFallbackBannerUnit);
    fallback.LoadAd();
    BannerView gone = RecordedBanner(ads.testFallbackBannerUnit);
    gone.LoadAd();
    // Destroyed while its load is still pending, so the completion must not reach its callbacks.
    // Both banners use the same unit, and the single "loaded" below belongs to `fallback`.
    gone.Destroy();
    Seconds(ads.loadSeconds + 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
    EXPECT_FALSE(gone.valid());
    gone.Show();  // safe on a destroyed banner
}

TEST_F(AdsTest, TheSavedSwitchInjectsFailuresWithoutTheAction) {
    world.Frames(1);
    world.prefs().SetInt(AdsManager::kNoRewardedKey, 1);
    // The wait rules out a load that is merely unfinished, so the refusal below comes from the
    // saved switch.
    Seconds(ads.loadSeconds + 0.1);
    ads.ShowRewarded({});
    EXPECT_TRUE(ads.showing.empty());
    EXPECT_TRUE(world.Logged("Rewarded ad is not ready yet."));
}

TEST_F(AdsTest, ARewardedVideoPaysOnceAtTheEndOfItsCountdownAndOnlyThenCanBeClosed) {
    auto& relay = world.Create("Relay").AddComponent<RelayProbe>();
    ads.rewardedRelay = Bind(relay, "RewardAfterAd");
    world.Frames(1);
    ads.ShowRewarded({});  // still loading
    EXPECT_TRUE(world.Logged("Rewarded ad is not ready yet."));
    Seconds(ads.loadSeconds + 0.1);
    // The relay is now both the bound relay and the receiver of this call, yet `paid` must still
    // end at 1.
    ads.ShowRewarded(Ref<Component>(&relay));
    EXPECT_EQ(ads.showing, "rewarded");
    EXPECT_EQ(ads.rewardedReceiver.Get(), &relay);
    world.Frames(1);
    EXPECT_FALSE(Active("Ads/AdScreen/CloseAd"));
    EXPECT_EQ(world.engine.Find("Ads/AdScreen/Countdown")->GetComponent<Text>()->text, "Reward in 5 s");
    world.engine.time().SetTimeScale(0.0f);  // a paused game does not hold the video
    ads.CloseFullScreen();
    EXPECT_EQ(ads.showing, "rewarded") << "not skippable before its impression";
    // About half a second of the countdown is left after this, and the next full second crosses
    // its end, so the two checks enclose the moment of payment. Time scale is zero throughout, so
    // the countdown has to run on unscaled time.
    Seconds(ads.rewardedSeconds - 0.5);
    EXPECT_EQ(relay.paid, 0);
    Seconds(1.0);
    EXPECT_EQ(relay.paid, 1);
    EXPECT_TRUE(Active("Ads/AdScreen/CloseAd"));
    EXPECT_EQ(world.engine.Find("Ads/AdScreen/Countdown")->GetComponent<Text>()->text, "Reward earned");
    // Goes through the button instead of CloseFullScreen, which also tests that the button is
    // wired up. The two seconds after it leave room for a second payment, which must not come.
    world.engine.Find("Ads/AdScreen/CloseAd")->GetComponent<Button>()->Click();
    Seconds(2.0);
    EXPECT_TRUE(ads.showing.empty());
    EXPECT_EQ(relay.paid, 1);
    EXPECT_TRUE(ads.rewardedReady) << "the next one loaded while this one played";
}

TEST_F(AdsTest, InterstitialsShowWhenLoadedAndWantedAndCloseAfterAFewSeconds) {
    world.Frames(1);
    ads.ShowInterstitial();  // not loaded yet
    EXPECT_TRUE(ads.showing.empty());
    Seconds(ads.loadSeconds + 0.1);
    ads.autoAds = false;
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.showing.empty());
    ads.autoAds = true;
    ads.ShowInterstitial();
    EXPECT_EQ(ads.showing, "interstitial");
    // Every call counts, shown or not: one before the load, one with `autoAds` off and one that
    // opened the ad.
    EXPECT_EQ(ads.interstitialRequests, 3);
    world.Frames(1);
    world.input().SetControl(ControlKind::Key, "Escape", true);
    world.Frames(1);
    EXPECT_EQ(ads.showing, "interstitial") << "Esc waits for the close button too";
    // Released first, so that the next SetControl is a new press and not the old one still held.
    world.input().SetControl(ControlKind::Key, "Escape", false);
    Seconds(ads.interstitialCloseSeconds);
    world.input().SetControl(ControlKind::Key, "Escape", true);
    world.Frames(1);
    EXPECT_TRUE(ads.showing.empty());
}

}  // namespace
}  // namespace sky
