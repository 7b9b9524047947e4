/*
 * Follows the component's enabled state with the banner's visibility; an empty banner reference is
 * skipped.
 */
#include "game/ads/BannerSlot.h"

namespace sky {

void BannerSlot::Reflect(ClassBuilder<BannerSlot>& c) { c.Field("banner", &BannerSlot::banner); }

void BannerSlot::OnEnable() {
    if (banner) banner->ShowAd();
}

void BannerSlot::OnDisable() {
    if (banner) banner->HideAd();
}

}  // namespace sky
