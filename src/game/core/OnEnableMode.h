#pragma once

#include "engine/core/Engine.h"

namespace sky {

// On screens that must not carry the banner: hides it when the screen first shows.
class OnEnableMode : public Component {
    SKY_COMPONENT(OnEnableMode)
public:
    static void Reflect(ClassBuilder<OnEnableMode>&) {}

    void Start() override;
};

}  // namespace sky
