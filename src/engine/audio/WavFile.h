#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sky {

// A sound file as the speech tools write it: RIFF/WAVE, 16-bit PCM, any number of
// channels (mixed down to one here).
struct WavData {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // mono

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// Empty when the file cannot be read or is not 16-bit PCM.
std::optional<WavData> ReadWav(const std::string& path);

}  // namespace sky
