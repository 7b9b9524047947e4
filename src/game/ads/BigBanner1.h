#pragma once

#include "game/ads/LargeBanner.h"

namespace sky {

// The first large banner. When its load fails the fallback banner (the manager's
// third large banner, a BigBanner2) is asked to show in its place.
class BigBanner1 : public LargeBanner {
    SKY_COMPONENT(BigBanner1)
public:
    static void Reflect(ClassBuilder<BigBanner1>& c);

protected:
    void MarkLoaded(AdsManager& ads) override;
    void AfterLoadFailed() override;
};

}  // namespace sky
