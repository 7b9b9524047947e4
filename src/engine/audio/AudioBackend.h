#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handles.h"

namespace sky {

// A sound the game can play: its name and length. The desktop synthesises the
// samples by name; the engine needs only the length to know when a clip ends.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    // A recorded clip: the WAV file the device plays (see WavFile.h); empty for the
    // sounds the desktop synthesises by name.
    std::string file;
};

// What a playing source asks of the sound device, by source id. Volumes arrive
// with the source's mute applied; the master volume comes separately. Called on the
// main thread, during the frame.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void Start(ObjectId source, const AudioClip& clip, float fromTime, float volume, float pitch, bool loop,
                       bool spatial) = 0;
    virtual void Stop(ObjectId source) = 0;
    virtual void Pause(ObjectId source) = 0;
    virtual void Resume(ObjectId source) = 0;
    virtual void Seek(ObjectId source, float time) = 0;
    virtual void SetVolume(ObjectId source, float volume) = 0;
    virtual void SetPitch(ObjectId source, float pitch) = 0;
    virtual void SetPosition(ObjectId source, Vec3 position) = 0;
    // Metres a second in the engine's frame, for the pitch shift of a passing sound;
    // sent with the position of a spatial source, and once a frame for the listener.
    virtual void SetVelocity(ObjectId source, Vec3 velocity) = 0;
    virtual void SetListenerVelocity(Vec3 velocity) = 0;
    // Plays over whatever the source is playing; it cannot be stopped.
    virtual void PlayOneShot(ObjectId source, const AudioClip& clip, float volume, float pitch, bool spatial) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Once a frame, after the game's updates, with the listener's pose.
    virtual void Update(double realDeltaSeconds, Vec3 listenerPosition, Quat listenerRotation) = 0;
};

enum class AudioCallKind { Start, Stop, Pause, Resume, Seek, Volume, Pitch, OneShot, MasterVolume };

struct AudioCall {
    AudioCallKind kind;
    ObjectId source;
    std::string clip;
    float value = 0.0f;  // volume, or the time for Start and Seek
    float pitch = 1.0f;
};

// Plays nothing and keeps a record of the calls for tests (positions, velocities
// and frame updates are only counted or kept as the last one). The record keeps the latest kMaxCalls calls.
class NullAudioBackend final : public AudioBackend {
public:
    static constexpr std::size_t kMaxCalls = 4096;

    void Start(ObjectId source, const AudioClip& clip, float fromTime, float volume, float pitch, bool loop,
               bool spatial) override;
    void Stop(ObjectId source) override { Note({AudioCallKind::Stop, source}); }
    void Pause(ObjectId source) override { Note({AudioCallKind::Pause, source}); }
    void Resume(ObjectId source) override { Note({AudioCallKind::Resume, source}); }
    void Seek(ObjectId source, float time) override { Note({AudioCallKind::Seek, source, {}, time}); }
    void SetVolume(ObjectId source, float volume) override { Note({AudioCallKind::Volume, source, {}, volume}); }
    void SetPitch(ObjectId source, float pitch) override { Note({AudioCallKind::Pitch, source, {}, 0.0f, pitch}); }
    void SetPosition(ObjectId source, Vec3 position) override {
        ++positionUpdates_;
        positions_[source.index] = position;
    }
    void SetVelocity(ObjectId source, Vec3 velocity) override { velocities_[source.index] = velocity; }
    void SetListenerVelocity(Vec3 velocity) override { listenerVelocity_ = velocity; }
    void PlayOneShot(ObjectId source, const AudioClip& clip, float volume, float pitch, bool spatial) override;
    void SetMasterVolume(float volume) override { Note({AudioCallKind::MasterVolume, {}, {}, volume}); }
    void Update(double, Vec3, Quat) override { ++frames_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<AudioCall> CallsOf(AudioCallKind kind) const;
    void Clear() { calls_.clear(); }
    std::size_t positionUpdates() const { return positionUpdates_; }
    std::size_t frames() const { return frames_; }
    // The last position and velocity sent for a source (by its id's index), and the
    // listener's velocity.
    Vec3 positionOf(ObjectId source) const;
    Vec3 velocityOf(ObjectId source) const;
    Vec3 listenerVelocity() const { return listenerVelocity_; }

private:
    void Note(AudioCall call);

    std::vector<AudioCall> calls_;
    std::size_t positionUpdates_ = 0;
    std::size_t frames_ = 0;
    std::map<std::uint32_t, Vec3> positions_;
    std::map<std::uint32_t, Vec3> velocities_;
    Vec3 listenerVelocity_{0.0f};
};

}  // namespace sky
