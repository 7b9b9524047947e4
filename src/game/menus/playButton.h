#pragma once

#include "engine/core/Engine.h"

namespace sky {

// Two button actions of the weapon hangar.
class playButton : public Component {
    SKY_COMPONENT(playButton)
public:
    static void Reflect(ClassBuilder<playButton>& c);

    // The last playButton that became active.
    static inline Ref<playButton> instance;

    void MainManuPlaybtn();
    void SelectedGunPick();

    void OnEnable() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
};

}  // namespace sky
