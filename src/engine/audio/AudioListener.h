#pragma once

#include "engine/core/Component.h"

namespace sky {

// Where the game is heard from (on the main camera, as a rule); the master volume
// lives in the Audio service.
class AudioListener : public Component {
    SKY_COMPONENT(AudioListener)
public:
    static void Reflect(ClassBuilder<AudioListener>&) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sky
