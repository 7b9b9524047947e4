/*
 * Hides the ad banner from Start, doing nothing without an AdsManager.
 */
#include "game/core/OnEnableMode.h"

#include "kits/ads/AdsManager.h"

namespace sky {

void OnEnableMode::Start() {
    if (AdsManager* ads = AdsManager::Of(engine())) ads->HideBanner();
}

}  // namespace sky
