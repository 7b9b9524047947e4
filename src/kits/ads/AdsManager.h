#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace sky {

// The ads service's manager, as a local stand-in: requests return at once and are
// counted. A front end that can show something sets the presenter (the desktop shows
// a house advertisement full screen with a close button); headless only counts.
// The game asks for ads only while this object exists.
class AdsManager : public Component {
    SKY_COMPONENT(AdsManager)
public:
    static void Reflect(ClassBuilder<AdsManager>& c);

    static inline Ref<AdsManager> instance;

    // Creates the persistent manager object.
    static AdsManager& Install(Engine& engine);
    // The manager of this engine, or null when it does not exist.
    static AdsManager* Of(const Engine& engine);

    int interstitialRequests = 0;
    int bannerHideRequests = 0;
    bool bannerVisible = true;

    // Called on each interstitial request; it must return at once too.
    std::function<void()> interstitialPresenter;

    void ShowInterstitial();
    void HideBanner();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sky
