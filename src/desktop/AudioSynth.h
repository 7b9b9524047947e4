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

inline constexpr int kSynthRate = 22050;

// The samples of a standard clip (see engine/audio/StandardClips.h), exactly as
// long as the library says; empty for a name it does not know. Looping clips begin
// and end at silence so they repeat without a click.
ClipSamples SynthesizeClip(std::string_view name, int sampleRate = kSynthRate);

// The loudest sample, 0..1 of full scale.
float PeakLevel(const std::vector<std::int16_t>& samples);

}  // namespace sky::desktop
