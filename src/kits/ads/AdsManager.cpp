/*
 * Runs interstitial, rewarded, app-open and banner ads from a local list of creatives, on one
 * canvas that outlives scene changes. Requests change state at once, while load results and banner
 * events wait in a queue that Update drains against real time. Full-screen ads share a single
 * screen and a single `showing` string, so each path that opens one first checks that it is empty.
 * Banners live in a map by id, and handlers, buttons and queued events look the id up again, since
 * a banner may be gone by then.
 */
#include "kits/ads/AdsManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"

namespace sky {
namespace {

constexpr Color kBackdrop = Color::Hex(0x0A1220FA);
constexpr Color kTrack = Color::Hex(0x2B3445FF);
constexpr Color kBadge = Color::Hex(0xF2C744FF);
constexpr Color kMutedText = Color::Hex(0xC8D2E6FF);
constexpr Color kCloseColor = Color::Hex(0x2B3445FF);
// A medium rectangle (300 x 250) in the canvas's 1920 x 1080 units, kept off the edge.
constexpr Vec2 kBannerSize{300.0f, 250.0f};
constexpr Vec2 kBannerMargin{8.0f, 8.0f};
// What the service reports a banner impression as earning.
constexpr long long kBannerValueMicros = 1200;

}  // namespace

// The canvas buttons bind to these actions by string, so renaming one here also means changing the
// matching Bind call in BuildCanvas or CreateBanner.
void AdsManager::Reflect(ClassBuilder<AdsManager>& c) {
    c.Action("ShowInterstitial", &AdsManager::ShowInterstitial);
    c.Action("HideBanner", &AdsManager::HideBanner);
    c.Action("InjectBannerFailures", &AdsManager::InjectBannerFailures);
    c.Action("InjectNoRewarded", &AdsManager::InjectNoRewarded);
    c.Action("SetAutoAds", &AdsManager::SetAutoAds);
    c.Action("CloseFullScreen", &AdsManager::CloseFullScreen);
    c.Action("OnAdPressed", &AdsManager::OnAdPressed);
    c.Action("CloseBanner", &AdsManager::CloseBanner);
    c.Action("OnBannerPressed", &AdsManager::OnBannerPressed);
    c.Field("testMode", &AdsManager::testMode);
    c.Field("autoAds", &AdsManager::autoAds);
    c.Field("failBannerLoads", &AdsManager::failBannerLoads);
    c.Field("noRewardedFill", &AdsManager::noRewardedFill);
    c.Field("bigBanner1Loaded", &AdsManager::bigBanner1Loaded);
    c.Field("bigBanner2Loaded", &AdsManager::bigBanner2Loaded);
    c.Field("interstitialRequests", &AdsManager::interstitialRequests);
    c.Field("bannerHideRequests", &AdsManager::bannerHideRequests);
    c.Field("bannerVisible", &AdsManager::bannerVisible);
    c.Field("interstitialReady", &AdsManager::interstitialReady);
    c.Field("rewardedReady", &AdsManager::rewardedReady);
    c.Field("showing", &AdsManager::showing);
    c.Field("rewardsPaid", &AdsManager::rewardsPaid);
}

AdsManager& AdsManager::Install(Engine& engine) {
    GameObject& object = engine.CreateObject("AdsManager");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<AdsManager>();
}

// `instance` is static and thus shared by all engines in the process, hence the engine comparison.
// A manager already being destroyed counts as absent, so callers don't start ads during teardown.
AdsManager* AdsManager::Of(const Engine& engine) {
    AdsManager* manager = instance.Get();
    if (!manager || &manager->engine() != &engine || manager->gameObject().IsDestroying()) return nullptr;
    return manager;
}

// The first manager wins: a second one destroys its own object and returns before BuildCanvas, so
// no second ads canvas appears.
void AdsManager::Awake() {
    if (instance && instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    BuildCanvas();
    // The first interstitial and rewarded video load as the game starts.
    interstitialAt_ = engine().time().unscaledTime() + loadSeconds;
    rewardedAt_ = interstitialAt_;
}

// A rejected duplicate also ends here; the early return keeps it from clearing the first manager's
// `instance`. The canvas is a separate object that survives scene changes, so it has to be
// destroyed explicitly.
void AdsManager::OnDestroy() {
    if (instance.Get() != this) return;
    instance = nullptr;
    if (canvas_) engine().Destroy(*canvas_);
}

// Either switch is enough to fail loads, so turning failures off needs both cleared;
// InjectBannerFailures writes the two together.
bool AdsManager::FailingBanners() const { return failBannerLoads || engine().prefs().GetInt(kFailBannersKey) == 1; }

bool AdsManager::NoRewarded() const { return noRewardedFill || engine().prefs().GetInt(kNoRewardedKey) == 1; }

void AdsManager::InjectBannerFailures(bool on) {
    failBannerLoads = on;
    engine().prefs().SetInt(kFailBannersKey, on ? 1 : 0);
    engine().log().Info(std::string("Ads: banner loads ") + (on ? "fail" : "succeed"));
}

void AdsManager::InjectNoRewarded(bool on) {
    noRewardedFill = on;
    engine().prefs().SetInt(kNoRewardedKey, on ? 1 : 0);
    engine().log().Info(std::string("Ads: rewarded videos ") + (on ? "never ready" : "load again"));
}

void AdsManager::SetAutoAds(bool on) { autoAds = on; }

// One counter serves banners, interstitials and rewarded videos alike: with three house ads,
// successive calls return 0, 1, 2, 0 whoever asks. An empty list gives a blank creative and avoids
// a modulo by zero.
AdCreative AdsManager::NextCreative() {
    if (houseAds.empty()) return {};
    // In turn, not by the engine's generator: the game's own draws stay as seeded.
    const std::size_t index = nextCreative_++ % houseAds.size();
    return houseAds[index];
}

// Records the request in the counter and flag; the views in `banners_` are left as they are.
void AdsManager::HideBanner() {
    ++bannerHideRequests;
    bannerVisible = false;
}

// ---- Interstitials, rewarded videos and app-open ads --------------------------------

void AdsManager::ShowInterstitial() { (void)ShowInterstitial(FullScreenEvents{}); }

// Refused requests are counted too, and their events are dropped uncalled. On success `presented`
// and `impression` run before this returns, while `dismissed` is held until CloseFullScreen.
bool AdsManager::ShowInterstitial(FullScreenEvents events) {
    ++interstitialRequests;
    engine().log().Info("Ads: interstitial requested");
    if (!autoAds || !interstitialReady || !showing.empty() || houseAds.empty()) return false;
    interstitialReady = false;
    // The next load runs while this ad is still up. With the default 1 s load and 2 s wait, the
    // next one is ready before this one can be closed, but the `showing` check holds it back.
    interstitialAt_ = engine().time().unscaledTime() + loadSeconds;
    fullScreenEvents_ = std::move(events);
    ShowFullScreen("interstitial", NextCreative(), interstitialCloseSeconds, 0.0f);
    if (fullScreenEvents_.presented) fullScreenEvents_.presented();
    if (fullScreenEvents_.impression) fullScreenEvents_.impression();
    return true;
}

// `autoAds` is not consulted, because the player asks for these. The receiver is replaced even
// when the request is refused, so during a running video the latest asker becomes the receiver.
void AdsManager::ShowRewarded(Ref<Component> receiver) {
    rewardedReceiver = receiver;
    if (!rewardedReady || NoRewarded() || !showing.empty() || houseAds.empty()) {
        engine().log().Info("Rewarded ad is not ready yet.");
        return;
    }
    rewardedReady = false;
    rewardedAt_ = engine().time().unscaledTime() + loadSeconds;  // the next one loads at once
    // Must be set before ShowFullScreen, whose closing zero-length tick would already pay if
    // `rewardedSeconds` were 0.
    impressionDue_ = true;
    // Wait and countdown get the same length, so CLOSE appears in the very tick that pays and a
    // video can't be closed before its reward.
    ShowFullScreen("rewarded", NextCreative(), rewardedSeconds, rewardedSeconds);
}

// The caller brings the creative, so neither `houseAds` nor `autoAds` matters here. Both times are
// zero, which makes the ad closable at once and hides the progress bar.
bool AdsManager::ShowAppOpen(const AdCreative& creative, FullScreenEvents events) {
    if (!showing.empty()) return false;
    fullScreenEvents_ = std::move(events);
    ShowFullScreen("appopen", creative, 0.0f, 0.0f);
    if (fullScreenEvents_.presented) fullScreenEvents_.presented();
    if (fullScreenEvents_.impression) fullScreenEvents_.impression();
    return true;
}

// Fills the shared screen for one ad. `closeAfter` delays the CLOSE button and `countdown` drives
// the reward text. An interstitial with 2 and 0 shows a bar but no text; a banner page with 0 and
// 0 shows neither and has CLOSE from the start.
void AdsManager::ShowFullScreen(const std::string& kind, const AdCreative& creative, float closeAfter,
                                float countdown) {
    assert(showing.empty() && "one full-screen ad at a time: callers check first");
    showing = kind;
    // Kept as a copy, so an open banner page still has its link after its banner is destroyed.
    shown_ = creative;
    closeIn_ = closeAfter;
    countdown_ = countdown;
    if (picture_) picture_->sprite = creative.sprite;
    if (title_) title_->text = creative.title;
    if (tagline_) tagline_->text = creative.tagline;
    SetActive(close_, closeIn_ <= 0.0f);
    SetActive(countdownText_, countdown > 0.0f);
    duration_ = std::max(closeAfter, countdown);
    SetActive(progress_, duration_ > 0.0f);
    SetActive(screen_, true);
    screen_->transform().SetAsLastSibling();  // over the banners too
    // A tick of no length sets the bar and text for the first frame, replacing what the previous
    // ad left there.
    TickFullScreen(0.0f);
}

void AdsManager::TickFullScreen(float dt) {
    if (showing.empty()) return;
    if (closeIn_ > 0.0f) {
        closeIn_ -= dt;
        if (closeIn_ <= 0.0f) SetActive(close_, true);
    }
    // The video's (or the wait's) progress under the picture.
    if (progressFill_ && duration_ > 0.0f) {
        // Worked example: a 2 s wait with 1.5 s left gives 1 - 1.5 / 2 = 0.25. The last step can
        // take `closeIn_` below zero, which the inner max absorbs.
        progressFill_->SetFillAmount(std::clamp(1.0f - std::max(closeIn_, 0.0f) / duration_, 0.0f, 1.0f));
    }
    if (showing != "rewarded") return;
    countdown_ = std::max(0.0f, countdown_ - dt);
    if (countdownText_) {
        // Rounded up, so 4.2 s left reads "5 s" and 0.3 s reads "1 s"; zero is never shown as a
        // number.
        countdownText_->text = countdown_ > 0.0f
                                   ? "Reward in " + std::to_string(static_cast<int>(std::ceil(countdown_))) + " s"
                                   : "Reward earned";
    }
    // The countdown stays at zero for as long as the finished ad is up, so `impressionDue_` is
    // what limits it to one payment.
    if (countdown_ <= 0.0f && impressionDue_) RecordRewardedImpression();
}

// The video has been watched to its end: that is its impression, and what pays.
void AdsManager::RecordRewardedImpression() {
    // Cleared before the relay runs, so nothing the reward triggers can lead to a second payment
    // for the same video.
    impressionDue_ = false;
    engine().log().Info("Rewarded ad recorded an impression.");
    // Counts videos watched to the end, including those that find no relay to pay through.
    ++rewardsPaid;
    if (rewardedRelay.target) {
        InvokeBindings({rewardedRelay}, {}, *this);
    } else {
        engine().log().Info("Ads: no rewarded relay to pay through");
    }
    engine().log().Info("Rewarded ad granted a reward.");
}

bool AdsManager::CoversScreen() const {
    // `closedFrame_` starts at -1, which matches no frame, so this stays false until an ad is
    // first shown.
    return !showing.empty() || closedFrame_ == static_cast<std::int64_t>(engine().time().frameCount());
}

// Does nothing while the wait is still running, whichever button or key asked. A rewarded video
// needs no further step here, as it paid when its countdown ended.
void AdsManager::CloseFullScreen() {
    if (showing.empty() || closeIn_ > 0.0f) return;
    closedFrame_ = static_cast<std::int64_t>(engine().time().frameCount());
    const std::string kind = showing;
    // State is cleared and the events moved out before `dismissed` runs, so that handler finds the
    // screen free and may show another ad without its new events being overwritten.
    showing.clear();
    SetActive(screen_, false);
    if (kind == "appopen" || kind == "interstitial") {
        FullScreenEvents events = std::move(fullScreenEvents_);
        fullScreenEvents_ = {};
        if (events.dismissed) events.dismissed();
    }
    if (kind == "banner") {
        const int banner = openedFrom_;
        openedFrom_ = 0;
        // The banner may have been destroyed while its page was open; then there is nobody left to
        // tell.
        if (HasBanner(banner)) Queue(banner, Event::Closed);
    }
}

void AdsManager::OnAdPressed() {
    if (shown_.link.empty()) return;
    if (!engine().device().OpenURL(shown_.link)) engine().log().Error("Ads: cannot open " + shown_.link);
}

// ---- Banners -------------------------------------------------------------------------

int AdsManager::CreateBanner(const std::string& unit, AdSize, AdPosition) {
    const int id = nextBanner_++;
    Banner& banner = banners_[id];
    banner.unit = unit;
    PlaceBanner(id, banner);
    const int bannerId = id;
    if (auto* button = banner.view ? banner.view->GetComponent<Button>() : nullptr) {
        button->onClick = {Bind(*this, "OnBannerPressed", bannerId)};
    }
    if (GameObject* view = banner.view.Get()) {
        for (Button* close : view->GetComponentsInChildren<Button>(true)) {
            // The view is itself a button; the comparison keeps its press action from being
            // replaced by the close action.
            if (&close->gameObject() != view) close->onClick = {Bind(*this, "CloseBanner", bannerId)};
        }
    }
    return id;
}

// Replaces the whole set of handlers. They are read at delivery, so subscribing after LoadBanner
// still catches its result if that has not been delivered yet.
void AdsManager::SubscribeBanner(int id, BannerEvents events) {
    auto found = banners_.find(id);
    if (found != banners_.end()) found->second.events = std::move(events);
}

// The outcome is fixed at the request, and only its delivery waits `loadSeconds`. Injected
// failures spare the fallback unit, but an empty `houseAds` fails that one too.
void AdsManager::LoadBanner(int id) {
    auto found = banners_.find(id);
    if (found == banners_.end()) return;
    Banner& banner = found->second;
    ++banner.loads;
    if ((FailingBanners() && banner.unit != testFallbackBannerUnit) || houseAds.empty()) {
        Queue(id, Event::LoadFailed, loadSeconds, houseAds.empty() ? "No fill." : "Network error (injected).");
        return;
    }
    Queue(id, Event::Loaded, loadSeconds);
}

// Showing a banner before its ad has arrived just records the wish; Deliver calls this again once
// the load completes. Hiding and showing the same ad again adds no second impression.
void AdsManager::ShowBanner(int id, bool show) {
    auto found = banners_.find(id);
    if (found == banners_.end()) return;
    Banner& banner = found->second;
    banner.shown = show;
    // A banner draws only once it holds an ad; the first showing of a loaded ad counts.
    SetActive(banner.view, show && banner.loaded);
    if (show && banner.loaded && !banner.impressed) {
        banner.impressed = true;
        Queue(id, Event::Impression);
        Queue(id, Event::Paid, 0.0, "USD");
    }
}

void AdsManager::DestroyBanner(int id) {
    auto found = banners_.find(id);
    if (found == banners_.end()) return;
    if (found->second.view) engine().Destroy(*found->second.view);
    banners_.erase(found);
    // Drops events still queued. Those already taken out by the current Update are stopped by the
    // lookup in Deliver.
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.banner == id; }),
                   pending_.end());
}

