#pragma once

#include <functional>

#include "engine/device/Device.h"

namespace sky {

// The ads service's app state notifier: reports each change of the app's state
// (the window gaining or losing the focus) while subscribed. Unsubscribes itself
// when it goes away, so a placement keeps one as a member and nothing dangles.
class AppStateEventNotifier {
public:
    AppStateEventNotifier() = default;
    AppStateEventNotifier(const AppStateEventNotifier&) = delete;
    AppStateEventNotifier& operator=(const AppStateEventNotifier&) = delete;
    ~AppStateEventNotifier() { Unsubscribe(); }

    // Replaces an earlier subscription. `device` must outlive this notifier (the
    // engine's device does: components go before the engine).
    void Subscribe(Device& device, std::function<void(AppState)> changed);
    void Unsubscribe();
    bool subscribed() const { return device_ != nullptr; }

private:
    Device* device_ = nullptr;
    int id_ = 0;
};

}  // namespace sky
