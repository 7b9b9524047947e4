#pragma once

#include <string>

#include "engine/audio/VelocityTracker.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace sky {

struct AudioClip;

// Plays a clip of the Audio service's library, named by `clip`. The position runs
// on real time (sound does not stop for a pause of the game) times the pitch; a clip
// that reaches its end stops unless it loops. With playOnAwake the source starts
// whenever it becomes live; it stops when it stops being live. A source that is not
// live plays nothing. A spatial source sends its position and velocity (for the
// pitch shift of a sound passing by) while it plays and with each one-shot; one that
// plays on awake reaches the device at its first Update, so an effect spawned and
// then placed is heard where it was placed, not where it was made.
class AudioSource : public Component {
    SKY_COMPONENT(AudioSource)
public:
    static void Reflect(ClassBuilder<AudioSource>& c);

    std::string clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; 0 holds the position
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool spatial = false;  // heard from its object's position

    // From the start of the clip (a playing or paused source restarts).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // The clip over whatever plays, at volume x volumeScale; it ends by itself.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    float time() const { return time_; }
    // Moves the position (clamped to the clip) without starting or stopping.
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    float EffectiveVolume() const;
    // Logs and returns null when the clip is not in the library.
    const AudioClip* Resolve(const std::string& name) const;
    void SyncParameters();
    void SyncPlace();
    void StartOnDevice();

    State state_ = State::Stopped;
    float time_ = 0.0f;
    float length_ = 0.0f;
    float sentVolume_ = -1.0f;
    float sentPitch_ = -1.0f;
    Vec3 sentPosition_{0.0f};
    Vec3 sentVelocity_{0.0f};
    VelocityTracker motion_;
    bool deferStart_ = false;    // the next Play waits for the first Update
    bool startPending_ = false;  // playing, not yet started on the device
};

}  // namespace sky
