#pragma once

#include "engine/core/Engine.h"

namespace sky {

// The pointer arrow, first child of each aircraft: faces the current objective.
class ArrowDirection : public Component {
    SKY_COMPONENT(ArrowDirection)
public:
    static void Reflect(ClassBuilder<ArrowDirection>& c);

    Ref<GameObject> lookAtTarget;  // set by the level controller in space levels

    void Update() override;
};

}  // namespace sky
