#pragma once

#include "engine/core/Engine.h"

namespace sky {
class AdsManager;
class BigBanner1;
}  // namespace sky

// The ads service and the placements the scenes share.
namespace sky::ads_ui {

// The persistent ads service with the house ads of content/menus/house_ads.json
// (a broken file is logged and leaves the slots empty), the rewarded relay and the
// app-open placement.
AdsManager& InstallAdsService(Engine& engine);

// The scene's two large-banner placements ("BigBanner1" and its fallback
// "BigBanner2"), made on first use; the first is what screens show.
BigBanner1& BannerPlacements(Engine& engine);

// Shows the scene's banner at the bottom left while `screen` is up. Only screens that
// keep that corner free of controls carry one.
void AddBannerSlot(Engine& engine, GameObject& screen);

}  // namespace sky::ads_ui
