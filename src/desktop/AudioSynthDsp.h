#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The building blocks the clip synthesiser draws with. Every tone is summed from
// sine partials below a cutoff, so nothing folds back past the sample rate's limit;
// noise is filtered before it is used; notes rise and fall on raised cosines, so
// nothing starts or stops with a step.
namespace sky::desktop::dsp {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

using Buffer = std::vector<float>;

// The colour of a tone: how strong each harmonic is.
enum class Timbre {
    Sine,    // the fundamental alone
    Soft,    // a flute: a little second and third
    Reed,    // a clarinet: odd harmonics falling slowly
    Bright,  // a string pad: every harmonic at 1/k, rolled off towards the top
    Organ,   // a round bass: the first four harmonics
};

float HarmonicAmplitude(Timbre timbre, int k);

// One cycle of a tone, summed from its harmonics below `cutoffHz`; read by phase in
// cycles with linear interpolation between table entries.
class Wavetable {
public:
    Wavetable(Timbre timbre, float hz, float cutoffHz);
    float At(double phase) const;

private:
    std::vector<float> table_;
};

// Filters of the usual cookbook form, one sample at a time.
class Biquad {
public:
    static Biquad LowPass(float hz, float q, int rate);
    static Biquad HighPass(float hz, float q, int rate);
    static Biquad BandPass(float hz, float q, int rate);
    float Process(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// White noise from a fixed seed, so every start sounds the same.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 12345u) : state_(seed) {}
    float Next();

private:
    std::uint32_t state_;
};

// 0 at 0, 1 at 1, with no slope at either end.
float RaisedCosine(float x);

// A note's loudness at t seconds into a note of `length` seconds: a raised-cosine
// attack, an exponential fall towards `sustain`, and a raised-cosine release that
// reaches exactly 0 at `length`.
struct Envelope {
    float attack = 0.01f;
    float decay = 0.0f;  // 1/s towards sustain; 0 holds the attack's level
    float sustain = 1.0f;
    float release = 0.05f;
    float At(float t, float length) const;
};

struct ToneSpec {
    float hz;
    float seconds;
    float gain;
    Timbre timbre;
    Envelope envelope;
};

// Renders tones at one rate below one cutoff, keeping each table it builds for the
// next note of the same pitch.
class ToneBank {
public:
    ToneBank(int rate, float cutoffHz) : rate_(rate), cutoffHz_(cutoffHz) {}
    // Adds `tone` starting at sample `from`. With `wrap` the samples past the end go
    // on at the start, so a loop hears its own tails.
    void Add(Buffer& out, std::size_t from, const ToneSpec& tone, bool wrap);
    int rate() const { return rate_; }

private:
    const Wavetable& Table(Timbre timbre, float hz);

    int rate_;
    float cutoffHz_;
    std::map<std::pair<int, float>, Wavetable> tables_;
};

// A frequency moved to the nearest whole number of cycles in `loopSeconds`, so a
// tone held through a loop meets itself at the seam.
float LoopFrequency(float hz, float loopSeconds);

// Folds the samples past `length` back over the start with an equal-power cross-fade
// of `fade` samples and cuts the buffer to `length`: noise rendered a little longer
// than its loop then repeats with no seam.
void FoldLoop(Buffer& b, std::size_t length, std::size_t fade);

// Removes the average, so a clip carries no offset.
void RemoveMean(Buffer& b);
// Scales so the loudest sample is `peak`.
void Normalize(Buffer& b, float peak);

}  // namespace sky::desktop::dsp
