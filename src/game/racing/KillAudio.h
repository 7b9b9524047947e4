#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace sky {

// The kill voice player: a short spoken line after a traffic car is shot, never
// the list's last clip, never the same line twice in a row, never over another.
class KillAudio : public Component {
    SKY_COMPONENT(KillAudio)
public:
    static void Reflect(ClassBuilder<KillAudio>& c);

    static inline Ref<KillAudio> instance;

    std::vector<std::string> clips;
    Ref<AudioSource> audio;
    int lastIndex = 0;
    int played = 0;  // lines started, for the HUD's tests

    void PlayVO();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sky
