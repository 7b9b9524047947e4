/*
 * Stops the music source, gives it the named clip and plays it; without a source the call does
 * nothing.
 */
#include "game/flight/AudioSwitching.h"

namespace sky {

void AudioSwitching::Reflect(ClassBuilder<AudioSwitching>& c) {
    c.Action("ChangeBG", &AudioSwitching::ChangeBG);
    c.Field("backgroundMusic", &AudioSwitching::backgroundMusic);
}

void AudioSwitching::ChangeBG(const std::string& music) {
    if (!backgroundMusic) return;
    backgroundMusic->Stop();
    backgroundMusic->clip = music;
    backgroundMusic->Play();
}

}  // namespace sky
