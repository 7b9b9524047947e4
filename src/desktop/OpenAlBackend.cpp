#include "desktop/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
// The browser's OpenAL (over Web Audio) has neither the resampler nor the limiter
// extension, nor their header.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define SKY_AL_SOFT_EXTENSIONS 1
#else
#define SKY_AL_SOFT_EXTENSIONS 0
#endif

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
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

// Every clip peaks at 0.85 or below and a level plays a handful at once: the mix
// runs this far below full scale, and the device's limiter catches what is left.
constexpr float kHeadroom = 0.7f;
// Full volume up to this distance, then falling as reference / distance.
constexpr float kReferenceDistance = 12.0f;
// How long a change of gain is given before the next step: the device mixes in
// periods of up to about 25 ms and ramps a gain over one period, but only once the
// voice has been mixed at least once.
constexpr double kFadeSeconds = 0.06;
// Half the real shift: a jet passing at 200 m/s would otherwise leap a fifth.
constexpr float kDopplerFactor = 0.5f;

// The best resampler the device offers for sources played off their own rate (the
// engine loops, the recorded voices): a band-limited one keeps a pitched-up loop
// from folding back. Its index and name; none without the extension.
struct Resampler {
    ALint index;
    std::string name;
};
std::optional<Resampler> SincResampler() {
#if !SKY_AL_SOFT_EXTENSIONS
    return std::nullopt;
#else
    if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return std::nullopt;
    auto names = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
    if (!names) return std::nullopt;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    std::optional<Resampler> best;
    for (ALint i = 0; i < count; ++i) {
        const ALchar* name = names(AL_RESAMPLER_NAME_SOFT, i);
        // The sinc ones come last, the longest last of all.
        if (name && std::strstr(name, "inc")) best = Resampler{i, name};
    }
    return best;
#endif
}

}  // namespace

struct OpenAlBackend::Impl {
    // A source of the engine's, and what its gain is heading for: loops fade in from
    // silence, and every source fades out before it pauses or stops, so none starts
    // or stops on a step.
    struct Voice {
        ALuint source = 0;
        float gain = 0.0f;
        bool fadeIn = false;   // playing silent until `wait` runs out, then raised
        bool pausing = false;  // silenced, paused once `wait` runs out
        double wait = 0.0;
    };
    struct Fading {
        ALuint source;
        double wait;
    };
    struct Place {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int rate = kSynthRate;
    std::optional<Resampler> resampler;
    std::map<std::string, ALuint, std::less<>> buffers;
    std::map<std::uint64_t, Voice> voices;
    std::map<std::uint64_t, Place> places;
    std::vector<ALuint> oneShots;
    std::vector<Fading> fading;  // stopped sources, silenced and deleted once faded
    float master = 1.0f;
    bool muted = false;

