#pragma once

namespace sky {

class Engine;

// The sound service: master volume and the backend that plays the sources.
class Audio {
public:
    explicit Audio(Engine& engine) : engine_(engine) {}
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float v) { masterVolume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

private:
    Engine& engine_;
    float masterVolume_ = 1.0f;
};

}  // namespace sky
