#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sky::test {

// What the sound tests read off a stretch of samples (full scale is 1).
struct SoundFigures {
    float peak = 0.0f;
    float rms = 0.0f;
    float mean = 0.0f;
    // The power above `highHz` against the whole, in dB (-200 for none at all).
    float highBandDb = -200.0f;
    // The frequency of the strongest spectral line above `highHz`, and how far it
    // stands below the strongest line of the whole spectrum, in dB.
    float highLineHz = 0.0f;
    float highLineDb = -200.0f;
};

std::vector<float> ToFloat(const std::vector<std::int16_t>& samples);

// Averages Hann-windowed spectra of 4096 samples, end to end (fewer when the stretch is
// shorter), so a steady line stands out from noise.
SoundFigures Measure(const std::vector<float>& samples, int rate, float highHz = 16000.0f);

// The power above `highHz` against the whole, in dB, of one window of `size`
// samples centred on `at`; the samples are read round the end (for a loop's seam).
float HighBandDbAround(const std::vector<float>& loop, std::size_t at, std::size_t size, int rate, float highHz);

}  // namespace sky::test
