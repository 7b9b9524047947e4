#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Handles.h"

namespace sky {

class AdsManager;

enum class AdSize { MediumRectangle };
enum class AdPosition { BottomLeft };

// What a banner tells its owner. The service calls each once per occurrence, on the
// main thread, during its own Update (never inside the call that caused it), so a
// handler may show, hide, load or destroy the view. Handlers left empty are skipped.
struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> loadFailed;
    std::function<void(long long valueMicros, const std::string& currency)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> fullScreenOpened;
    std::function<void()> fullScreenClosed;
};

// A banner of the ads service, as its placement holds it: a handle to the banner
// the service owns and draws. Copies refer to the same banner. Every call is safe
// after the service or the banner is gone (it then does nothing).
class BannerView {
public:
    // A hidden banner of that unit, size and position.
    static BannerView Create(AdsManager& ads, std::string adUnitId, AdSize size, AdPosition position);

    // Starts a load with a fresh request; `loaded` or `loadFailed` follows later.
    void LoadAd();
    void Show();
    void Hide();
    // Frees the banner; its pending events are dropped.
    void Destroy();
    // "unit UNIT, house ad SPRITE" once loaded, else empty.
    std::string GetResponseInfo() const;
    bool visible() const;
    bool valid() const;

    BannerEvents events;  // copied into the service by Subscribe
    void Subscribe(BannerEvents handlers);

private:
    Ref<AdsManager> ads_;
    int id_ = 0;
};

}  // namespace sky
