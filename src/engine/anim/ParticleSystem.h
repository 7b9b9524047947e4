#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace sky {

// One particle of an effect, in the world frame.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float life = 1.0f;
};

// An effect simulated in its Update from these settings: `kind` picks how particles
// start and move ("confetti", "explosion", "boost", "rain", "smoke", "sparks", ...).
// It plays for `duration` seconds (then stops unless it loops), and its particles
// linger for `startLifetime` after emission stops. With playOnAwake it starts
// whenever it becomes live. The particles draw its own generator, never the game's,
// so an effect changes no game outcome.
class ParticleSystem : public Component {
    SKY_COMPONENT(ParticleSystem)
public:
    ParticleSystem() { SetDrawnAs(DrawnAs::Particles); }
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
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    static constexpr int kMostParticles = 3000;

    void Emit(int count);
    Particle Spawned();
    void Move(float dt);

    State state_ = State::Stopped;
    State pausedFrom_ = State::Stopped;
    float time_ = 0.0f;
    float lingering_ = 0.0f;  // seconds the last particles still live
    bool burstDue_ = false;   // a cycle began: its burst goes out next update
    float emitCarry_ = 0.0f;
    std::vector<Particle> particles_;
    std::minstd_rand rng_{7u};
};

}  // namespace sky
