#pragma once

namespace sky {

// Game time runs at the time scale; real (unscaled) time does not stop for a
// pause. During FixedUpdate, deltaTime reads the fixed step.
class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // Longest frame the simulation catches up on; a longer hitch is dropped.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? kFixedDeltaTime : deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    int frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    double unscaledTime_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    float timeScale_ = 1.0f;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace sky
