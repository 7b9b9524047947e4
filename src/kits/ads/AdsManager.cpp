#include "kits/ads/AdsManager.h"

namespace sky {

void AdsManager::Reflect(ClassBuilder<AdsManager>& c) {
    c.Action("ShowInterstitial", &AdsManager::ShowInterstitial);
    c.Action("HideBanner", &AdsManager::HideBanner);
    c.Field("interstitialRequests", &AdsManager::interstitialRequests);
    c.Field("bannerHideRequests", &AdsManager::bannerHideRequests);
    c.Field("bannerVisible", &AdsManager::bannerVisible);
}

AdsManager& AdsManager::Install(Engine& engine) {
    GameObject& object = engine.CreateObject("AdsManager");
    engine.DontDestroyOnLoad(object);
    return object.AddComponent<AdsManager>();
}

AdsManager* AdsManager::Of(const Engine& engine) {
    AdsManager* manager = instance.Get();
    if (!manager || &manager->engine() != &engine || manager->gameObject().IsDestroying()) return nullptr;
    return manager;
}

void AdsManager::Awake() {
    if (instance && instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
}

void AdsManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void AdsManager::ShowInterstitial() {
    ++interstitialRequests;
    engine().log().Info("Ads: interstitial requested");
    if (interstitialPresenter) interstitialPresenter();
}

void AdsManager::HideBanner() {
    ++bannerHideRequests;
    bannerVisible = false;
}

}  // namespace sky
