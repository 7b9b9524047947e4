#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace sky {

// An effect the desktop simulates and draws from these settings: `kind` picks the
// look ("confetti", "explosion", "boost", "rain", "smoke", "sparks", ...). Headless
// it is the effect's clock: it plays for `duration` seconds (then stops unless it
// loops), and its particles linger for `startLifetime` after emission stops.
// With playOnAwake it starts whenever it becomes live.
class ParticleSystem : public Component {
    SKY_COMPONENT(ParticleSystem)
public:
    static void Reflect(ClassBuilder<ParticleSystem>& c);

    std::string kind = "smoke";
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles per second
    int burst = 0;               // particles at the start of each cycle
    int maxParticles = 1000;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color color = kWhite;
    float simulationSpeed = 1.0f;
    bool unscaledTime = false;

    // Starts from the beginning, or resumes when paused; nothing while it plays.
    void Play();
    // Stops emitting; the particles already out live on.
    void Stop();
    // Removes the particles out; a playing system keeps emitting.
    void Clear();
    void Pause();

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const { return isPlaying(); }
    // Playing, or particles still out.
    bool IsAlive() const { return isPlaying() || lingering_ > 0.0f; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    State state_ = State::Stopped;
    State pausedFrom_ = State::Stopped;
    float time_ = 0.0f;
    float lingering_ = 0.0f;  // seconds the last particles still live
};

}  // namespace sky
