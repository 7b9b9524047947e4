#pragma once

#include "engine/core/Engine.h"

namespace sky {

// One object for the whole game that shows the no-internet panel whenever the
// device is offline. It and the panel's hierarchy survive scene changes; a copy
// that a later scene brings along removes itself at once.
class InternetCheck : public Component {
    SKY_COMPONENT(InternetCheck)
public:
    static void Reflect(ClassBuilder<InternetCheck>& c);

    static inline Ref<InternetCheck> Instance;

    Ref<GameObject> NointernetPannel;

    void CheckInternetConnection();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
};

}  // namespace sky
