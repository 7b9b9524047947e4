#include <gtest/gtest.h>

#include <cmath>

#include "desktop/AudioMeasure.h"
#include "desktop/AudioSynth.h"
#include "desktop/AudioSynthDsp.h"
#include "engine/audio/StandardClips.h"

namespace sky::desktop {
namespace {

using test::Measure;
using test::ToFloat;

// Every clip at both rates a device mixes at: loud enough, never at full scale, no
// offset, nothing above 16 kHz (a tone that folds past the rate's limit lands up
// there), and silence at both ends of a one-shot.
TEST(AudioSynth, EveryClipIsBandLimitedCentredAndStartsAndEndsAtSilence) {
    for (const int rate : {48000, 44100}) {
        for (const clips::StandardClip& clip : clips::kStandardClips) {
            SCOPED_TRACE(std::string(clip.name) + " at " + std::to_string(rate));
            const std::vector<float> s = ToFloat(SynthesizeClip(clip.name, rate).samples);
            ASSERT_EQ(s.size(), static_cast<std::size_t>(std::lround(clip.length * static_cast<float>(rate))));
            const test::SoundFigures f = Measure(s, rate);
            EXPECT_GT(f.peak, 0.2f);
            EXPECT_LE(f.peak, 0.9f) << "no headroom left for the mix";
            EXPECT_LT(std::fabs(f.mean), 0.003f) << "an offset";
            EXPECT_LT(f.highBandDb, -70.0f) << "power above 16 kHz";
            EXPECT_LT(f.highLineDb, -70.0f) << "a line at " << f.highLineHz << " Hz";
            if (clip.loops) continue;
            EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts with a step";
            EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends with a step";
        }
    }
}

// A click at a loop's seam is a step, and a step spreads over the whole spectrum:
// a window over the seam of a repeating loop holds no more high band than the clip
// holds anywhere else.
TEST(AudioSynth, LoopsRepeatWithoutAClick) {
    constexpr int kRate = 48000;
    constexpr std::size_t kWindow = 1024;
    for (const clips::StandardClip& clip : clips::kStandardClips) {
        if (!clip.loops) continue;
        SCOPED_TRACE(clip.name);
        const std::vector<float> s = ToFloat(SynthesizeClip(clip.name, kRate).samples);
        ASSERT_GT(s.size(), 4 * kWindow);
        const float seam = test::HighBandDbAround(s, 0, kWindow, kRate, 14000.0f);
        EXPECT_LT(seam, -60.0f) << "a click where the loop meets itself";
        // The step across the seam is no bigger than the steps beside it.
        float steepest = 0.0f;
        for (std::size_t i = 1; i < 256; ++i) {
            steepest =
                std::max({steepest, std::fabs(s[i] - s[i - 1]), std::fabs(s[s.size() - i] - s[s.size() - i - 1])});
        }
        EXPECT_LE(std::fabs(s.front() - s.back()), 1.5f * steepest + 1e-3f);
    }
}

// The fault the old synthesis had: a square wave drawn sample by sample folds its
// upper harmonics back down; the same tone summed below the cutoff does not.
TEST(AudioSynth, TonesAreSummedBelowTheCutoff) {
    constexpr int kRate = 48000;
    const float hz = 1760.0f;
    std::vector<float> naive(kRate);
    for (std::size_t i = 0; i < naive.size(); ++i)
        naive[i] = std::fmod(hz * static_cast<float>(i) / kRate, 1.0f) < 0.5f ? 0.5f : -0.5f;
    dsp::Buffer limited(kRate, 0.0f);
    dsp::ToneBank bank(kRate, 12000.0f);
    bank.Add(limited, 0, {hz, 1.0f, 0.5f, dsp::Timbre::Reed, {0.01f, 0.0f, 1.0f, 0.01f}}, false);
    EXPECT_GT(Measure(naive, kRate).highBandDb, -40.0f) << "the check itself no longer sees aliasing";
    EXPECT_LT(Measure(limited, kRate).highBandDb, -90.0f);
}

TEST(AudioSynth, EnvelopesRiseAndFallWithoutASlope) {
    const dsp::Envelope e{0.01f, 5.0f, 0.5f, 0.05f};
    // clang-format off
    struct Case { float t; float expected; float tolerance; const char* why; };
    const Case cases[] = {
        {0.0f, 0.0f, 1e-6f, "a note starts from silence"},
        {0.0005f, 0.0062f, 1e-3f, "and leaves it gently (raised cosine)"},
        {0.01f, 1.0f, 1e-3f, "the attack's top"},
        {0.99999f, 0.0f, 1e-4f, "the release meets silence at the note's end"},
        {1.0f, 0.0f, 0.0f, "nothing after the end"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(e.At(c.t, 1.0f), c.expected, c.tolerance) << c.why;
}

}  // namespace
}  // namespace sky::desktop
