#pragma once

#include "engine/core/Engine.h"

namespace sky {

// The hangar's check object: when it first becomes active, every plane of the
// main menu's showroom becomes owned.
class checkallplane : public Component {
    SKY_COMPONENT(checkallplane)
public:
    static void Reflect(ClassBuilder<checkallplane>&) {}

    void Start() override;
};

}  // namespace sky