std::string AdsManager::BannerResponse(int id) const {
    auto found = banners_.find(id);
    if (found == banners_.end() || !found->second.loaded) return {};
    return "unit " + found->second.unit + ", house ad " + found->second.creative.sprite;
}

bool AdsManager::BannerVisible(int id) const {
    auto found = banners_.find(id);
    return found != banners_.end() && found->second.view && found->second.view->activeSelf();
}

// Clearing `shown` keeps a later load from bringing the banner back by itself. The banner and its
// ad remain, so ShowBanner can show it again.
void AdsManager::CloseBanner(int id) {
    auto found = banners_.find(id);
    if (found == banners_.end()) return;
    found->second.shown = false;
    SetActive(found->second.view, false);
}

// Ignored while a full-screen ad is up, as there is one screen for all. Clicked is queued ahead of
// Opened, and both reach the handlers from a later pass through Update, after the page is already
// visible.
void AdsManager::OnBannerPressed(int id) {
    auto found = banners_.find(id);
    if (found == banners_.end() || !showing.empty()) return;
    Queue(id, Event::Clicked);
    // A pressed banner opens its page full screen; closing it closes the page.
    openedFrom_ = id;
    ShowFullScreen("banner", found->second.creative, 0.0f, 0.0f);
    Queue(id, Event::Opened);
}

