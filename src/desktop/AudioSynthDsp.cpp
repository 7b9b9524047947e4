/*
 * Sums enveloped tones into float buffers and supplies the filters, noise and finishing steps that
 * go with them. ToneBank::Add fetches a cached Wavetable, whose partials HarmonicAmplitude
 * weighted, reads it by phase, scales it by Envelope::At and adds the result to the caller's
 * buffer. Biquad and Noise carry state from call to call, so one sound's samples go through one
 * object in order. FoldLoop, RemoveMean and Normalize work on a whole buffer; levelling belongs
 * last, because folding and shifting both change the peak.
 */
#include "desktop/AudioSynthDsp.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace sky::desktop::dsp {

namespace {
constexpr std::size_t kTableSize = 2048;
constexpr int kMaxHarmonics = 48;
}  // namespace

// k counts from 1, the fundamental, since two of the timbres divide by it. Reed's even harmonics
// are faint rather than absent: 0.04 for the second beside about 0.21 for the third.
float HarmonicAmplitude(Timbre timbre, int k) {
    const float kf = static_cast<float>(k);
    switch (timbre) {
        case Timbre::Sine:
            return k == 1 ? 1.0f : 0.0f;
        case Timbre::Soft:
            return k == 1 ? 1.0f : k == 2 ? 0.25f : k == 3 ? 0.1f : 0.0f;
        case Timbre::Reed:
            return k % 2 == 1 ? std::pow(kf, -1.4f) : 0.08f / kf;
        case Timbre::Bright:
            return std::exp(-kf / 14.0f) / kf;
        case Timbre::Organ:
            return k <= 4 ? 1.0f / (kf * kf) : 0.0f;
    }
    return 0.0f;
}

Wavetable::Wavetable(Timbre timbre, float hz, float cutoffHz) : table_(kTableSize + 1, 0.0f) {
    // With an 11000 Hz cutoff a 440 Hz tone gets 25 harmonics, while a 100 Hz tone stops at the
    // cap of 48. The lower bound of 1 keeps the fundamental even when it lies above the cutoff.
    const int top = std::clamp(static_cast<int>(cutoffHz / std::max(hz, 1.0f)), 1, kMaxHarmonics);
    for (int k = 1; k <= top; ++k) {
        const float a = HarmonicAmplitude(timbre, k);
        if (a <= 0.0f) continue;
        for (std::size_t i = 0; i < kTableSize; ++i) {
            const double phase = static_cast<double>(k) * static_cast<double>(i) / kTableSize;
            table_[i] += a * static_cast<float>(std::sin(2.0 * 3.14159265358979 * phase));
        }
    }
    table_[kTableSize] = table_[0];  // the interpolation's last step wraps
}

float Wavetable::At(double phase) const {
    // Whole cycles drop out, so a caller can let the phase grow: 3.25 cycles reads entry 512.
    const double p = (phase - std::floor(phase)) * kTableSize;
    const auto i = static_cast<std::size_t>(p);
    const float f = static_cast<float>(p - static_cast<double>(i));
    return table_[i] + (table_[i + 1] - table_[i]) * f;
}

namespace {
struct Coefficients {
    double w, alpha, cosw;
};
// The clamp holds the frequency below half the rate, at most 23520 Hz for 48000, which keeps w
// under pi and alpha above zero. q must be positive.
Coefficients Prewarp(float hz, float q, int rate) {
    const double w = 2.0 * 3.14159265358979 * std::clamp(static_cast<double>(hz), 1.0, 0.49 * rate) / rate;
    return {w, std::sin(w) / (2.0 * q), std::cos(w)};
}
}  // namespace

// Passes a constant input at gain 1. Dividing by a0 here spares Process a division on each sample.
Biquad Biquad::LowPass(float hz, float q, int rate) {
    const Coefficients c = Prewarp(hz, q, rate);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0_ = static_cast<float>((1.0 - c.cosw) / 2.0 / a0);
    f.b1_ = static_cast<float>((1.0 - c.cosw) / a0);
    f.b2_ = f.b0_;
    f.a1_ = static_cast<float>(-2.0 * c.cosw / a0);
    f.a2_ = static_cast<float>((1.0 - c.alpha) / a0);
    return f;
}

