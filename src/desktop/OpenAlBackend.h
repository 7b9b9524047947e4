#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace sky {
class Log;
}

namespace sky::desktop {

// Plays the engine's sources through OpenAL Soft with the standard clips,
// synthesised at the rate the device mixes at. Positions and velocities arrive in
// the engine's frame and are turned into OpenAL's here; spatial sources fall off
// with distance and shift in pitch as they pass. The mix runs with headroom and the
// device's limiter on, and loops fade in and out over one mixing period.
class OpenAlBackend final : public AudioBackend {
public:
    // Null when there is no sound device (the game then runs silent; the caller logs it).
    static std::unique_ptr<OpenAlBackend> Open(Log& log);
    ~OpenAlBackend() override;

    void Start(ObjectId source, const AudioClip& clip, float fromTime, float volume, float pitch, bool loop,
               bool spatial) override;
    void Stop(ObjectId source) override;
    void Pause(ObjectId source) override;
    void Resume(ObjectId source) override;
    void Seek(ObjectId source, float time) override;
    void SetVolume(ObjectId source, float volume) override;
    void SetPitch(ObjectId source, float pitch) override;
    void SetPosition(ObjectId source, Vec3 position) override;
    void SetVelocity(ObjectId source, Vec3 velocity) override;
    void SetListenerVelocity(Vec3 velocity) override;
    void PlayOneShot(ObjectId source, const AudioClip& clip, float volume, float pitch, bool spatial) override;
    void SetMasterVolume(float volume) override;
    void Update(double realDeltaSeconds, Vec3 listenerPosition, Quat listenerRotation) override;

    // Silences everything while the window is in the background.
    void SetMuted(bool muted);

private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sky::desktop