// Even with no delay the event waits for Update, so a handler never runs inside the call that
// raised it.
void AdsManager::Queue(int banner, Event event, double delay, std::string text) {
    pending_.push_back(Pending{engine().time().unscaledTime() + delay, banner, event, std::move(text)});
}

void AdsManager::Deliver(const Pending& p) {
    auto found = banners_.find(p.banner);
    if (found == banners_.end()) return;
    Banner& banner = found->second;
    // Copied: a handler may destroy the banner.
    const BannerEvents events = banner.events;
    switch (p.event) {
        case Event::Loaded:
            banner.loaded = true;
            // Each newly loaded ad earns its own impression, so a refreshed banner counts again.
            banner.impressed = false;
            banner.creative = NextCreative();
            if (GameObject* view = banner.view.Get()) {
                if (auto* image = view->GetComponent<Image>()) image->sprite = banner.creative.sprite;
                for (Text* text : view->GetComponentsInChildren<Text>(true)) {
                    if (text->gameObject().name() == "Title") text->text = banner.creative.title;
                }
            }
            // The handler may destroy the banner, leaving the `banner` reference dangling; from
            // here on it is looked up by id again.
            if (events.loaded) events.loaded();
            // Shown before its ad arrived: it appears now.
            if (HasBanner(p.banner) && banners_[p.banner].shown) ShowBanner(p.banner, true);
            break;
        case Event::LoadFailed:
            // A failed reload leaves `loaded` and the view alone, so an earlier ad stays on
            // screen.
            if (events.loadFailed) events.loadFailed(p.text);
            break;
        case Event::Paid:
            // The value is in millionths of the currency unit: 1200 is 0.0012. The text carries
            // the currency code.
            if (events.paid) events.paid(kBannerValueMicros, p.text);
            break;
        case Event::Impression:
            if (events.impressionRecorded) events.impressionRecorded();
            break;
        case Event::Clicked:
            if (events.clicked) events.clicked();
            break;
        case Event::Opened:
            if (events.fullScreenOpened) events.fullScreenOpened();
            break;
        case Event::Closed:
            if (events.fullScreenClosed) events.fullScreenClosed();
            break;
    }
}

