#include "game/racing/KillAudio.h"

namespace sky {

void KillAudio::Reflect(ClassBuilder<KillAudio>& c) {
    c.Field("clips", &KillAudio::clips);
    c.Field("audio", &KillAudio::audio);
    c.Field("lastIndex", &KillAudio::lastIndex);
    c.Field("played", &KillAudio::played);
    c.Action("PlayVO", &KillAudio::PlayVO);
}

void KillAudio::Awake() { instance = this; }

void KillAudio::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void KillAudio::PlayVO() {
    const int count = static_cast<int>(clips.size());
    if (count == 0) return;
    int index = 0;
    // With fewer than three clips no draw below the last one can differ from the
    // line before, so the first clip plays and nothing waits for a different one.
    if (count >= 3) {
        do {
            index = engine().random().Range(0, count - 1);
        } while (index == lastIndex);
    }
    lastIndex = index;
    if (!audio || audio->isPlaying()) return;
    audio->clip = clips[static_cast<std::size_t>(index)];
    audio->loop = false;
    audio->Play();
    ++played;
}

}  // namespace sky
