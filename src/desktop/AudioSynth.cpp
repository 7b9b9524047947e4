#include "desktop/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/audio/StandardClips.h"

namespace sky::desktop {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

float NoteHz(int semitonesFromA4) { return 440.0f * std::exp2(static_cast<float>(semitonesFromA4) / 12.0f); }

float Square(float phase) { return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f; }
float Triangle(float phase) {
    const float p = std::fmod(phase, 1.0f);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}

// A short attack and a release to silence, so notes never click.
float Envelope(float t, float length, float attack = 0.005f, float release = 0.05f) {
    if (t < 0.0f || t >= length) return 0.0f;
    float e = 1.0f;
    if (t < attack) e = t / attack;
    const float left = length - t;
    if (left < release) e = std::min(e, left / release);
    return e;
}

// Deterministic noise so every start sounds the same.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    unsigned state_ = 12345u;
};

using Voice = std::function<float(float t)>;

std::vector<float> Render(float seconds, int rate, const Voice& voice) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<float>(i) / static_cast<float>(rate));
    return out;
}

struct Note {
    float start;   // beats
    float length;  // beats
    int pitch;     // semitones from A4
};

// A melody and a bass line on a beat grid; `lead` picks the lead's timbre.
std::vector<float> Song(float seconds, int rate, float bpm, const std::vector<Note>& melody,
                        const std::vector<Note>& bass, float (*lead)(float)) {
    const float beat = 60.0f / bpm;
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))), 0.0f);
    auto add = [&](const std::vector<Note>& notes, float (*wave)(float), float gain) {
        for (const Note& n : notes) {
            const float hz = NoteHz(n.pitch);
            const float len = n.length * beat;
            const auto from = static_cast<std::size_t>(n.start * beat * static_cast<float>(rate));
            const auto count = static_cast<std::size_t>(len * static_cast<float>(rate));
            for (std::size_t i = 0; i < count && from + i < out.size(); ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(rate);
                out[from + i] += gain * Envelope(t, len, 0.01f, 0.08f) * wave(hz * t);
            }
        }
    };
    add(melody, lead, 0.35f);
    add(bass, Triangle, 0.4f);
    return out;
}

// Repeats a pattern of pitches, one note per step, through `bars` bars of four beats.
std::vector<Note> Pattern(const std::vector<int>& pitches, float step, float bars, int transpose = 0) {
    std::vector<Note> notes;
    int i = 0;
    for (float at = 0.0f; at + step <= bars * 4.0f + 1e-3f; at += step, ++i) {
        const int p = pitches[static_cast<std::size_t>(i) % pitches.size()];
        if (p > -100) notes.push_back(Note{at, step * 0.9f, p + transpose});
    }
    return notes;
}

