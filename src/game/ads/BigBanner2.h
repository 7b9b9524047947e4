#pragma once

#include "game/ads/LargeBanner.h"

namespace sky {

// The fallback large banner: registers itself as the manager's third large banner
// and uses the second test unit, so it still fills when the first unit does not.
// A failed load of its own ends there.
class BigBanner2 : public LargeBanner {
    SKY_COMPONENT(BigBanner2)
public:
    static void Reflect(ClassBuilder<BigBanner2>& c);

    void Awake() override;

protected:
    std::string TestUnit(const AdsManager& ads) const override;
    void MarkLoaded(AdsManager& ads) override;
};

}  // namespace sky
