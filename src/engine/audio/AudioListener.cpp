/*
 * Keeps the Audio service's listener list in step with enabling and disabling.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace sky {

void AudioListener::OnEnable() { engine().audio().AddListener(*this); }
void AudioListener::OnDisable() { engine().audio().RemoveListener(*this); }

}  // namespace sky
