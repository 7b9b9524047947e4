#pragma once

#include "engine/core/Engine.h"

namespace sky {

// On a buy button of the racing menu: hides the button whenever it is shown for
// an item already bought.
class CheckButtonStatus : public Component {
    SKY_COMPONENT(CheckButtonStatus)
public:
    static void Reflect(ClassBuilder<CheckButtonStatus>& c);

    static inline Ref<CheckButtonStatus> instance;  // the last one created

    int index_ = 0;
    bool isMode = true;

    void CheckStatus();
    void CheckEnvStatus();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace sky