    ALuint Buffer(const std::string& name, const std::string& file = {}) {
        auto found = buffers.find(name);
        if (found != buffers.end()) return found->second;
        ALuint buffer = 0;
        ClipSamples clip = SynthesizeClip(name, rate);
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

    Voice& VoiceFor(ObjectId id) {
        Voice& v = voices[Key(id)];
        if (!v.source) alGenSources(1, &v.source);
        return v;
    }
    ALuint Existing(ObjectId id) const {
        auto found = voices.find(Key(id));
        return found == voices.end() ? 0 : found->second.source;
    }
    void Setup(ALuint s, ObjectId owner, bool spatial) const {
        alSourcei(s, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
        alSourcef(s, AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(s, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
#if SKY_AL_SOFT_EXTENSIONS
        if (resampler) alSourcei(s, AL_SOURCE_RESAMPLER_SOFT, resampler->index);
#endif
        Vec3 p{0.0f}, v{0.0f};
        if (auto found = places.find(Key(owner)); spatial && found != places.end()) {
            p = ToAl(found->second.position);
            v = ToAl(found->second.velocity);
        }
        alSource3f(s, AL_POSITION, p.x, p.y, p.z);
        alSource3f(s, AL_VELOCITY, v.x, v.y, v.z);
    }
    // A stopped source falls silent over this mixing period and goes at the next frame.
    void Retire(ALuint s) {
        alSourcef(s, AL_GAIN, 0.0f);
        fading.push_back({s, kFadeSeconds});
    }
    void ApplyGain() { alListenerf(AL_GAIN, muted ? 0.0f : master * kHeadroom); }
    void SweepFinished(double seconds);
    void StepFades(double seconds);
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(Log& log) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // Ask for the device's limiter: the last guard of the master against clipping.
    std::vector<ALCint> attributes;
#if SKY_AL_SOFT_EXTENSIONS
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) attributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
#endif
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // Clips made at the rate the device mixes at are never resampled at their own pitch.
    if (rate >= 8000) impl->rate = rate;
    impl->resampler = SincResampler();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(kDopplerFactor);
    impl->ApplyGain();
    // Synthesise every standard clip now, so the first play of each has no hitch.
    for (const clips::StandardClip& clip : clips::kStandardClips) impl->Buffer(std::string(clip.name));
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);  // NULL when the driver names none
    log.Info(std::string("Audio: playing through ") + (name && *name ? name : "an unnamed device") + " at " +
             std::to_string(impl->rate) + " Hz, resampling with " +
             (impl->resampler ? impl->resampler->name : std::string("the device's default")));
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlBackend::~OpenAlBackend() {
    for (auto& [key, v] : impl_->voices) alDeleteSources(1, &v.source);
    for (ALuint s : impl_->oneShots) alDeleteSources(1, &s);
    for (const Impl::Fading& f : impl_->fading) alDeleteSources(1, &f.source);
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
    // A restart of a playing loop hands the old voice to the fader and takes a new one.
    if (auto found = impl_->voices.find(Key(source)); found != impl_->voices.end()) {
        impl_->Retire(found->second.source);
        impl_->voices.erase(found);
    }
    if (!buffer) return;
    Impl::Voice& v = impl_->VoiceFor(source);
    impl_->Setup(v.source, source, spatial);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    v.gain = volume;
    v.fadeIn = loop;
    v.wait = kFadeSeconds;
    alSourcef(v.source, AL_GAIN, loop ? 0.0f : volume);
    alSourcef(v.source, AL_PITCH, std::max(pitch, 0.01f));
    alSourcef(v.source, AL_SEC_OFFSET, std::max(0.0f, fromTime));
    alSourcePlay(v.source);
}

void OpenAlBackend::Stop(ObjectId source) {
    auto found = impl_->voices.find(Key(source));
    if (found == impl_->voices.end()) return;
    impl_->Retire(found->second.source);
    impl_->voices.erase(found);
}
void OpenAlBackend::Pause(ObjectId source) {
    auto found = impl_->voices.find(Key(source));
    if (found == impl_->voices.end()) return;
    found->second.pausing = true;
    found->second.fadeIn = false;
    found->second.wait = kFadeSeconds;
    alSourcef(found->second.source, AL_GAIN, 0.0f);
}
void OpenAlBackend::Resume(ObjectId source) {
    auto found = impl_->voices.find(Key(source));
    if (found == impl_->voices.end()) return;
    Impl::Voice& v = found->second;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    v.pausing = false;
    v.fadeIn = true;  // from the silence it paused in
    v.wait = kFadeSeconds;
    if (state == AL_PAUSED) alSourcePlay(v.source);
}
void OpenAlBackend::Seek(ObjectId source, float time) {
    if (ALuint s = impl_->Existing(source)) alSourcef(s, AL_SEC_OFFSET, std::max(0.0f, time));
}
void OpenAlBackend::SetVolume(ObjectId source, float volume) {
    auto found = impl_->voices.find(Key(source));
    if (found == impl_->voices.end()) return;
    found->second.gain = volume;
    if (!found->second.fadeIn && !found->second.pausing) alSourcef(found->second.source, AL_GAIN, volume);
}
void OpenAlBackend::SetPitch(ObjectId source, float pitch) {
    // OpenAL cannot hold a position at pitch 0; pause-like slowness is the nearest.
    if (ALuint s = impl_->Existing(source)) alSourcef(s, AL_PITCH, std::max(pitch, 0.01f));
}
void OpenAlBackend::SetPosition(ObjectId source, Vec3 position) {
    impl_->places[Key(source)].position = position;
    const Vec3 p = ToAl(position);
    if (ALuint s = impl_->Existing(source)) alSource3f(s, AL_POSITION, p.x, p.y, p.z);
}
void OpenAlBackend::SetVelocity(ObjectId source, Vec3 velocity) {
    impl_->places[Key(source)].velocity = velocity;
    const Vec3 v = ToAl(velocity);
    if (ALuint s = impl_->Existing(source)) alSource3f(s, AL_VELOCITY, v.x, v.y, v.z);
}
void OpenAlBackend::SetListenerVelocity(Vec3 velocity) {
    const Vec3 v = ToAl(velocity);
    alListener3f(AL_VELOCITY, v.x, v.y, v.z);
}

void OpenAlBackend::PlayOneShot(ObjectId source, const AudioClip& clip, float volume, float pitch, bool spatial) {
    const ALuint buffer = impl_->Buffer(clip.name, clip.file);
    if (!buffer) return;
    ALuint s = 0;
    alGenSources(1, &s);
    impl_->Setup(s, source, spatial);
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

void OpenAlBackend::Impl::SweepFinished(double seconds) {
    std::erase_if(fading, [seconds](Fading& f) {
        f.wait -= seconds;
        if (f.wait > 0.0) return false;
        alSourceStop(f.source);
        alDeleteSources(1, &f.source);
        return true;
    });
    // Sources free themselves once they have played to the end (OpenAL has only a
    // few hundred); a paused one keeps its place.
    std::erase_if(voices, [this](auto& entry) {
        ALint state = 0;
        alGetSourcei(entry.second.source, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) return false;
        alDeleteSources(1, &entry.second.source);
        places.erase(entry.first);
        return true;
    });
    // Sources that only ever fired one-shots leave their place behind; forget those
    // now and then (a new shot sends its place again).
    if (places.size() > 4096) std::erase_if(places, [this](auto& e) { return !voices.count(e.first); });
    std::erase_if(oneShots, [](ALuint s) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return false;
        alDeleteSources(1, &s);
        return true;
    });
}

void OpenAlBackend::Impl::StepFades(double seconds) {
    for (auto& [key, v] : voices) {
        if (!v.pausing && !v.fadeIn) continue;
        v.wait -= seconds;
        if (v.wait > 0.0) continue;
        if (v.pausing) alSourcePause(v.source);
        if (v.fadeIn) alSourcef(v.source, AL_GAIN, v.gain);
        v.pausing = v.fadeIn = false;
    }
}

void OpenAlBackend::Update(double realDeltaSeconds, Vec3 listenerPosition, Quat listenerRotation) {
    const Vec3 p = ToAl(listenerPosition);
    const Vec3 at = ToAl(listenerRotation * Vec3(0, 0, 1));
    const Vec3 up = ToAl(listenerRotation * Vec3(0, 1, 0));
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
    impl_->SweepFinished(realDeltaSeconds);
    impl_->StepFades(realDeltaSeconds);
}

}  // namespace sky::desktop
