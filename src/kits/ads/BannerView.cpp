/*
 * Passes calls on a banner handle to the ads manager, naming the banner by its id. After creation
 * the manager is looked up anew on each call, and when it is gone the call does nothing or returns
 * empty or false.
 */
#include "kits/ads/BannerView.h"

#include "kits/ads/AdsManager.h"

namespace sky {

BannerView BannerView::Create(AdsManager& ads, std::string adUnitId, AdSize size, AdPosition position) {
    BannerView view;
    view.ads_ = &ads;
    view.id_ = ads.CreateBanner(adUnitId, size, position);
    return view;
}

void BannerView::Subscribe(BannerEvents handlers) {
    events = handlers;
    if (AdsManager* ads = ads_.Get()) ads->SubscribeBanner(id_, std::move(handlers));
}

void BannerView::LoadAd() {
    if (AdsManager* ads = ads_.Get()) ads->LoadBanner(id_);
}

void BannerView::Show() {
    if (AdsManager* ads = ads_.Get()) ads->ShowBanner(id_, true);
}

void BannerView::Hide() {
    if (AdsManager* ads = ads_.Get()) ads->ShowBanner(id_, false);
}

void BannerView::Destroy() {
    if (AdsManager* ads = ads_.Get()) ads->DestroyBanner(id_);
    // The manager's ids start at 1, so 0 matches no banner; other copies keep the old id, which it
    // no longer finds.
    id_ = 0;
}

std::string BannerView::GetResponseInfo() const {
    AdsManager* ads = ads_.Get();
    return ads ? ads->BannerResponse(id_) : std::string();
}

bool BannerView::visible() const {
    AdsManager* ads = ads_.Get();
    return ads && ads->BannerVisible(id_);
}

bool BannerView::valid() const {
    AdsManager* ads = ads_.Get();
    return ads && ads->HasBanner(id_);
}

}  // namespace sky
