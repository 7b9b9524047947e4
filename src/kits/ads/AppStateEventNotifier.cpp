/*
 * Holds at most one app-state subscription on a device, dropping the earlier one before it takes
 * another.
 */
#include "kits/ads/AppStateEventNotifier.h"

namespace sky {

void AppStateEventNotifier::Subscribe(Device& device, std::function<void(AppState)> changed) {
    Unsubscribe();
    device_ = &device;
    id_ = device.SubscribeAppState(std::move(changed));
}

void AppStateEventNotifier::Unsubscribe() {
    if (!device_) return;
    device_->UnsubscribeAppState(id_);
    device_ = nullptr;
    id_ = 0;
}

}  // namespace sky
