#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

namespace sky {

// The settings panel's two volume sliders: shows the stored volumes, applies them
// to this scene's music and click sources, and stores every change.
class MusicControll : public Component {
    SKY_COMPONENT(MusicControll)
public:
    static void Reflect(ClassBuilder<MusicControll>& c);

    Ref<Slider> musicSlider;
    Ref<Slider> soundSlider;
    Ref<AudioSource> Music;
    Ref<AudioSource> ButtonSound;

    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace sky
