/*
 * Shows a full-screen ad when the app returns to the foreground. Awake subscribes to the device's
 * state changes, Start loads a first creative, and each return goes through ShowAdIfAvailable on
 * the shared instance, whose callbacks keep isShowingAd and the held ad up to date.
 */
#include "game/ads/AppOpenAd1.h"

#include "kits/ads/AdsManager.h"

namespace sky {

void AppOpenAd1::Reflect(ClassBuilder<AppOpenAd1>& c) {
    c.Action("LoadAd", &AppOpenAd1::LoadAd);
    c.Action("ShowAdIfAvailable", &AppOpenAd1::ShowAdIfAvailable);
    c.Field("AD_UNIT_ID", &AppOpenAd1::AD_UNIT_ID);
    c.Field("isShowingAd", &AppOpenAd1::isShowingAd);
}

AppOpenAd1& AppOpenAd1::Get(Engine& engine) {
    // An instance that belongs to another engine is not reused.
    if (AppOpenAd1* placement = instance.Get(); placement && &placement->engine() == &engine) return *placement;
    GameObject& object = engine.CreateObject("AppOpenAd1");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<AppOpenAd1>();
}

void AppOpenAd1::Awake() {
    if (!instance || &instance->engine() != &engine()) instance = this;
    // The callback holds a Ref and checks it, so a state change after this component is gone does
    // nothing.
    Ref<AppOpenAd1> self = this;
    notifier_.Subscribe(engine().device(), [self](AppState state) {
        if (AppOpenAd1* placement = self.Get()) placement->OnAppStateChanged(state);
    });
}

void AppOpenAd1::Start() { LoadAd(); }

void AppOpenAd1::OnDestroy() {
    notifier_.Unsubscribe();
    if (instance.Get() == this) instance = nullptr;
}

void AppOpenAd1::LoadAd() {
    AdsManager* ads = AdsManager::Of(engine());
    if (!ads) return;
    if (ads->testMode) AD_UNIT_ID = ads->testAppOpenUnit;
    AdCreative creative = ads->NextCreative();
    // An empty creative leaves the previous ad and its load time untouched.
    if (creative.sprite.empty()) return;
    ad = std::move(creative);
    loadTime = engine().clock().Now();
}

bool AppOpenAd1::IsAdAvailable() const {
    return ad && loadTime && engine().clock().Now().SecondsSince(*loadTime) < kFreshSeconds;
}

void AppOpenAd1::OnAppStateChanged(AppState state) {
    if (state != AppState::Foreground) return;
    AppOpenAd1& placement = instance ? *instance : Get(engine());
    placement.ShowAdIfAvailable();
}

void AppOpenAd1::ShowAdIfAvailable() {
    AdsManager* ads = AdsManager::Of(engine());
    if (!ads || !ads->autoAds || isShowingAd) return;
    if (engine().scenes().activeName() == "GamePlay") return;
    const DateTime now = engine().clock().Now();
    // The same span that limits an ad's age also sets the least time between two showings.
    if (lastShown && now.SecondsSince(*lastShown) < kFreshSeconds) return;
    if (!IsAdAvailable()) LoadAd();  // an old one is stale: take a fresh one for this return
    if (!IsAdAvailable()) return;
    Ref<AppOpenAd1> self = this;
    AdsManager::FullScreenEvents events;
    events.presented = [self] {
        if (AppOpenAd1* p = self.Get()) {
            p->engine().log().Info("Displayed app open ad");
            p->isShowingAd = true;
        }
    };
    events.dismissed = [self] {
        if (AppOpenAd1* p = self.Get()) {
            p->engine().log().Info("Closed app open ad");
            // Dropping the shown ad makes IsAdAvailable false, so the next return loads another.
            p->ad.reset();
            p->isShowingAd = false;
        }
    };
    events.impression = [self] {
        if (AppOpenAd1* p = self.Get()) p->engine().log().Info("Recorded ad impression");
    };
    // The time is recorded only when the ad was accepted, so a failed attempt does not delay the
    // next one.
    if (ads->ShowAppOpen(*ad, std::move(events))) lastShown = now;
}

}  // namespace sky
