#include "engine/anim/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace sky {

void ParticleSystem::Reflect(ClassBuilder<ParticleSystem>& c) {
    c.Action("Play", &ParticleSystem::Play);
    c.Action("Stop", &ParticleSystem::Stop);
    c.Action("Clear", &ParticleSystem::Clear);
    c.Action("Pause", &ParticleSystem::Pause);
    c.Field("kind", &ParticleSystem::kind);
    c.Field("duration", &ParticleSystem::duration);
    c.Field("loop", &ParticleSystem::loop);
    c.Field("emissionRate", &ParticleSystem::emissionRate);
    c.Field("playOnAwake", &ParticleSystem::playOnAwake);
}

void ParticleSystem::Play() {
    if (state_ == State::Playing) return;
    if (state_ == State::Paused && pausedFrom_ == State::Playing) {
        state_ = State::Playing;
        return;
    }
    state_ = State::Playing;
    time_ = 0.0f;
}

void ParticleSystem::Stop() {
    if (state_ == State::Stopped) return;
    if (state_ == State::Playing || pausedFrom_ == State::Playing) lingering_ = startLifetime;
    state_ = State::Stopped;
    time_ = 0.0f;
}

void ParticleSystem::Clear() { lingering_ = 0.0f; }

void ParticleSystem::Pause() {
    if (state_ == State::Paused) return;
    pausedFrom_ = state_;
    state_ = State::Paused;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Hidden effects leave nothing behind; shown again they start afresh.
    state_ = State::Stopped;
    time_ = 0.0f;
    lingering_ = 0.0f;
}

void ParticleSystem::Update() {
    if (state_ == State::Paused) return;
    const float dt = (unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime()) *
                     std::max(simulationSpeed, 0.0f);
    if (lingering_ > 0.0f) lingering_ = std::max(0.0f, lingering_ - dt);
    if (state_ != State::Playing) return;
    time_ += dt;
    if (time_ < duration) return;
    if (loop && duration > 0.0f) {
        while (time_ >= duration) time_ -= duration;
        return;
    }
    Stop();
}

}  // namespace sky
