#pragma once

#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/core/Engine.h"
#include "kits/ads/AdCreative.h"
#include "kits/ads/AppStateEventNotifier.h"

namespace sky {

// The app-open placement: holds one house ad, loaded as the game starts, and shows
// it when the player comes back to the game (the window regains the focus). An ad
// is good for 4 hours after its load and at most one shows in any 4 hours; none
// shows during a level ("GamePlay"), nor while the ads service holds back the ads
// the player did not ask for.
class AppOpenAd1 : public Component {
    SKY_COMPONENT(AppOpenAd1)
public:
    static void Reflect(ClassBuilder<AppOpenAd1>& c);

    static constexpr double kFreshSeconds = 4.0 * 3600.0;
    static inline Ref<AppOpenAd1> instance;
    // The persistent placement, made when none exists.
    static AppOpenAd1& Get(Engine& engine);

    std::optional<DateTime> loadTime;
    std::optional<DateTime> lastShown;
    std::string AD_UNIT_ID;
    std::optional<AdCreative> ad;
    bool isShowingAd = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();
    void OnAppStateChanged(AppState state);

private:
    AppStateEventNotifier notifier_;
};

}  // namespace sky
