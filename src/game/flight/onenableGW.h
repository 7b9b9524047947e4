#pragma once

#include "engine/core/Engine.h"

namespace sky {

// A panel that holds the game still while it shows: enabling it sets the time scale
// to 0, disabling it (or its NORMALTIME button) back to 1.
class onenableGW : public Component {
    SKY_COMPONENT(onenableGW)
public:
    static void Reflect(ClassBuilder<onenableGW>& c);

    void OnEnable() override;
    void OnDisable() override;
    void NORMALTIME();
};

}  // namespace sky
