#pragma once

#include "engine/core/Engine.h"

namespace sky {

// On the career container: switches on the career level the player chose when the
// container is first switched on.
class LevelsManager : public Component {
    SKY_COMPONENT(LevelsManager)
public:
    static void Reflect(ClassBuilder<LevelsManager>& c);

    Ref<GameObject> activeLevel;

    void Awake() override;
};

}  // namespace sky
