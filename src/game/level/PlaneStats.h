#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace sky {

// On each hangar plane: whether it can be flown and what unlocks it.
class PlaneStats : public Component {
    SKY_COMPONENT(PlaneStats)
public:
    static void Reflect(ClassBuilder<PlaneStats>& c);

    // The hangar plane shown last.
    static inline Ref<PlaneStats> instanse;

    bool isActive = false;
    std::string planeUnlockInstructions;
    int price = 0;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace sky