// ---- The frame -----------------------------------------------------------------------

void AdsManager::Update() {
    const double now = engine().time().unscaledTime();
    // A time of -1 means no load is running. Once ready, an ad stays ready until it is shown.
    if (!interstitialReady && interstitialAt_ >= 0.0 && now >= interstitialAt_) {
        interstitialReady = true;
        interstitialAt_ = -1.0;
    }
    if (!rewardedReady && rewardedAt_ >= 0.0 && now >= rewardedAt_) {
        rewardedReady = true;
        rewardedAt_ = -1.0;
    }
    // Due events in the order they were raised; handlers may raise more (delivered next frame).
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : pending_) (p.at <= now ? due : later).push_back(std::move(p));
    // Replaced before any delivery, because handlers can queue events or destroy banners, and both
    // change `pending_`.
    pending_ = std::move(later);
    for (const Pending& p : due) Deliver(p);

    // Ticked ahead of the key check, so a key pressed in the frame the wait runs out already
    // closes the ad.
    TickFullScreen(engine().time().unscaledDeltaTime());
    // Esc, Enter and the pad's Start, A and B close a finished ad, as its CLOSE does.
    const Input& input = engine().input();
    if (!showing.empty() && closeIn_ <= 0.0f &&
        (input.GetButtonDown("Cancel") || input.GetButtonDown("Submit") || input.GetButtonDown("Back"))) {
        CloseFullScreen();
    }
}

