#pragma once

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "kits/ads/BannerView.h"

namespace sky {

class AdsManager;

// What the two large-banner placements share: a medium-rectangle banner at the
// bottom left, loaded as the placement first becomes active and kept hidden until
// the screen that carries it asks to show it. The view goes with the placement.
class LargeBanner : public Component {
    SKY_COMPONENT(LargeBanner)
public:
    static void Reflect(ClassBuilder<LargeBanner>& c);

    std::string adUnitId;
    std::optional<BannerView> bannerView;
    Ref<GameObject> AdLoadedStatus;

    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    void CreateBannerView();
    void ShowAd();
    void HideAd();
    void DestroyAd();
    bool shown() const { return bannerView && bannerView->visible(); }

protected:
    // The test unit of this placement and its loaded flag in the manager.
    virtual std::string TestUnit(const AdsManager& ads) const;
    virtual void MarkLoaded(AdsManager& ads) = 0;
    virtual void AfterLoadFailed() {}

private:
    void Subscribe();
};

}  // namespace sky
