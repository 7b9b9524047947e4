/*
 * Holds the clip library, the master volume, the registered listeners and the backend that sources
 * send their sounds to, and implements the recording backend used when no other is set. Sources
 * look clips up here and call the backend directly; once a frame EndFrame passes on the listener's
 * velocity and pose.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"

namespace sky {

void NullAudioBackend::Note(AudioCall call) {
    // Drops the older half in one go, so the costly shift is rare: at 4096 entries the first 2048
    // go, and the new call makes 2049.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(std::move(call));
}

void NullAudioBackend::Start(ObjectId source, const AudioClip& clip, float fromTime, float volume, float pitch, bool,
                             bool) {
    Note({AudioCallKind::Start, source, clip.name, fromTime, pitch});
    // A Start entry uses its value for the time, so the volume gets an entry of its own right
    // after it.
    Note({AudioCallKind::Volume, source, {}, volume});
}

void NullAudioBackend::PlayOneShot(ObjectId source, const AudioClip& clip, float volume, float pitch, bool) {
    Note({AudioCallKind::OneShot, source, clip.name, volume, pitch});
}

Vec3 NullAudioBackend::positionOf(ObjectId source) const {
    auto found = positions_.find(source.index);
    // A source that never sent a position reads the same as one placed at the origin.
    return found == positions_.end() ? Vec3(0.0f) : found->second;
}

Vec3 NullAudioBackend::velocityOf(ObjectId source) const {
    auto found = velocities_.find(source.index);
    return found == velocities_.end() ? Vec3(0.0f) : found->second;
}

std::vector<AudioCall> NullAudioBackend::CallsOf(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [&](const AudioCall& c) { return c.kind == kind; });
    return out;
}

Audio::Audio(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

Audio::~Audio() = default;

void Audio::SetMasterVolume(float v) {
    // The clamped value is kept as well as sent, because SetBackend has to repeat it to a new
    // backend.
    masterVolume_ = std::clamp(v, 0.0f, 1.0f);
    backend_->SetMasterVolume(masterVolume_);
}

void Audio::AddClip(AudioClip clip) {
    auto it = clips_.find(clip.name);
    if (it != clips_.end()) {
        *it->second = std::move(clip);  // sources hold the name; the address stays
        return;
    }
    // Copied out first: the clip is moved from in the next statement, and the order in which
    // arguments are evaluated is not fixed.
    std::string name = clip.name;
    clips_.emplace(std::move(name), std::make_unique<AudioClip>(std::move(clip)));
}

const AudioClip* Audio::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<const AudioClip*> Audio::Clips() const {
    std::vector<const AudioClip*> out;
    for (const auto& [name, clip] : clips_) out.push_back(clip.get());
    return out;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null selects the silent backend, so backend() has an object to refer to. References to the
    // previous backend end here.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->SetMasterVolume(masterVolume_);
}

AudioListener* Audio::listener() const {
    for (const Ref<AudioListener>& l : listeners_) {
        if (l && l->IsLive()) return l.Get();
    }
    return nullptr;
}

void Audio::AddListener(AudioListener& listener) {
    std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
    listeners_.emplace_back(listener);
}

void Audio::RemoveListener(const AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

void Audio::EndFrame(double realDeltaSeconds) {
    // With no live listener the backend gets the origin and an identity rotation.
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    if (const AudioListener* l = listener()) {
        position = l->transform().position();
        rotation = l->transform().rotation();
    }
    // Sent before Update, so the backend has this frame's velocity when it handles the pose.
    backend_->SetListenerVelocity(listenerMotion_.Feed(position, static_cast<float>(realDeltaSeconds)));
    backend_->Update(realDeltaSeconds, position, rotation);
}

}  // namespace sky
