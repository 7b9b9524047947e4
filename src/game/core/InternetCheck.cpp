/*
 * Switches the no-internet panel to match the device's reachability, polled every frame. Awake
 * first settles whether this copy is the one to keep. Only the kept copy stops the device from
 * sleeping and does the polling; a duplicate does neither.
 */
#include "game/core/InternetCheck.h"

#include "game/core/OneAcrossScenes.h"

namespace sky {

void InternetCheck::Reflect(ClassBuilder<InternetCheck>& c) {
    c.Action("CheckInternetConnection", &InternetCheck::CheckInternetConnection);
    c.Field("NointernetPannel", &InternetCheck::NointernetPannel);
}

void InternetCheck::Awake() {
    duplicate_ = !KeepOneAcrossScenes(*this, Instance, NointernetPannel);
    if (duplicate_) return;
    engine().device().SetSleepTimeout(Device::kNeverSleep);
}

void InternetCheck::Update() {
    if (duplicate_) return;
    if (!NointernetPannel) {
        engine().log().Error("InternetCheck: NointernetPannel is not assigned in the Inspector.");
        return;
    }
    CheckInternetConnection();
}

void InternetCheck::CheckInternetConnection() {
    if (!NointernetPannel) return;
    const bool offline = engine().device().internetReachability() == NetworkReachability::NotReachable;
    if (NointernetPannel->activeSelf() != offline) NointernetPannel->SetActive(offline);
}

void InternetCheck::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the kept copy.
    if (Instance.Get() == this) Instance = nullptr;
}

}  // namespace sky
