#pragma once

#include "engine/core/Engine.h"

namespace sky {

// A next button that shows up once a spinner has gone: every frame NextButton shows
// exactly while Spin is hidden.
class active : public Component {
    SKY_COMPONENT(active)
public:
    static void Reflect(ClassBuilder<active>& c);

    Ref<GameObject> NextButton;
    Ref<GameObject> Spin;

    void Update() override;
};

}  // namespace sky
