/*
 * Supplies the fallback's unit and loaded flag to LargeBanner, and puts its object where
 * BigBanner1 looks after a failed load.
 */
#include "game/ads/BigBanner2.h"

#include "kits/ads/AdsManager.h"

namespace sky {

void BigBanner2::Reflect(ClassBuilder<BigBanner2>& c) { c.Inherits<LargeBanner>(); }

void BigBanner2::Awake() {
    if (AdsManager* ads = AdsManager::Of(engine())) ads->thirdBigBanner = gameObject();
}

std::string BigBanner2::TestUnit(const AdsManager& ads) const { return ads.testFallbackBannerUnit; }

void BigBanner2::MarkLoaded(AdsManager& ads) { ads.bigBanner2Loaded = true; }

}  // namespace sky
