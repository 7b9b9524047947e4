#pragma once

#include "engine/core/Engine.h"
#include "game/ads/LargeBanner.h"

namespace sky {

// Sits on a screen that has room for a banner at the bottom left (a loading screen,
// the level-complete screen): shows the placement while the screen is up and hides
// it when the screen goes, so no banner is left over the next screen's controls.
class BannerSlot : public Component {
    SKY_COMPONENT(BannerSlot)
public:
    static void Reflect(ClassBuilder<BannerSlot>& c);

    Ref<LargeBanner> banner;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sky
