#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// A pointer that faces the first target of its list still in the scene, so it
// moves on by itself as the targets are collected and destroyed.
class findNextCheckpoints : public Component {
    SKY_COMPONENT(findNextCheckpoints)
public:
    static void Reflect(ClassBuilder<findNextCheckpoints>& c);

    std::vector<Ref<GameObject>> lookAtTarget;  // in order of flight

    void Update() override;
};

}  // namespace sky