// The three b terms sum to zero, so a constant offset dies away.
Biquad Biquad::HighPass(float hz, float q, int rate) {
    const Coefficients c = Prewarp(hz, q, rate);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0_ = static_cast<float>((1.0 + c.cosw) / 2.0 / a0);
    f.b1_ = static_cast<float>(-(1.0 + c.cosw) / a0);
    f.b2_ = f.b0_;
    f.a1_ = static_cast<float>(-2.0 * c.cosw / a0);
    f.a2_ = static_cast<float>((1.0 - c.alpha) / a0);
    return f;
}

// The gain peaks at 1 at hz whatever q is; a larger q only narrows the band.
Biquad Biquad::BandPass(float hz, float q, int rate) {
    const Coefficients c = Prewarp(hz, q, rate);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0_ = static_cast<float>(c.alpha / a0);
    f.b1_ = 0.0f;
    f.b2_ = static_cast<float>(-c.alpha / a0);
    f.a1_ = static_cast<float>(-2.0 * c.cosw / a0);
    f.a2_ = static_cast<float>((1.0 - c.alpha) / a0);
    return f;
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first; the other way round x2_ would receive the new sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float Noise::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and give -1 up to just under 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

float RaisedCosine(float x) {
    const float c = std::clamp(x, 0.0f, 1.0f);
    return 0.5f - 0.5f * std::cos(kPi * c);
}

float Envelope::At(float t, float length) const {
    if (t < 0.0f || t >= length) return 0.0f;
    float e = attack > 0.0f ? RaisedCosine(t / attack) : 1.0f;
    // The fall starts where the attack ends. With sustain 0.7 and decay 1.5, one second later the
    // level is about 0.77.
    if (decay > 0.0f && t > attack) e *= sustain + (1.0f - sustain) * std::exp(-(t - attack) * decay);
    const float left = length - t;
    // Multiplies rather than replaces, so a note shorter than attack plus release still ends at
    // zero, without reaching full level.
    if (release > 0.0f && left < release) e *= RaisedCosine(left / release);
    return e;
}

const Wavetable& ToneBank::Table(Timbre timbre, float hz) {
    const auto key = std::make_pair(static_cast<int>(timbre), hz);
    auto found = tables_.find(key);
    // Map entries stay put when others are added, so the returned reference outlives later
    // insertions. The key compares hz exactly.
    if (found == tables_.end()) found = tables_.emplace(key, Wavetable(timbre, hz, cutoffHz_)).first;
    return found->second;
}

void ToneBank::Add(Buffer& out, std::size_t from, const ToneSpec& tone, bool wrap) {
    if (out.empty()) return;
    const Wavetable& table = Table(tone.timbre, tone.hz);
    const auto count = static_cast<std::size_t>(tone.seconds * static_cast<float>(rate_));
    const double step = static_cast<double>(tone.hz) / rate_;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = from + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        const float t = static_cast<float>(i) / static_cast<float>(rate_);
        // The phase counts from the note's own start, not from the buffer position, so a wrapped
        // tail carries on unbroken.
        out[at] += tone.gain * tone.envelope.At(t, tone.seconds) * table.At(step * static_cast<double>(i));
    }
}

// For example 100.3 Hz in a 2 s loop is 200.6 cycles, rounded to 201, giving 100.5 Hz. loopSeconds
// must be above zero.
float LoopFrequency(float hz, float loopSeconds) { return std::max(1.0f, std::round(hz * loopSeconds)) / loopSeconds; }

void FoldLoop(Buffer& b, std::size_t length, std::size_t fade) {
    assert(b.size() >= length + fade);
    for (std::size_t i = 0; i < fade; ++i) {
        // Uncorrelated noise keeps its loudness through an equal-power cross-fade.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        // The start fades in while the overhang fades out, so the first sample is nearly
        // b[length], the natural successor of the loop's last one.
        const float in = std::sin(0.5f * kPi * x);
        const float out = std::cos(0.5f * kPi * x);
        b[i] = in * b[i] + out * b[length + i];
    }
    b.resize(length);
}

void RemoveMean(Buffer& b) {
    if (b.empty()) return;
    double sum = 0.0;
    for (float s : b) sum += s;
    const auto mean = static_cast<float>(sum / static_cast<double>(b.size()));
    for (float& s : b) s -= mean;
}

void Normalize(Buffer& b, float peak) {
    float top = 0.0f;
    for (float s : b) top = std::max(top, std::fabs(s));
    // Silence has no peak to scale by and stays as it is.
    if (top <= 0.0f) return;
    const float k = peak / top;
    for (float& s : b) s *= k;
}

}  // namespace sky::desktop::dsp
