/*
 * Plays a clip by keeping its own clock and state and mirroring them to the audio backend under
 * the component's id. Play resolves the clip and either starts the device at once or leaves that
 * to the next Update. Update advances the clock, handles the end of the clip and then sends
 * whatever changed, judged against the sent values that StartOnDevice first fills in.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace sky {

void AudioSource::Reflect(ClassBuilder<AudioSource>& c) {
    c.Action("Play", &AudioSource::Play);
    c.Action("Stop", &AudioSource::Stop);
    c.Action("Pause", &AudioSource::Pause);
    c.Action("UnPause", &AudioSource::UnPause);
    c.Field("clip", &AudioSource::clip);
    c.Field("volume", &AudioSource::volume);
    c.Field("pitch", &AudioSource::pitch);
    c.Field("loop", &AudioSource::loop);
    c.Field("mute", &AudioSource::mute);
    c.Field("playOnAwake", &AudioSource::playOnAwake);
    c.Field("spatial", &AudioSource::spatial);
    c.Field("time", &AudioSource::time_);
}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

const AudioClip* AudioSource::Resolve(const std::string& name) const {
    if (name.empty()) return nullptr;  // no clip set: a quiet no-op, like any missing optional reference
    const AudioClip* found = engine().audio().FindClip(name);
    if (!found) engine().log().Error("AudioSource '" + gameObject().Path() + "': no clip named '" + name + "'");
    return found;
}

void AudioSource::Play() {
    // The flag is taken and cleared before any early return, so a refused Play cannot make a later
    // one wait.
    const bool defer = deferStart_;
    deferStart_ = false;
    if (!IsLive()) return;
    const AudioClip* c = Resolve(clip);
    if (!c) return;
    // A start still pending has not reached the device, so there is nothing there to stop.
    if (state_ != State::Stopped && !startPending_) engine().audio().backend().Stop(Id());
    state_ = State::Playing;
    time_ = 0.0f;
    length_ = c->length;
    startPending_ = defer;
    if (!defer) StartOnDevice();
}

void AudioSource::StartOnDevice() {
    const AudioClip* c = engine().audio().FindClip(clip);
    if (!c) return;
    AudioBackend& backend = engine().audio().backend();
    sentVolume_ = EffectiveVolume();
    sentPitch_ = pitch;
    // Starts from time_ rather than 0, so a SetTime made while the start was pending is kept.
    backend.Start(Id(), *c, time_, sentVolume_, sentPitch_, loop, spatial);
    if (spatial) {
        sentPosition_ = transform().position();
        backend.SetPosition(Id(), sentPosition_);
        sentVelocity_ = motion_.velocity();
        backend.SetVelocity(Id(), sentVelocity_);
    }
    // A source paused before its deferred start must be paused again here, as Start would
    // otherwise set it sounding.
    if (state_ == State::Paused) backend.Pause(Id());
}

void AudioSource::Stop() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    startPending_ = false;
    time_ = 0.0f;
    engine().audio().backend().Stop(Id());
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    engine().audio().backend().Pause(Id());
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    engine().audio().backend().Resume(Id());
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!IsLive()) return;
    const AudioClip* c = Resolve(clipName);
    if (!c) return;
    // The scale can raise a quiet source but not pass full volume: 0.8 at scale 2 gives 1.6, sent
    // as 1. A muted source stays at 0.
    const float v = std::clamp(EffectiveVolume() * volumeScale, 0.0f, 1.0f);
    AudioBackend& backend = engine().audio().backend();
    if (spatial) {
        // A source that only fires one-shots has never been placed: the shot is heard where it is now.
        sentPosition_ = transform().position();
        backend.SetPosition(Id(), sentPosition_);
        sentVelocity_ = motion_.velocity();
        backend.SetVelocity(Id(), sentVelocity_);
    }
    backend.PlayOneShot(Id(), *c, v, pitch, spatial);
}

void AudioSource::SetTime(float seconds) {
    if (state_ == State::Stopped) return;
    time_ = std::clamp(seconds, 0.0f, length_);
    engine().audio().backend().Seek(Id(), time_);
}

void AudioSource::OnEnable() {
    if (!playOnAwake) return;
    // Play uses up this flag in the next call, so only the start made on enabling is deferred, and
    // only for a spatial source.
    deferStart_ = spatial;
    Play();
}

void AudioSource::OnDisable() {
    Stop();
    // Clears the tracked motion, so a move made while disabled does not count as speed after the
    // next enable.
    motion_.Reset();
}

void AudioSource::Update() {
    // Fed before the pending start below, which sends the tracker's velocity to the device.
    if (spatial) motion_.Feed(transform().position(), engine().time().unscaledDeltaTime());
    if (startPending_) {
        startPending_ = false;
        if (state_ != State::Stopped) StartOnDevice();
    }
    if (state_ == State::Playing) {
        // A negative pitch counts as 0, so the clock holds still and never runs backwards.
        time_ += engine().time().unscaledDeltaTime() * std::max(pitch, 0.0f);
        if (time_ >= length_) {
            // A looping clip of zero length stops too, since the fmod below would divide by zero.
            if (!loop || length_ <= 0.0f) {
                Stop();
                return;
            }
            // Keeps the overshoot, even past several loops: 4.5 s into a 2 s clip becomes 0.5. The
            // device was given the loop flag at its start, so no seek is sent.
            time_ = std::fmod(time_, length_);
        }
    }
    // Paused sources are synced as well, so changes made during a pause have reached the device
    // before it resumes.
    if (state_ != State::Stopped) SyncParameters();
}

void AudioSource::SyncParameters() {
    AudioBackend& backend = engine().audio().backend();
    // Sends only differences, so an unchanged source costs no backend calls.
    if (const float v = EffectiveVolume(); v != sentVolume_) {
        sentVolume_ = v;
        backend.SetVolume(Id(), v);
    }
    if (pitch != sentPitch_) {
        sentPitch_ = pitch;
        backend.SetPitch(Id(), pitch);
    }
    if (spatial) SyncPlace();
}

void AudioSource::SyncPlace() {
    AudioBackend& backend = engine().audio().backend();
    if (const Vec3 p = transform().position(); p != sentPosition_) {
        sentPosition_ = p;
        backend.SetPosition(Id(), p);
    }
    // A tenth of a metre a second moves no pitch anyone hears.
    if (glm::length(motion_.velocity() - sentVelocity_) > 0.1f) {
        // The comparison is with the last velocity sent, not the last frame's, so slow changes add
        // up: from 0, speeds of 0.06 and 0.09 are held back and 0.12 is sent.
        sentVelocity_ = motion_.velocity();
        backend.SetVelocity(Id(), sentVelocity_);
    }
}

}  // namespace sky
