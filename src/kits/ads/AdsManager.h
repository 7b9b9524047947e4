#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/ads/AdCreative.h"
#include "kits/ads/BannerView.h"

namespace sky {

// The ads service's manager: a local ad service with no network that fills every
// slot with the game's own house advertisements. It behaves for the game as an ad
// network does: requests return at once, loads complete later (after `loadSeconds`
// of real time), events arrive once per occurrence on the main thread during this
// component's Update, and an ad that is not ready is simply not shown.
//
// Full-screen ads (interstitials, rewarded videos, app-open ads and a banner's
// opened page) appear on the "Ads" canvas above the game and every one of them can
// be closed: interstitials after `interstitialCloseSeconds`, rewarded videos once
// their countdown has recorded the impression (which pays the reward), app-open
// ads at once. Esc, Enter and the gamepad's A and Start close a closable one too.
// Times are real time, so ads run on while the game is paused.
//
// The game asks for ads only while this object exists (Of returns null otherwise).
class AdsManager : public Component {
    SKY_COMPONENT(AdsManager)
public:
    static void Reflect(ClassBuilder<AdsManager>& c);

    static inline Ref<AdsManager> instance;

    // Saved switches that inject failures (1 on), read at each request, so a player's
    // setting, a script's `set pref` and the actions below all reach the same paths.
    static constexpr const char* kFailBannersKey = "AdsFailBannerLoads";
    static constexpr const char* kNoRewardedKey = "AdsNoRewardedFill";

    // Creates the persistent manager object.
    static AdsManager& Install(Engine& engine);
    // The manager of this engine, or null when it does not exist.
    static AdsManager* Of(const Engine& engine);

    // Settings. In test mode the placements use the public test units.
    bool testMode = true;
    std::string testBannerUnit = "test/banner-medium-rectangle";
    // A second test unit for fallback placements. Injected banner failures spare it,
    // as a real network may have no fill for one unit and fill another.
    std::string testFallbackBannerUnit = "test/banner-medium-rectangle-fallback";
    std::string testAppOpenUnit = "test/app-open";
    float loadSeconds = 1.0f;
    float interstitialCloseSeconds = 2.0f;
    float rewardedSeconds = 5.0f;
    // Ads the player did not ask for (interstitials, app-open ads, ad breaks) are
    // filled only while this is set; scripts start with it clear so a flow meets the
    // screens it drives, and turn it on where they test those ads.
    bool autoAds = true;
    // Failure injection by hand (or by the saved switches above).
    bool failBannerLoads = false;
    bool noRewardedFill = false;

    std::vector<AdCreative> houseAds;
    // The placements' loaded flags and the third large banner the first one falls back on.
    bool bigBanner1Loaded = false;
    bool bigBanner2Loaded = false;
    Ref<GameObject> thirdBigBanner;

    // The rewarded-ad controller: the receiver of the video being shown, and the
    // relay it pays through (its RewardAfterAd), set by the game's relay.
    Ref<Component> rewardedReceiver;
    ActionBinding rewardedRelay;

    int interstitialRequests = 0;
    int bannerHideRequests = 0;
    bool bannerVisible = true;
    bool interstitialReady = false;
    bool rewardedReady = false;
    // "" or what covers the screen: "interstitial", "rewarded", "appopen", "banner".
    std::string showing;
    int rewardsPaid = 0;

    // True while a full-screen ad is up and in the frame one closed: the game's own
    // key shortcuts leave the keys to it.
    bool CoversScreen() const;

    struct FullScreenEvents {
        std::function<void()> presented;
        std::function<void()> impression;
        std::function<void()> dismissed;
    };
    // Shows a loaded interstitial, otherwise nothing; returns at once.
    void ShowInterstitial();
    // The same, telling the caller when the ad goes; false (and no events) when none showed.
    bool ShowInterstitial(FullScreenEvents events);
    void HideBanner();
    // Shows a ready rewarded video for `receiver` and starts loading the next one; when
    // none is ready logs "Rewarded ad is not ready yet." and pays nothing.
    void ShowRewarded(Ref<Component> receiver);
    // Shows `creative` as an app-open ad over the game; false when something else covers the screen.
    bool ShowAppOpen(const AdCreative& creative, FullScreenEvents events);
    // The next house ad, each in turn; empty without any.
    AdCreative NextCreative();

    // Actions: failure injection and the switch of unasked-for ads (scripts and the developer tools).
    void InjectBannerFailures(bool on);
    void InjectNoRewarded(bool on);
    void SetAutoAds(bool on);
    // The ad screen's buttons.
    void CloseFullScreen();
    void OnAdPressed();
    void CloseBanner(int id);
    void OnBannerPressed(int id);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The banner side of BannerView (same semantics).
    int CreateBanner(const std::string& unit, AdSize size, AdPosition position);
    void SubscribeBanner(int id, BannerEvents events);
    void LoadBanner(int id);
    void ShowBanner(int id, bool show);
    void DestroyBanner(int id);
    std::string BannerResponse(int id) const;
    bool BannerVisible(int id) const;
    bool HasBanner(int id) const { return banners_.count(id) != 0; }

private:
    enum class Event { Loaded, LoadFailed, Paid, Impression, Clicked, Opened, Closed };
    struct Banner {
        std::string unit;
        BannerEvents events;
        Ref<GameObject> view;
        AdCreative creative;
        bool loaded = false;
        bool shown = false;
        bool impressed = false;
        int loads = 0;
    };
    struct Pending {
        double at = 0.0;
        int banner = 0;
        Event event = Event::Loaded;
        std::string text;
    };

    bool FailingBanners() const;
    bool NoRewarded() const;
    void Queue(int banner, Event event, double delay = 0.0, std::string text = {});
    void Deliver(const Pending& pending);
    void ShowFullScreen(const std::string& kind, const AdCreative& creative, float closeAfter, float countdown);
    void TickFullScreen(float dt);
    void RecordRewardedImpression();
    void BuildCanvas();
    void PlaceBanner(int id, Banner& banner);

    std::map<int, Banner> banners_;
    std::vector<Pending> pending_;
    int nextBanner_ = 1;
    std::size_t nextCreative_ = 0;
    double interstitialAt_ = -1.0;  // when the loading interstitial is ready, or -1
    double rewardedAt_ = -1.0;
    Ref<GameObject> canvas_;
    Ref<GameObject> screen_;
    Ref<GameObject> close_;
    Ref<Text> title_;
    Ref<Text> tagline_;
    Ref<Text> countdownText_;
    Ref<Image> picture_;
    Ref<GameObject> progress_;
    Ref<Image> progressFill_;
    float duration_ = 0.0f;
    AdCreative shown_;
    int openedFrom_ = 0;  // the banner whose page is open
    float closeIn_ = 0.0f;
    std::int64_t closedFrame_ = -1;
    float countdown_ = 0.0f;
    bool impressionDue_ = false;
    FullScreenEvents fullScreenEvents_;  // of the app-open ad or interstitial shown
};

}  // namespace sky
