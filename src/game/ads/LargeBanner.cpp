/*
 * Runs one banner view from creation to destruction. Start picks the unit and calls LoadAd, which
 * creates and subscribes a view when there is no valid one, then requests an ad. ShowAd and HideAd
 * switch the existing view. Results come back through the handlers, where MarkLoaded and
 * AfterLoadFailed let a derived placement add its own step.
 */
#include "game/ads/LargeBanner.h"

#include "kits/ads/AdsManager.h"

namespace sky {

void LargeBanner::Reflect(ClassBuilder<LargeBanner>& c) {
    c.Action("LoadAd", &LargeBanner::LoadAd);
    c.Action("ShowAd", &LargeBanner::ShowAd);
    c.Action("HideAd", &LargeBanner::HideAd);
    c.Action("DestroyAd", &LargeBanner::DestroyAd);
    c.Field("adUnitId", &LargeBanner::adUnitId);
    c.Field("AdLoadedStatus", &LargeBanner::AdLoadedStatus);
}

std::string LargeBanner::TestUnit(const AdsManager& ads) const { return ads.testBannerUnit; }

void LargeBanner::Start() {
    AdsManager* ads = AdsManager::Of(engine());
    if (!ads) return;
    if (ads->testMode) adUnitId = TestUnit(*ads);
    LoadAd();
}

// The banner lives on the ads service's own canvas, which outlasts the scene.
void LargeBanner::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void LargeBanner::LoadAd() {
    if (!AdsManager::Of(engine())) return;
    // A view can be held and yet no longer be valid, so both are checked; a valid view is kept and
    // asked for another ad.
    if (!bannerView || !bannerView->valid()) CreateBannerView();
    if (!bannerView) return;
    engine().log().Info("Loading banner ad.");
    bannerView->LoadAd();
    // A load ends with the view hidden, so showing the banner takes a ShowAd call made while the
    // view is valid.
    bannerView->Hide();
}

void LargeBanner::CreateBannerView() {
    AdsManager* ads = AdsManager::Of(engine());
    if (!ads) return;
    // Shown before it first became active: it takes its unit now.
    if (adUnitId.empty() && ads->testMode) adUnitId = TestUnit(*ads);
    engine().log().Info("Creating banner view.");
    // The old view is destroyed before its handle is overwritten, because nothing here could reach
    // it afterwards.
    if (bannerView) bannerView->Destroy();
    bannerView = BannerView::Create(*ads, adUnitId, AdSize::MediumRectangle, AdPosition::BottomLeft);
    // The handlers go on before LoadAd sends the request, so an early answer finds them in place.
    Subscribe();
    engine().log().Info("Banner view created.");
}

void LargeBanner::ShowAd() {
    if (!bannerView || !bannerView->valid()) {
        LoadAd();
        return;
    }
    bannerView->Hide();
    engine().log().Info("Showing banner view.");
    bannerView->Show();
}

void LargeBanner::HideAd() {
    if (!bannerView) return;
    engine().log().Info("Hiding banner view.");
    bannerView->Hide();
}

void LargeBanner::DestroyAd() {
    if (bannerView) {
        engine().log().Info("Destroying banner view.");
        bannerView->Destroy();
        bannerView.reset();
    }
    // Stands outside the check, so the loaded status goes off even when no view was left.
    SetActive(AdLoadedStatus, false);
}

void LargeBanner::Subscribe() {
    // Handlers hold a handle, not this: the service may outlive the placement.
    Ref<LargeBanner> self = this;
    auto log = [self](const std::string& line) {
        if (LargeBanner* b = self.Get()) b->engine().log().Info(line);
    };
    BannerEvents events;
    events.loaded = [self] {
        LargeBanner* b = self.Get();
        // DestroyAd may have reset the view before the answer came, and the response text below is
        // read from it.
        if (!b || !b->bannerView) return;
        b->engine().log().Info("Banner view loaded an ad with response : " + b->bannerView->GetResponseInfo());
        if (AdsManager* ads = AdsManager::Of(b->engine())) b->MarkLoaded(*ads);
        SetActive(b->AdLoadedStatus, true);
    };
    events.loadFailed = [self](const std::string& error) {
        LargeBanner* b = self.Get();
        if (!b) return;
        b->engine().log().Error("Banner view failed to load an ad with error : " + error);
        // Nothing here retries; the base step is empty, and a derived placement decides what
        // follows.
        b->AfterLoadFailed();
    };
    events.paid = [log](long long value, const std::string& currency) {
        log("Banner view paid " + std::to_string(value) + " " + currency + ".");
    };
    events.impressionRecorded = [log] { log("Banner view recorded an impression."); };
    events.clicked = [log] { log("Banner view was clicked."); };
    events.fullScreenOpened = [log] { log("Banner view full screen content opened."); };
    events.fullScreenClosed = [log] { log("Banner view full screen content closed."); };
    bannerView->Subscribe(std::move(events));
}

}  // namespace sky
