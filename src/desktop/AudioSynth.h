#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sky::desktop {

// Mono 16-bit samples of one clip.
struct ClipSamples {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// The device's usual rate. The backend synthesises at the rate its device mixes at,
// so a clip played at its own pitch is never resampled.
inline constexpr int kSynthRate = 48000;

// The samples of a standard clip (see engine/audio/StandardClips.h), exactly as
// long as the library says; empty for a name it does not know. Every clip holds
// nothing above about 12 kHz (the engine loops nothing above about 7 kHz, so they
// can be played at twice their pitch), starts and ends at silence, and a looping
// clip's last sample runs on into its first.
ClipSamples SynthesizeClip(std::string_view name, int sampleRate = kSynthRate);

// The loudest sample, 0..1 of full scale.
float PeakLevel(const std::vector<std::int16_t>& samples);

}  // namespace sky::desktop
