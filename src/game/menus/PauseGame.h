#pragma once

#include "engine/core/Engine.h"

namespace sky {

// On pause panels: game time stands still while the panel is shown. Hiding it
// resumes at normal speed, whatever speed ran before.
class PauseGame : public Component {
    SKY_COMPONENT(PauseGame)
public:
    static void Reflect(ClassBuilder<PauseGame>&) {}

    void OnEnable() override { engine().time().SetTimeScale(0.0f); }
    void OnDisable() override { engine().time().SetTimeScale(1.0f); }
};

}  // namespace sky