// ---- The ads canvas ------------------------------------------------------------------

void AdsManager::BuildCanvas() {
    // Above every scene's canvas but below the no-internet notice.
    GameObject& canvas = ui::MakeCanvas(engine(), "Ads", 900);
    // The manager survives scene changes, and its references into this canvas must stay valid with
    // it.
    engine().DontDestroyOnLoad(canvas);
    canvas_ = canvas;
    GameObject& screen = ui::MakePanel(engine(), canvas, "AdScreen", Layout::Stretch(), kBackdrop);
    Button& picture = ui::MakeButton(engine(), screen, "AdPicture", Layout::Centered({0, 20}, {1100, 620}), "",
                                     {Bind(*this, "OnAdPressed")}, kWhite);
    picture_ = picture.gameObject().GetComponent<Image>();
    title_ = ui::MakeText(engine(), screen, "AdTitle", Layout::Centered({0, 415}, {1400, 110}), "", 72);
    title_->bold = true;
    tagline_ = ui::MakeText(engine(), screen, "AdLine", Layout::Centered({0, -355}, {1400, 70}), "", 36, kMutedText);
    ui::MakeText(engine(), screen, "AdBadge", Layout::At({0, 1}, {90, -60}, {120, 60}), "Ad", 34, kBadge);
    countdownText_ =
        ui::MakeText(engine(), screen, "Countdown", Layout::At({0.5f, 0}, {0, 70}, {800, 70}), "", 40, kBadge);
    GameObject& track = ui::MakePanel(engine(), screen, "Progress", Layout::Centered({0, -300}, {1100, 14}), kTrack);
    Image& fill = ui::MakeImage(engine(), track, "Fill", Layout::Stretch(), "", kBadge);
    // The Filled type lets SetFillAmount reveal the bar from one side as the ad progresses.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.raycastTarget = false;
    progress_ = track;
    progressFill_ = fill;
    Button& close = ui::MakeButton(engine(), screen, "CloseAd", Layout::At({1, 1}, {-150, -70}, {240, 100}), "CLOSE",
                                   {Bind(*this, "CloseFullScreen")}, kCloseColor);
    close_ = close.gameObject();
    // Everything above hangs under this object, so switching it alone shows or hides the whole ad
    // screen.
    screen.SetActive(false);
    screen_ = screen;
}

