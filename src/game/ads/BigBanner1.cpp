/*
 * Gives the load cycle in LargeBanner this placement's loaded flag and its failure step, which
 * goes through the manager to reach the fallback banner.
 */
#include "game/ads/BigBanner1.h"

#include "game/ads/BigBanner2.h"
#include "kits/ads/AdsManager.h"

namespace sky {

void BigBanner1::Reflect(ClassBuilder<BigBanner1>& c) { c.Inherits<LargeBanner>(); }

void BigBanner1::MarkLoaded(AdsManager& ads) { ads.bigBanner1Loaded = true; }

void BigBanner1::AfterLoadFailed() {
    AdsManager* ads = AdsManager::Of(engine());
    if (!ads || !ads->thirdBigBanner) return;
    if (auto* fallback = ads->thirdBigBanner->GetComponent<BigBanner2>()) fallback->ShowAd();
}

}  // namespace sky
