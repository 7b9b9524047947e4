#include "game/core/InternetCheck.h"

namespace sky {

void InternetCheck::Reflect(ClassBuilder<InternetCheck>& c) {
    c.Action("CheckInternetConnection", &InternetCheck::CheckInternetConnection);
    c.Field("NointernetPannel", &InternetCheck::NointernetPannel);
}

void InternetCheck::Awake() {
    InternetCheck* existing = Instance.Get();
    if (existing && existing != this && &existing->engine() == &engine() && !existing->gameObject().IsDestroying()) {
        duplicate_ = true;
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    engine().DontDestroyOnLoad(transform().root().gameObject());
    if (NointernetPannel) engine().DontDestroyOnLoad(NointernetPannel->transform().root().gameObject());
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
    if (Instance.Get() == this) Instance = nullptr;
}

}  // namespace sky
