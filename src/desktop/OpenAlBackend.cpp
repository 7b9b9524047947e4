#include "desktop/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "desktop/AudioSynth.h"
#include "engine/audio/StandardClips.h"
#include "engine/audio/WavFile.h"
#include "engine/base/Log.h"

namespace sky::desktop {
namespace {

std::uint64_t Key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }
// The engine's frame to OpenAL's (right-handed like OpenGL): z flips.
Vec3 ToAl(Vec3 p) { return Vec3(p.x, p.y, -p.z); }

}  // namespace

struct OpenAlBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<std::string, ALuint, std::less<>> buffers;
    std::map<std::uint64_t, ALuint> sources;
    std::vector<ALuint> oneShots;
    float master = 1.0f;
    bool muted = false;

    ALuint Buffer(const std::string& name, const std::string& file = {}) {
        auto found = buffers.find(name);
        if (found != buffers.end()) return found->second;
        ALuint buffer = 0;
        ClipSamples clip = SynthesizeClip(name);
        if (clip.samples.empty() && !file.empty()) {
            if (std::optional<WavData> wav = ReadWav(file)) {
                clip.sampleRate = wav->sampleRate;
                clip.samples = std::move(wav->samples);
            }
        }
        if (!clip.samples.empty()) {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                         static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
        }
        buffers.emplace(name, buffer);
        return buffer;
    }

    ALuint SourceFor(ObjectId id) {
        auto found = sources.find(Key(id));
        if (found != sources.end()) return found->second;
        ALuint s = 0;
        alGenSources(1, &s);
        sources.emplace(Key(id), s);
        return s;
    }
    ALuint Existing(ObjectId id) const {
        auto found = sources.find(Key(id));
        return found == sources.end() ? 0 : found->second;
    }
    static void Place(ALuint s, bool spatial) {
        alSourcei(s, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
        if (!spatial) alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(s, AL_REFERENCE_DISTANCE, 8.0f);
        alSourcef(s, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
    }
    void ApplyGain() { alListenerf(AL_GAIN, muted ? 0.0f : master); }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(Log& log) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Synthesise every standard clip now, so the first play of each has no hitch.
    for (const clips::StandardClip& clip : clips::kStandardClips) impl->Buffer(std::string(clip.name));
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);  // NULL when the driver names none
    log.Info(std::string("Audio: playing through ") + (name && *name ? name : "an unnamed device"));
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlBackend::~OpenAlBackend() {
    for (auto& [key, s] : impl_->sources) alDeleteSources(1, &s);
    for (ALuint s : impl_->oneShots) alDeleteSources(1, &s);
    for (auto& [name, b] : impl_->buffers) {
        if (b) alDeleteBuffers(1, &b);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

void OpenAlBackend::Start(ObjectId source, const AudioClip& clip, float fromTime, float volume, float pitch, bool loop,
                          bool spatial) {
    const ALuint buffer = impl_->Buffer(clip.name, clip.file);
    const ALuint s = impl_->SourceFor(source);
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) return;
    Impl::Place(s, spatial);
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, volume);
    alSourcef(s, AL_PITCH, std::max(pitch, 0.01f));
    alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, fromTime));
    alSourcePlay(s);
}

void OpenAlBackend::Stop(ObjectId source) {
    auto found = impl_->sources.find(Key(source));
    if (found == impl_->sources.end()) return;
    alSourceStop(found->second);
    alDeleteSources(1, &found->second);
    impl_->sources.erase(found);
}
void OpenAlBackend::Pause(ObjectId source) {
    if (ALuint s = impl_->Existing(source)) alSourcePause(s);
}
void OpenAlBackend::Resume(ObjectId source) {
    if (ALuint s = impl_->Existing(source)) alSourcePlay(s);
}
void OpenAlBackend::Seek(ObjectId source, float time) {
    if (ALuint s = impl_->Existing(source)) alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, time));
}
void OpenAlBackend::SetVolume(ObjectId source, float volume) {
    if (ALuint s = impl_->Existing(source)) alSourcef(s, AL_GAIN, volume);
}
void OpenAlBackend::SetPitch(ObjectId source, float pitch) {
    // OpenAL cannot hold a position at pitch 0; pause-like slowness is the nearest.
    if (ALuint s = impl_->Existing(source)) alSourcef(s, AL_PITCH, std::max(pitch, 0.01f));
}
void OpenAlBackend::SetPosition(ObjectId source, Vec3 position) {
    const Vec3 p = ToAl(position);
    if (ALuint s = impl_->Existing(source)) alSource3f(s, AL_POSITION, p.x, p.y, p.z);
}

void OpenAlBackend::PlayOneShot(ObjectId source, const AudioClip& clip, float volume, float pitch, bool spatial) {
    const ALuint buffer = impl_->Buffer(clip.name, clip.file);
    if (!buffer) return;
    ALuint s = 0;
    alGenSources(1, &s);
    Impl::Place(s, spatial);
    if (spatial) {
        if (ALuint owner = impl_->Existing(source)) {
            ALfloat p[3];
            alGetSourcefv(owner, AL_POSITION, p);
            alSourcefv(s, AL_POSITION, p);
        }
    }
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(s, AL_GAIN, volume);
    alSourcef(s, AL_PITCH, std::max(pitch, 0.01f));
    alSourcePlay(s);
    impl_->oneShots.push_back(s);
}

void OpenAlBackend::SetMasterVolume(float volume) {
    impl_->master = volume;
    impl_->ApplyGain();
}

void OpenAlBackend::SetMuted(bool muted) {
    impl_->muted = muted;
    impl_->ApplyGain();
}

void OpenAlBackend::Update(double, Vec3 listenerPosition, Quat listenerRotation) {
    const Vec3 p = ToAl(listenerPosition);
    const Vec3 at = ToAl(listenerRotation * Vec3(0, 0, 1));
    const Vec3 up = ToAl(listenerRotation * Vec3(0, 1, 0));
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
    // Sources free themselves once they have played to the end (OpenAL has only a
    // few hundred); a paused one keeps its place.
    std::erase_if(impl_->sources, [](auto& entry) {
        ALint state = 0;
        alGetSourcei(entry.second, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) return false;
        alDeleteSources(1, &entry.second);
        return true;
    });
    std::erase_if(impl_->oneShots, [](ALuint s) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
        alDeleteSources(1, &s);
        return true;
    });
}

}  // namespace sky::desktop