std::vector<float> Make(std::string_view name, float seconds, int rate) {
    Noise noise;
    if (name == clips::kClick) {
        return Render(seconds, rate, [&](float t) {
            return 0.8f * Envelope(t, seconds, 0.001f, 0.06f) * std::sin(kTwoPi * 1800.0f * t) * std::exp(-t * 40.0f);
        });
    }
    if (name == clips::kCheckpoint) {
        // Two rising chimes.
        return Render(seconds, rate, [&](float t) {
            const float hz = t < 0.15f ? NoteHz(7) : NoteHz(12);
            const float local = t < 0.15f ? t : t - 0.15f;
            return 0.7f * Envelope(t, seconds) * std::exp(-local * 5.0f) *
                   (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.0f * hz * t)) / 1.3f;
        });
    }
    if (name == clips::kCoin) {
        return Render(seconds, rate, [&](float t) {
            const float hz = t < 0.07f ? NoteHz(14) : NoteHz(19);
            return 0.45f * Envelope(t, seconds) * Square(hz * t) * std::exp(-t * 6.0f);
        });
    }
    if (name == clips::kBoost) {
        // A rising whoosh: filtered noise plus a sweeping tone.
        float low = 0.0f;
        return Render(seconds, rate, [&](float t) {
            const float k = t / seconds;
            low += (noise.Next() - low) * (0.05f + 0.4f * k);
            const float phase = 200.0f * t + 400.0f * t * t / seconds;
            return Envelope(t, seconds, 0.05f, 0.3f) * (0.6f * low + 0.3f * std::sin(kTwoPi * phase));
        });
    }
    if (name == clips::kExplosion) {
        float low = 0.0f;
        return Render(seconds, rate, [&](float t) {
            low += (noise.Next() - low) * 0.08f;
            return 2.2f * Envelope(t, seconds, 0.002f, 0.2f) * low * std::exp(-t * 2.5f);
        });
    }
    if (name == clips::kAlarm) {
        // Two tones alternating every half second; whole periods keep the loop seamless.
        return Render(seconds, rate, [&](float t) {
            const bool high = std::fmod(t, 0.5f) < 0.25f;
            const float hz = high ? 880.0f : 660.0f;
            return 0.5f * Envelope(std::fmod(t, 0.25f), 0.25f, 0.005f, 0.01f) * Square(hz * t);
        });
    }
    if (name == clips::kEngineHum) {
        // 110 Hz fits a whole number of times into the clip, so it loops without a seam.
        return Render(seconds, rate, [&](float t) {
            const float base = kTwoPi * 110.0f * t;
            const float v = 0.5f * std::sin(base) + 0.25f * std::sin(2.0f * base) + 0.12f * std::sin(3.0f * base) +
                            0.08f * std::sin(5.0f * base);
            return 0.8f * v;
        });
    }
    if (name == clips::kWin) {
        const std::vector<Note> jingle{{0, 0.5f, 3}, {0.5f, 0.5f, 7}, {1, 0.5f, 10}, {1.5f, 1.5f, 15}};
        return Song(seconds, rate, 120.0f, jingle, {{0, 3.0f, -21}}, Square);
    }
    if (name == clips::kLose) {
        const std::vector<Note> jingle{{0, 0.6f, 7}, {0.6f, 0.6f, 6}, {1.2f, 0.6f, 5}, {1.8f, 1.4f, 4}};
        return Song(seconds, rate, 112.5f, jingle, {{0, 3.0f, -17}}, Triangle);
    }
    if (name == clips::kMusicClassic) {
        // 8 bars at 120 bpm: a calm arpeggio over a walking bass.
        const float bars = seconds / 2.0f;
        auto melody = Pattern({3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, 5}, 0.5f, bars);
        auto bass = Pattern({-21, -21, -16, -16, -19, -19, -14, -14}, 2.0f, bars);
        return Song(seconds, rate, 120.0f, melody, bass, Triangle);
    }
    if (name == clips::kMusicParty) {
        const float bars = seconds / (4.0f * 60.0f / 160.0f);
        auto melody = Pattern({12, -999, 15, 12, 17, -999, 15, 19, 12, 15, 19, 22, 20, 19, 17, 15}, 0.5f, bars);
        auto bass = Pattern({-24, -12, -24, -12, -19, -7, -19, -7}, 1.0f, bars);
        return Song(seconds, rate, 160.0f, melody, bass, Square);
    }
    if (name == clips::kMusicFavourite) {
        const float bars = seconds / (4.0f * 60.0f / 96.0f);
        auto melody = Pattern({0, 4, 7, 12, 11, 7, 4, 2, 0, 5, 9, 12, 14, 12, 9, 5}, 1.0f, bars);
        auto bass = Pattern({-24, -19, -20, -17}, 4.0f, bars);
        return Song(seconds, rate, 96.0f, melody, bass, Triangle);
    }
    if (name == clips::kFill) {
        // A soft drop: a tone sliding up as paint spreads, with a short wet tail.
        return Render(seconds, rate, [&](float t) {
            const float phase = 320.0f * t + 1400.0f * t * t;
            return 0.55f * Envelope(t, seconds, 0.004f, 0.12f) * std::exp(-t * 9.0f) *
                   (std::sin(kTwoPi * phase) + 0.25f * std::sin(kTwoPi * 2.0f * phase));
        });
    }
    return {};
}

}  // namespace

ClipSamples SynthesizeClip(std::string_view name, int sampleRate) {
    ClipSamples clip;
    const clips::StandardClip* info = clips::FindStandardClip(name);
    if (!info || sampleRate <= 0) return clip;
    clip.sampleRate = sampleRate;
    std::vector<float> wave = Make(name, info->length, sampleRate);
    wave.resize(static_cast<std::size_t>(std::lround(info->length * static_cast<float>(sampleRate))), 0.0f);
    clip.samples.reserve(wave.size());
    for (float s : wave) clip.samples.push_back(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    return clip;
}

float PeakLevel(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

}  // namespace sky::desktop