// Without a canvas the banner keeps an empty view, which is why its users check it first. The
// buttons are made without actions; CreateBanner binds them, as it knows the id.
void AdsManager::PlaceBanner(int id, Banner& banner) {
    if (!canvas_) return;
    // Bottom left, the one position the placements ask for.
    Button& view = ui::MakeButton(engine(), *canvas_, "Banner" + std::to_string(id),
                                  Layout::At({0, 0}, kBannerMargin, kBannerSize, {0, 0}), "", {}, kWhite);
    ui::MakeText(engine(), view.gameObject(), "AdBadge", Layout::At({0, 1}, {34, -20}, {60, 34}), "Ad", 24, kBadge);
    // Deliver finds this text by the name "Title", so the two have to match.
    Text& title = ui::MakeText(engine(), view.gameObject(), "Title", Layout::At({0.5f, 0}, {0, 26}, {280, 44}), "", 30);
    title.bold = true;
    ui::MakeButton(engine(), view.gameObject(), "CloseBanner", Layout::At({1, 1}, {-26, -26}, {48, 48}), "X", {},
                   kCloseColor);
    // Hidden until ShowBanner finds both a loaded ad and the wish to show it.
    view.gameObject().SetActive(false);
    banner.view = view.gameObject();
}

}  // namespace sky
