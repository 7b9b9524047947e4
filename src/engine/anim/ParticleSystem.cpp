/*
 * Simulates a particle effect: Update ages and moves the live particles, then, while playing,
 * emits new ones and runs the clock that loops or stops the effect. `kind` selects both how
 * Spawned sets up a particle and which gravity and drag Move applies; the two lists of names are
 * separate, and a kind missing from one falls back there on its own. Stop ends emission but lets
 * live particles finish, while Clear and OnDisable remove them at once.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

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
    // Only a pause taken while playing resumes where it left off; after a pause taken while
    // stopped, the effect starts from zero with its burst.
    if (state_ == State::Paused && pausedFrom_ == State::Playing) {
        state_ = State::Playing;
        return;
    }
    state_ = State::Playing;
    time_ = 0.0f;
    burstDue_ = true;
}

void ParticleSystem::Stop() {
    if (state_ == State::Stopped) return;
    // Spawned scales startLifetime by at most 1, so with that setting unchanged this covers the
    // last particle emitted.
    if (state_ == State::Playing || pausedFrom_ == State::Playing) lingering_ = startLifetime;
    state_ = State::Stopped;
    time_ = 0.0f;
}

void ParticleSystem::Clear() {
    lingering_ = 0.0f;
    particles_.clear();
}

void ParticleSystem::Pause() {
    // A second Pause would otherwise store Paused in pausedFrom_, and Play would restart instead
    // of resuming.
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
    particles_.clear();
}

void ParticleSystem::Update() {
    if (state_ == State::Paused) return;
    const float dt = (unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime()) *
                     std::max(simulationSpeed, 0.0f);
    if (lingering_ > 0.0f) lingering_ = std::max(0.0f, lingering_ - dt);
    // Moving first leaves the particles emitted below at their spawn point, with age 0, until the
    // next Update.
    if (dt > 0.0f) Move(dt);
    if (state_ != State::Playing) return;
    if (dt > 0.0f) {
        if (burstDue_) Emit(burst);
        burstDue_ = false;
        // The fraction carries over so that low rates still emit: at 100 a second and a dt of
        // 0.016, 1.6 gives one particle and keeps 0.6, then 2.2 gives two.
        emitCarry_ += emissionRate * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    time_ += dt;
    if (time_ < duration) return;
    // A duration of 0 must not reach the loop below, which would never end by subtracting it.
    if (loop && duration > 0.0f) {
        while (time_ >= duration) time_ -= duration;
        burstDue_ = true;
        return;
    }
    Stop();
}

void ParticleSystem::Emit(int count) {
    // An empty system restarts its random sequence from a seed made of its Id index, so the same
    // settings repeat the same particles.
    if (particles_.empty()) rng_.seed(static_cast<std::uint32_t>(Id().index * 2654435761u + 1u));
    const int room = std::min(maxParticles, kMostParticles) - static_cast<int>(particles_.size());
    for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(Spawned());
}

namespace {

float Uniform(std::minstd_rand& rng, float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }

Vec3 InSphere(std::minstd_rand& rng) {
    for (;;) {
        const Vec3 v{Uniform(rng, -1, 1), Uniform(rng, -1, 1), Uniform(rng, -1, 1)};
        // Corners of the cube are thrown away to keep the spread even in all directions, and
        // points near the centre because callers normalize the result.
        if (glm::dot(v, v) <= 1.0f && glm::dot(v, v) > 1e-4f) return v;
    }
}

// How each kind of effect moves: gravity pulls (up when above 0 for hot gas), drag slows.
struct Motion {
    std::string_view kind;
    float gravity;
    float drag;
};
// clang-format off
constexpr Motion kMotions[] = {
    {"confetti",  -2.5f, 1.2f},
    {"sparks",    -9.8f, 0.0f},
    {"explosion",  0.0f, 2.5f},
    {"smoke",      0.0f, 0.5f},
    {"exhaust",    0.6f, 1.6f},  // hot gas rises a little as it slows
    {"fireball",   2.0f, 3.2f},
    {"flash",      0.0f, 0.0f},
    {"debris",    -9.8f, 0.25f},
};
// clang-format on
Motion MotionOf(const std::string& kind) {
    for (const Motion& m : kMotions) {
        if (m.kind == kind) return m;
    }
    // A kind without an entry, such as rain or boost, keeps its spawn velocity. The result's name
    // is a view of the caller's string and must not outlive it.
    return {kind, 0.0f, 0.0f};
}

}  // namespace

Particle ParticleSystem::Spawned() {
    const Vec3 origin = transform().position();
    // Defaults that the branches below may override. Life is drawn from 60 to 100 % of
    // startLifetime, so particles born together don't all vanish together.
    Particle p{origin,    Vec3(0.0f), Vec4(color.r, color.g, color.b, color.a),
               startSize, 0.0f,       startLifetime * Uniform(rng_, 0.6f, 1.0f)};
    if (kind == "confetti") {
        static const Vec3 palette[] = {
            {1.0f, 0.3f, 0.35f}, {1.0f, 0.8f, 0.2f}, {0.3f, 0.8f, 1.0f}, {0.5f, 1.0f, 0.4f}, {0.9f, 0.4f, 1.0f}};
        p.color = Vec4(palette[std::uniform_int_distribution<int>(0, 4)(rng_)], 1.0f);
        // The upward push of 1.2 exceeds the sphere's radius of 1, so with a positive startSpeed
        // each piece starts upward, at 0.2 to 2.2 times that speed.
        p.velocity = (Vec3(0, 1.2f, 0) + InSphere(rng_)) * startSpeed;
        p.size = startSize * 0.35f;
    } else if (kind == "explosion") {
        p.velocity = glm::normalize(InSphere(rng_)) * startSpeed * Uniform(rng_, 0.3f, 1.0f);
        p.color = Vec4(1.0f, 0.8f, 0.3f, 1.0f);
    } else if (kind == "boost") {
        p.velocity = (-transform().forward() + InSphere(rng_) * 0.15f) * startSpeed;
        p.color = Vec4(0.55f, 0.8f, 1.0f, 0.9f);
        p.size = startSize * 0.6f;
    } else if (kind == "rain") {
        p.position = origin + Vec3(Uniform(rng_, -15, 15), Uniform(rng_, 0, 10), Uniform(rng_, -15, 15));
        p.velocity = Vec3(0, -std::max(startSpeed, 8.0f), 0);
        p.color = Vec4(0.7f, 0.75f, 0.85f, 0.6f);
        p.size = startSize * 0.1f;
    } else if (kind == "sparks") {
        p.velocity = glm::normalize(InSphere(rng_)) * startSpeed;
        p.color = Vec4(1.0f, 0.85f, 0.4f, 1.0f);
        p.size = startSize * 0.15f;
    } else if (kind == "exhaust") {
        p.velocity = (-transform().forward() + InSphere(rng_) * 0.2f) * startSpeed;
        p.size = startSize * Uniform(rng_, 0.8f, 1.2f);
    } else if (kind == "fireball") {
        p.velocity = (glm::normalize(InSphere(rng_)) * Uniform(rng_, 0.2f, 1.0f) + Vec3(0, 0.3f, 0)) * startSpeed;
        p.position += InSphere(rng_) * startSize * 0.4f;
        p.color = Vec4(1.0f, 0.8f, 0.35f, 1.0f);
        p.size = startSize * Uniform(rng_, 0.6f, 1.2f);
    } else if (kind == "flash") {
        p.color = Vec4(1.0f, 0.95f, 0.8f, 1.0f);
    } else if (kind == "debris") {
        p.velocity = (glm::normalize(InSphere(rng_)) + Vec3(0, 0.3f, 0)) * startSpeed * Uniform(rng_, 0.4f, 1.0f);
        // One draw fills all three channels, which gives dark greys without a tint.
        p.color = Vec4(Vec3(Uniform(rng_, 0.1f, 0.22f)), 1.0f);
        p.size = startSize * Uniform(rng_, 0.15f, 0.35f);
    } else {  // smoke and anything unnamed
        p.velocity = (Vec3(0, 1, 0) + InSphere(rng_) * 0.3f) * startSpeed * 0.3f;
        p.position += InSphere(rng_) * startSize * 0.3f;
    }
    return p;
}

void ParticleSystem::Move(float dt) {
    const Motion motion = MotionOf(kind);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += motion.gravity * dt;
        // Without the floor a long step would reverse the motion: drag 3.2 and a dt of 0.5 give a
        // factor of -0.6.
        p.velocity *= std::max(0.0f, 1.0f - motion.drag * dt);
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace sky
