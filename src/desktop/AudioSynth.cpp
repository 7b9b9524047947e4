/*
 * Renders named sound effects as 16-bit samples from noise, tones and filters. SynthesizeClip
 * looks up the clip's length and loop flag, tries the music synthesizer first, then falls back on
 * a table that pairs each name with a maker function and a peak level. Makers share one Ctx and
 * mix floats at whatever loudness falls out, because the level is set afterwards. One-shots are
 * faded by envelopes and decays, while sustained loops use only parts that repeat exactly over the
 * clip: folded noise, and tones and throbs with whole cycles.
 */
#include "desktop/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "desktop/AudioSynthDsp.h"
#include "desktop/AudioSynthMusic.h"
#include "engine/audio/StandardClips.h"

namespace sky::desktop {
namespace {

using dsp::Biquad;
using dsp::Buffer;
using dsp::Envelope;
using dsp::kTwoPi;
using dsp::Timbre;
using dsp::ToneSpec;

constexpr float kToneCutoff = 12000.0f;
// Engine loops are pitched up to twice their rate: their content stays below this.
constexpr float kPitchedCutoff = 7000.0f;

// The timing every maker works from. T(i) stays below the clip's length for any valid index, give
// or take the rounding of count, so T(i) / seconds serves as progress from 0 to 1.
struct Ctx {
    int rate;
    float seconds;
    std::size_t count;  // samples
    float T(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
};

// Noise between two corners: the low side rolled off by two second-order stages,
// the high side by three, so the top of the band is empty.
Buffer FilteredNoise(std::size_t count, float lowHz, float highHz, int rate, std::uint32_t seed) {
    dsp::Noise noise(seed);
    Biquad lp[] = {Biquad::LowPass(highHz, 0.707f, rate), Biquad::LowPass(highHz, 0.707f, rate),
                   Biquad::LowPass(highHz, 0.707f, rate)};
    Biquad hp[] = {Biquad::HighPass(lowHz, 0.707f, rate), Biquad::HighPass(lowHz, 0.707f, rate)};
    // Captures the filters by reference, so their state carries over from the run-in to the
    // samples that are kept.
    auto next = [&] {
        float x = hp[1].Process(hp[0].Process(noise.Next()));
        for (Biquad& f : lp) x = f.Process(x);
        return x;
    };
    Buffer out(count);
    // Run the filters in first, so the buffer starts with noise already settled.
    for (int i = 0; i < 2048; ++i) next();
    for (float& s : out) s = next();
    return out;
}

// Noise that loops: rendered past the end and folded back over the start.
Buffer LoopNoise(const Ctx& c, float lowHz, float highHz, std::uint32_t seed) {
    // A tenth of a second of crossfade, but at most a quarter of the loop. At 48000 Hz a 2 s loop
    // gets 4800 samples; a 0.2 s loop of 9600 samples gets 2400.
    const std::size_t fade = std::min<std::size_t>(c.count / 4, static_cast<std::size_t>(c.rate / 10));
    Buffer b = FilteredNoise(c.count + fade, lowHz, highHz, c.rate, seed);
    dsp::FoldLoop(b, c.count, fade);
    return b;
}

// A one-shot's envelope over the whole clip.
void Shape(Buffer& b, const Ctx& c, Envelope e) {
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= e.At(c.T(i), c.seconds);
}

// A sine whose frequency glides exponentially from f0 to f1 over the clip.
void AddGlide(Buffer& b, const Ctx& c, float f0, float f1, float gain, float decay) {
    // Phase is summed in cycles, sample by sample, because the frequency keeps changing;
    // multiplying the current frequency by the time would bend the pitch wrongly. A double keeps
    // the long sum accurate.
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = c.T(i);
        // Equal times give equal pitch ratios, so both ends must be above zero. From 90 to 30 Hz
        // the halfway point is about 52 Hz, not 60.
        const float hz = f0 * std::pow(f1 / f0, t / c.seconds);
        phase += static_cast<double>(hz) / c.rate;
        b[i] += gain * std::exp(-t * decay) * static_cast<float>(std::sin(2.0 * 3.14159265358979 * phase));
    }
}

// ---- short sounds --------------------------------------------------------------

Buffer Click(const Ctx& c) {
    Buffer b(c.count, 0.0f);
    dsp::ToneBank bank(c.rate, kToneCutoff);
    const Envelope tick{0.0008f, 90.0f, 0.0f, 0.02f};
    bank.Add(b, 0, ToneSpec{2100.0f, c.seconds, 0.6f, Timbre::Sine, tick}, false);
    bank.Add(b, 0, ToneSpec{700.0f, c.seconds, 0.4f, Timbre::Soft, tick}, false);
    return b;
}

// Two bell notes, E5 and then A5 0.15 s later, each with two quieter partials. The second note is
// shortened by its own start time, so both end with the clip.
Buffer Checkpoint(const Ctx& c) {
    Buffer b(c.count, 0.0f);
    dsp::ToneBank bank(c.rate, kToneCutoff);
    const Envelope bell{0.002f, 6.0f, 0.0f, 0.08f};
    for (const auto& [at, hz] : {std::pair{0.0f, 659.26f}, std::pair{0.15f, 880.0f}}) {
        const auto from = static_cast<std::size_t>(at * static_cast<float>(c.rate));
        const float len = c.seconds - at;
        bank.Add(b, from, ToneSpec{hz, len, 0.5f, Timbre::Sine, bell}, false);
        bank.Add(b, from, ToneSpec{2.0f * hz, len, 0.2f, Timbre::Sine, {0.002f, 9.0f, 0.0f, 0.08f}}, false);
        // Slightly off the whole multiple, which keeps the partial from fusing with the note: 1984
        // Hz over 659.26 Hz, where three times would be 1978 Hz.
        bank.Add(b, from, ToneSpec{3.01f * hz, len, 0.08f, Timbre::Sine, {0.002f, 14.0f, 0.0f, 0.08f}}, false);
    }
    return b;
}

// The first note lasts 0.09 s and the second starts at 0.07 s, so they overlap for 0.02 s and
// leave no gap between them.
Buffer Coin(const Ctx& c) {
    Buffer b(c.count, 0.0f);
    dsp::ToneBank bank(c.rate, kToneCutoff);
    bank.Add(b, 0, ToneSpec{987.77f, 0.09f, 0.45f, Timbre::Reed, {0.002f, 4.0f, 0.6f, 0.02f}}, false);
    const auto second = static_cast<std::size_t>(0.07f * static_cast<float>(c.rate));
    bank.Add(b, second, ToneSpec{1318.5f, c.seconds - 0.07f, 0.45f, Timbre::Reed, {0.002f, 8.0f, 0.0f, 0.1f}}, false);
    return b;
}

Buffer Boost(const Ctx& c) {
    Buffer b(c.count, 0.0f);
    dsp::Noise noise(7u);
    Biquad band = Biquad::BandPass(400.0f, 1.2f, c.rate);
    Biquad top[] = {Biquad::LowPass(4500.0f, 0.707f, c.rate), Biquad::LowPass(4500.0f, 0.707f, c.rate)};
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float k = c.T(i) / c.seconds;
        // The centre climbs from 400 to 2400 Hz, passing about 980 Hz halfway. Updating it every
        // 64 samples, about 1.3 ms at 48000 Hz, spares a power and a filter design per sample.
        if (i % 64 == 0) band = Biquad::BandPass(400.0f * std::pow(6.0f, k), 1.2f, c.rate);
        b[i] = 1.4f * top[1].Process(top[0].Process(band.Process(noise.Next())));
    }
    AddGlide(b, c, 180.0f, 560.0f, 0.25f, 0.0f);
    // Applied after the glide is mixed in, so the noise and the tone swell and fade together.
    Shape(b, c, {0.08f, 0.0f, 1.0f, 0.4f});
    return b;
}

Buffer Explosion(const Ctx& c) {
    Buffer rumble = FilteredNoise(c.count, 25.0f, 700.0f, c.rate, 11u);
    Buffer crack = FilteredNoise(c.count, 200.0f, 4000.0f, c.rate, 12u);
    Buffer b(c.count, 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = c.T(i);
        // The crack dies much faster than the rumble: after 0.1 s it is down to 0.20 of its start
        // while the rumble still has 0.80. The separate seeds keep the two layers from being the
        // same noise.
        b[i] = 2.2f * rumble[i] * std::exp(-t * 2.2f) + 0.8f * crack[i] * std::exp(-t * 16.0f);
    }
    AddGlide(b, c, 90.0f, 30.0f, 0.7f, 3.0f);
    Shape(b, c, {0.003f, 0.0f, 1.0f, 0.35f});
    return b;
}

Buffer Gunshot(const Ctx& c) {
    Buffer b = FilteredNoise(c.count, 300.0f, 5000.0f, c.rate, 21u);
    // The noise falls to about a third in 31 ms; the low glide added next decays a little slower
    // and so outlasts it.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= std::exp(-c.T(i) * 32.0f);
    AddGlide(b, c, 220.0f, 110.0f, 0.5f, 28.0f);
    Shape(b, c, {0.0006f, 0.0f, 1.0f, 0.05f});
    return b;
}

Buffer BulletHit(const Ctx& c) {
    Buffer b = FilteredNoise(c.count, 400.0f, 3000.0f, c.rate, 31u);
    // The noise is damped before the tones are added, so the ring outlives the impact. The tones'
    // frequencies are not whole multiples of each other, which makes them sound like struck metal.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= 0.8f * std::exp(-c.T(i) * 40.0f);
    dsp::ToneBank bank(c.rate, kToneCutoff);
    for (const auto& [hz, gain] : {std::pair{900.0f, 0.5f}, std::pair{1412.0f, 0.3f}, std::pair{2231.0f, 0.2f}})
        bank.Add(b, 0, ToneSpec{hz, c.seconds, gain, Timbre::Sine, {0.0008f, 14.0f, 0.0f, 0.08f}}, false);
    Shape(b, c, {0.0008f, 0.0f, 1.0f, 0.08f});
    return b;
}

Buffer Fill(const Ctx& c) {
    Buffer b(c.count, 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = c.T(i);
        // The pitch rises in a straight line with time, not with progress through the clip: 320 Hz
        // at the start, 600 Hz after 0.1 s. A longer clip therefore ends higher.
        phase += static_cast<double>(320.0f + 2800.0f * t) / c.rate;
        const auto p = static_cast<float>(kTwoPi * phase);
        b[i] = std::exp(-t * 9.0f) * (std::sin(p) + 0.25f * std::sin(2.0f * p));
    }
    Shape(b, c, {0.004f, 0.0f, 1.0f, 0.12f});
    return b;
}

// ---- loops ------------------------------------------------------------------------

Buffer Alarm(const Ctx& c) {
    Buffer b(c.count, 0.0f);
    dsp::ToneBank bank(c.rate, kToneCutoff);
    // The spacing follows the clip's length but each beep lasts a fixed 0.25 s, so they meet
    // exactly only in a one-second loop. Change the two together.
    const std::size_t quarter = c.count / 4;
    for (std::size_t k = 0; k < 4; ++k) {
        const float hz = k % 2 == 0 ? 880.0f : 660.0f;
        bank.Add(b, k * quarter, ToneSpec{hz, 0.25f, 0.5f, Timbre::Reed, {0.01f, 0.0f, 1.0f, 0.02f}}, true);
    }
    return b;
}

// A loop's periodic part: a tone with a whole number of cycles in the loop.
void AddLoopTone(Buffer& b, const Ctx& c, float hz, float gain, Timbre timbre, float cutoff) {
    dsp::ToneBank bank(c.rate, cutoff);
    // The envelope is flat, since any fade at the ends would be heard at every repeat.
    const ToneSpec tone{dsp::LoopFrequency(hz, c.seconds), c.seconds, gain, timbre, {0.0f, 0.0f, 1.0f, 0.0f}};
    bank.Add(b, 0, tone, true);
}

// A modulator with a whole number of cycles in the loop: 1 - depth .. 1.
float Throb(const Ctx& c, std::size_t i, float hz, float depth, float sharpness = 1.0f) {
    const float f = dsp::LoopFrequency(hz, c.seconds);
    const float wave = 0.5f + 0.5f * std::cos(kTwoPi * f * c.T(i));
    // A higher sharpness narrows the beats. With depth 0.95 and sharpness 6, a wave of 0.5 gives
    // about 0.065, where sharpness 1 would give 0.525. The loop starts on a full beat.
    return 1.0f - depth + depth * std::pow(wave, sharpness);
}

Buffer EngineHum(const Ctx& c) {
    Buffer b = LoopNoise(c, 120.0f, 900.0f, 41u);
    // Only the noise throbs; the tones are added afterwards and stay steady. They sit at two and
    // four times the throb's nominal rate, so the beat and the pitch belong together.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= 0.5f * Throb(c, i, 27.5f, 0.6f);
    AddLoopTone(b, c, 55.0f, 0.35f, Timbre::Bright, kPitchedCutoff);
    AddLoopTone(b, c, 110.0f, 0.15f, Timbre::Organ, kPitchedCutoff);
    return b;
}

Buffer EngineJet(const Ctx& c) {
    Buffer roar = LoopNoise(c, 60.0f, 2400.0f, 51u);
    Buffer hiss = LoopNoise(c, 1500.0f, 4500.0f, 52u);
    Buffer b(c.count, 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = 1.0f * roar[i] + 0.35f * hiss[i];
    // A faint whine and its octave over the noise. Played at twice the rate the upper one reaches
    // 7400 Hz.
    AddLoopTone(b, c, 1850.0f, 0.06f, Timbre::Sine, kPitchedCutoff);
    AddLoopTone(b, c, 3700.0f, 0.025f, Timbre::Sine, kPitchedCutoff);
    AddLoopTone(b, c, 62.0f, 0.12f, Timbre::Organ, kPitchedCutoff);
    return b;
}

Buffer EnginePropeller(const Ctx& c) {
    Buffer thrum = LoopNoise(c, 150.0f, 1600.0f, 61u);
    Buffer b(c.count, 0.0f);
    // The blades chop the air twice a turn; the cylinders fire at twice that.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = 0.6f * thrum[i] * Throb(c, i, 22.5f, 0.7f, 2.0f);
    AddLoopTone(b, c, 45.0f, 0.45f, Timbre::Bright, kPitchedCutoff);
    AddLoopTone(b, c, 90.0f, 0.12f, Timbre::Reed, kPitchedCutoff);
    return b;
}

Buffer EngineRotor(const Ctx& c) {
    Buffer slap = LoopNoise(c, 40.0f, 1100.0f, 71u);
    Buffer b(c.count, 0.0f);
    // The high sharpness turns the throb into short slaps with near silence between them, down to
    // 0.05 of the full level. The 34 Hz tone below is twice the slap rate.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = 1.2f * slap[i] * Throb(c, i, 17.0f, 0.95f, 6.0f);
    AddLoopTone(b, c, 34.0f, 0.2f, Timbre::Organ, kPitchedCutoff);
    AddLoopTone(b, c, 1400.0f, 0.03f, Timbre::Sine, kPitchedCutoff);
    return b;
}

Buffer Wind(const Ctx& c) {
    Buffer b = LoopNoise(c, 180.0f, 2600.0f, 81u);
    // Two slow swells multiplied, the second three times as fast, so the gusts are uneven. Where
    // both are lowest the level is 0.65 * 0.8 = 0.52.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= Throb(c, i, 0.25f, 0.35f) * Throb(c, i, 0.75f, 0.2f);
    return b;
}

Buffer TypeTick(const Ctx& c) {
    Buffer b(c.count, 0.0f);
    dsp::ToneBank bank(c.rate, kToneCutoff);
    // Twelve keys in the loop, a little unevenly, as a typist strikes them.
    // clang-format off
    const float at[] = {0.00f, 0.09f, 0.21f, 0.30f, 0.41f, 0.50f, 0.62f, 0.70f, 0.81f, 0.90f, 1.00f, 1.10f};
    // clang-format on
    for (std::size_t k = 0; k < std::size(at); ++k) {
        const auto from = static_cast<std::size_t>(at[k] * static_cast<float>(c.rate));
        // Every third key is pitched higher, so the strikes don't all sound alike.
        const float hz = k % 3 == 0 ? 2600.0f : 2350.0f;
        bank.Add(b, from, ToneSpec{hz, 0.03f, 0.4f, Timbre::Sine, {0.0006f, 160.0f, 0.0f, 0.01f}}, true);
        bank.Add(b, from, ToneSpec{900.0f, 0.03f, 0.25f, Timbre::Soft, {0.0006f, 120.0f, 0.0f, 0.01f}}, true);
    }
    return b;
}

using Maker = std::function<Buffer(const Ctx&)>;

// Ties a clip name to its maker. The name is only a view, so it must refer to text that outlives
// the table.
struct Recipe {
    std::string_view name;
    Maker make;
    float peak;  // the loudest sample; the rest of the mix's headroom lies with the backend
};

// Built once, on the first call, and shared from then on. A new effect needs a row here as well as
// an entry among the standard clips; without either, SynthesizeClip returns an empty clip.
const std::vector<Recipe>& Recipes() {
    // clang-format off
    static const std::vector<Recipe> recipes = {
        {clips::kClick, Click, 0.5f},
        {clips::kCheckpoint, Checkpoint, 0.6f},
        {clips::kCoin, Coin, 0.5f},
        {clips::kBoost, Boost, 0.6f},
        {clips::kExplosion, Explosion, 0.85f},
        {clips::kGunshot, Gunshot, 0.6f},
        {clips::kBulletHit, BulletHit, 0.6f},
        {clips::kFill, Fill, 0.5f},
        {clips::kAlarm, Alarm, 0.45f},
        {clips::kEngineHum, EngineHum, 0.55f},
        {clips::kEngineJet, EngineJet, 0.6f},
        {clips::kEnginePropeller, EnginePropeller, 0.6f},
        {clips::kEngineRotor, EngineRotor, 0.6f},
        {clips::kWind, Wind, 0.5f},
        {clips::kTypeTick, TypeTick, 0.3f},
    };
    // clang-format on
    return recipes;
}

}  // namespace

// Returns a clip without samples for an unknown name, a rate of zero or less, or a name that
// neither the music nor the table can make. The sample count is rounded: 1.25 s at 22050 Hz gives
// 27563.
ClipSamples SynthesizeClip(std::string_view name, int sampleRate) {
    ClipSamples clip;
    const clips::StandardClip* info = clips::FindStandardClip(name);
    if (!info || sampleRate <= 0) return clip;
    const Ctx ctx{sampleRate, info->length,
                  static_cast<std::size_t>(std::lround(info->length * static_cast<float>(sampleRate)))};
    // An empty result means the name is not music. Music skips the averaging and peak steps below
    // and keeps the level it arrives with.
    Buffer wave = SynthesizeMusic(name, sampleRate, info->length);
    if (wave.empty()) {
        const auto& recipes = Recipes();
        auto found = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == name; });
        if (found == recipes.end()) return clip;
        wave = found->make(ctx);
        // Loops are made of parts that average to nothing already; a one-shot's offset
        // would leave a step at its end, so only loops lose their average.
        if (info->loops) dsp::RemoveMean(wave);
        // Must follow the removal of the average, which shifts the samples and would move the peak
        // off its target.
        dsp::Normalize(wave, found->peak);
    }
    // Pads with silence or cuts, so the clip has exactly the expected number of samples whatever
    // the maker returned.
    wave.resize(ctx.count, 0.0f);
    clip.sampleRate = sampleRate;
    clip.samples.reserve(wave.size());
    for (float s : wave)
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

// The loudest sample as a fraction of full scale, 0 for an empty list. Samples are widened to int
// first because -32768 has no positive 16-bit counterpart; that value gives slightly more than 1.
float PeakLevel(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

}  // namespace sky::desktop
