/*
 * Turns a stretch of samples into level and spectrum figures. Measure reads peak, mean and RMS in
 * one pass over time, then adds up the power of whole frames and compares bins; HighBandDbAround
 * makes the same comparison on a single frame that may run past the end. Both go through
 * FramePower, which windows and transforms its own copy, so the caller's samples stay as they were
 * and no state is kept between calls.
 */
#include "desktop/AudioMeasure.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace sky::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// In place, radix 2; size a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Reorders by reversed bits: j counts along with i but carries from the top bit down, so for n
    // = 8, i = 1 gives j = 4 and i = 3 gives 6. Swapping only when i < j keeps a pair from being
    // swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power per bin (0..size/2) of one Hann-windowed frame read from `at`, wrapping.
std::vector<double> FramePower(const std::vector<float>& s, std::size_t at, std::size_t size) {
    std::vector<std::complex<double>> a(size);
    for (std::size_t i = 0; i < size; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(size));
        a[i] = w * s[(at + i) % s.size()];
    }
    Fft(a);
    std::vector<double> p(size / 2 + 1);
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = std::norm(a[k]);
    return p;
}

double Db(double ratio) { return ratio > 0.0 ? 10.0 * std::log10(ratio) : -200.0; }

// Halves 4096 until it fits, so 1000 samples get 512, but stops at 64: with fewer samples than
// that Measure finds no whole frame and its dB figures come out at -200.
std::size_t FrameSize(std::size_t count) {
    std::size_t size = 4096;
    while (size > 64 && size > count) size >>= 1;
    return size;
}

}  // namespace

std::vector<float> ToFloat(const std::vector<std::int16_t>& samples) {
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](std::int16_t s) { return s / 32768.0f; });
    return out;
}

SoundFigures Measure(const std::vector<float>& s, int rate, float highHz) {
    SoundFigures f;
    if (s.empty()) return f;
    double sum = 0.0, squares = 0.0;
    for (float x : s) {
        f.peak = std::max(f.peak, std::fabs(x));
        sum += x;
        squares += static_cast<double>(x) * x;
    }
    f.mean = static_cast<float>(sum / static_cast<double>(s.size()));
    f.rms = static_cast<float>(std::sqrt(squares / static_cast<double>(s.size())));
    const std::size_t size = FrameSize(s.size());
    std::vector<double> power(size / 2 + 1, 0.0);
    // A tail shorter than a frame counts in the levels above but not in the spectrum. The sums are
    // not divided by the frame count, since only ratios are taken from them.
    for (std::size_t at = 0; at + size <= s.size(); at += size) {
        const std::vector<double> p = FramePower(s, at, size);
        for (std::size_t k = 0; k < p.size(); ++k) power[k] += p[k];
    }
    // Rounded up to the first bin at or above highHz: 16000 Hz with 4096 samples at 48000 Hz gives
    // 1365.3, so bin 1366.
    const auto first =
        static_cast<std::size_t>(std::ceil(highHz * static_cast<float>(size) / static_cast<float>(rate)));
    double total = 0.0, high = 0.0, top = 0.0, highTop = 0.0;
    for (std::size_t k = 1; k < power.size(); ++k) {  // bin 0 is the offset, told apart above
        total += power[k];
        top = std::max(top, power[k]);
        if (k < first) continue;
        high += power[k];
        if (power[k] > highTop) {
            highTop = power[k];
            f.highLineHz = static_cast<float>(k) * static_cast<float>(rate) / static_cast<float>(size);
        }
    }
    f.highBandDb = static_cast<float>(Db(total > 0.0 ? high / total : 0.0));
    f.highLineDb = static_cast<float>(Db(top > 0.0 ? highTop / top : 0.0));
    return f;
}

float HighBandDbAround(const std::vector<float>& loop, std::size_t at, std::size_t size, int rate, float highHz) {
    // Adding the loop's length first keeps the unsigned difference from wrapping below zero: at 0
    // with size 1024 in 48000 samples, the frame starts at 47488. The loop must not be empty, and
    // size must be a power of two for Fft.
    const std::vector<double> p = FramePower(loop, (at + loop.size() - size / 2) % loop.size(), size);
    const auto first =
        static_cast<std::size_t>(std::ceil(highHz * static_cast<float>(size) / static_cast<float>(rate)));
    double total = 0.0, high = 0.0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        total += p[k];
        if (k >= first) high += p[k];
    }
    return static_cast<float>(Db(total > 0.0 ? high / total : 0.0));
}

}  // namespace sky::test
