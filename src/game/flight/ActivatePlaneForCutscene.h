#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace sky {

// In a finish cutscene: shows the aircraft the player chose, so the cutscene flies it.
class ActivatePlaneForCutscene : public Component {
    SKY_COMPONENT(ActivatePlaneForCutscene)
public:
    static void Reflect(ClassBuilder<ActivatePlaneForCutscene>& c);

    std::vector<Ref<GameObject>> planes;  // by aircraft index

    void Start() override;
};

}  // namespace sky
