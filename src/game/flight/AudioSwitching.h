#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace sky {

// The level's music holder: swaps the background music for the one the player chose.
class AudioSwitching : public Component {
    SKY_COMPONENT(AudioSwitching)
public:
    static void Reflect(ClassBuilder<AudioSwitching>& c);

    Ref<AudioSource> backgroundMusic;

    void ChangeBG(const std::string& music);
};

}  // namespace sky
