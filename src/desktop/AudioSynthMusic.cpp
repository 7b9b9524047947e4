/*
 * Renders a named piece of music from note tables written in beats and semitones. SynthesizeMusic
 * picks the Piece, sizes the buffer and hands both to Render, which walks the melody once and then
 * the chords bar by bar. Each note or drum hit goes through one Renderer, which turns beats into
 * sample positions and adds the sound to the shared buffer. Because the layers only add up, the
 * final levelling has to wait until the last of them is in.
 */
#include "desktop/AudioSynthMusic.h"

#include <cmath>
#include <vector>

#include "engine/audio/StandardClips.h"

namespace sky::desktop {
namespace {

using dsp::Buffer;
using dsp::Envelope;
using dsp::Timbre;
using dsp::ToneSpec;

// Stays under the roughly 12 kHz limit that AudioSynth.h promises for every clip.
constexpr float kMusicCutoff = 11000.0f;
// As a pitch this would be about 1.4 Hz, far below hearing, so it cannot clash with a real note.
constexpr int kRest = -99;

// Twelve semitones double the frequency: 12 gives 880 Hz, 0 gives 440 Hz and -9 about 261.6 Hz.
float NoteHz(int semitonesFromA4) { return 440.0f * std::exp2(static_cast<float>(semitonesFromA4) / 12.0f); }

// One note after another: its pitch (semitones from A4, kRest for none) and beats.
struct Step {
    int pitch;
    // Counts for rests too, and may be fractional; 0.5 is an eighth note in these pieces.
    float beats;
};

// A chord held for a bar: three pitches, the lowest also the bass's root.
struct Chord {
    int a, b, c;
    // In the tables below this is the lowest chord pitch moved down by whole octaves: 24 semitones
    // in {-9, -5, -2, -33}, 12 in {-16, -12, -9, -28}.
    int bass;
};

struct Voice {
    Timbre timbre;
    float gain;
    Envelope envelope;
    // At 120 bpm a one-beat note with 0.95 sounds for 0.475 s. The envelope runs over that
    // shortened length, so the release is finished before the step is over.
    float legato;  // the part of each step the note sounds
};

// The pieces fill this by position, so a field moved or inserted here shifts the meaning of their
// tables. In the three long pieces the melody adds up to exactly the bars of the chords: 32 beats
// over 8 bars of 4, or 24 over 8 bars of 3. Keep that balance when editing a tune, or lead and
// harmony end at different times.
struct Piece {
    float bpm;
    int beatsPerBar;
    std::vector<Step> melody;
    std::vector<Chord> chords;  // one a bar
    Voice lead;
    Voice pad;
    Voice bass;
    // Must ascend and stay below beatsPerBar, since each note's length is the distance to the next
    // entry or to the bar's end.
    std::vector<float> bassBeats;  // beats of a bar the bass plays on, each to the next
    bool arpeggio;                 // the harmony broken into eighths instead of held
    bool drums;
};

// Holds the tempo and the tone tables for one piece, so a pitch that returns in the same timbre is
// built only once. It keeps a reference to the output, which must outlive it.
class Renderer {
public:
    Renderer(Buffer& out, int rate, float bpm, bool wrap)
        : out_(out), bank_(rate, kMusicCutoff), beat_(60.0f / bpm), wrap_(wrap) {}

    void Note(float atBeat, float beats, int pitch, const Voice& v) {
        if (pitch == kRest) return;
        const float seconds = beats * beat_ * v.legato;
        // Worked out from the piece's start each time, so rounding to a sample does not pile up
        // from note to note. Beat 2 at 120 bpm and 48000 Hz is sample 48000.
        const auto from = static_cast<std::size_t>(atBeat * beat_ * static_cast<float>(bank_.rate()));
        bank_.Add(out_, from, ToneSpec{NoteHz(pitch), seconds, v.gain, v.timbre, v.envelope}, wrap_);
    }

    // A kick (a falling sine) or a hat (noise high in the band, quickly gone).
    void Drum(float atBeat, bool kick, dsp::Noise& noise) {
        const int rate = bank_.rate();
        const auto from = static_cast<std::size_t>(atBeat * beat_ * static_cast<float>(rate));
        const std::size_t count = static_cast<std::size_t>((kick ? 0.25f : 0.06f) * static_cast<float>(rate));
        // Fresh filters for each hit start at rest, so nothing rings over from the hit before. The
        // noise source is the caller's and runs on, which makes successive hats differ.
        dsp::Biquad band = dsp::Biquad::BandPass(7000.0f, 0.9f, rate);
        // Two low-passes in a row fall twice as steeply, to hold down what the band-pass lets
        // through above 9 kHz.
        dsp::Biquad cut[] = {dsp::Biquad::LowPass(9000.0f, 0.707f, rate), dsp::Biquad::LowPass(9000.0f, 0.707f, rate)};
        // With no decay set, the release shapes the fall: a kick holds its level until 0.05 s,
        // then fades over the remaining 0.2 s.
        const Envelope e{kick ? 0.002f : 0.001f, 0.0f, 1.0f, kick ? 0.2f : 0.05f};
        const float len = static_cast<float>(count) / static_cast<float>(rate);
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            float s = 0.0f;
            if (kick) {
                // The pitch slides from 125 Hz towards 45 Hz and is near 49 Hz after 0.1 s. Adding
                // up the phase step by step keeps the sine continuous while its frequency changes.
                phase += static_cast<double>(45.0f + 80.0f * std::exp(-t * 30.0f)) / rate;
                s = 0.35f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * phase));
            } else {
                s = 0.05f * cut[1].Process(cut[0].Process(band.Process(noise.Next())));
            }
            // Without wrapping, the rest of the hit is dropped; with it, the tail lands on the
            // start of the buffer.
            if (from + i >= out_.size() && !wrap_) break;
            out_[(from + i) % out_.size()] += e.At(t, len) * s;
        }
    }

private:
    Buffer& out_;
    dsp::ToneBank bank_;
    // Seconds per beat, 0.5 at 120 bpm.
    float beat_;
    bool wrap_;
};

void Render(const Piece& p, Buffer& out, int rate, bool loops) {
    Renderer r(out, rate, p.bpm, loops);
    float at = 0.0f;
    for (const Step& s : p.melody) {
        r.Note(at, s.beats, s.pitch, p.lead);
        // Advances for a rest as well, where Note returns without drawing anything; this is what
        // makes the gap.
        at += s.beats;
    }
    // One source for the whole piece, with a fixed seed, so each rendering gives the same hats.
    dsp::Noise noise(99u);
    for (std::size_t bar = 0; bar < p.chords.size(); ++bar) {
        const Chord& c = p.chords[bar];
        const auto beats = static_cast<float>(p.beatsPerBar);
        const float start = beats * static_cast<float>(bar);
        if (p.arpeggio) {
            // Eight eighths fill a bar of four. A waltz bar takes only the first six: {-16, -12,
            // -9} plays -16, -12, -9, 0, -9, -12.
            const int broken[] = {c.a, c.b, c.c, c.b + 12, c.c, c.b, c.a + 12, c.c};
            for (int k = 0; k < 2 * p.beatsPerBar; ++k)
                r.Note(start + 0.5f * static_cast<float>(k), 0.5f, broken[k % 8], p.pad);
        } else {
            for (int pitch : {c.a, c.b, c.c}) r.Note(start, beats, pitch, p.pad);
        }
        for (std::size_t k = 0; k < p.bassBeats.size(); ++k) {
            // The last bass note of a bar lasts to the bar line: beats {0, 2} in a bar of four
            // give two notes of two beats each.
            const float next = k + 1 < p.bassBeats.size() ? p.bassBeats[k + 1] : beats;
            r.Note(start + p.bassBeats[k], next - p.bassBeats[k], c.bass, p.bass);
        }
        // Skips the remainder of the bar's work, so a new layer meant for pieces without drums has
        // to go above this line.
        if (!p.drums) continue;
        for (int beat = 0; beat < p.beatsPerBar; ++beat) {
            r.Drum(start + static_cast<float>(beat), true, noise);
            r.Drum(start + static_cast<float>(beat) + 0.5f, false, noise);
        }
    }
}

// Calm, in C major: a flute over held chords and a round bass on beats one and three.
Piece Classic() {
    // clang-format off
    return {120.0f, 4,
            {{7, 1}, {10, 1}, {15, 1.5f}, {14, 0.5f},   {12, 2}, {7, 1}, {3, 1},
             {8, 1}, {12, 1}, {15, 1}, {12, 1},         {10, 3}, {kRest, 1},
             {7, 1}, {10, 1}, {15, 1}, {17, 1},         {19, 2}, {15, 1}, {12, 1},
             {8, 1}, {12, 1}, {17, 1}, {15, 0.5f}, {14, 0.5f}, {10, 2}, {5, 1}, {kRest, 1}},
            {{-9, -5, -2, -33}, {-12, -9, -5, -36}, {-16, -12, -9, -40}, {-14, -10, -7, -38},
             {-9, -5, -2, -33}, {-12, -9, -5, -36}, {-7, -4, 0, -31}, {-14, -10, -7, -38}},
            {Timbre::Soft, 0.30f, {0.03f, 1.5f, 0.7f, 0.12f}, 0.95f},
            {Timbre::Bright, 0.06f, {0.25f, 0.0f, 1.0f, 0.4f}, 1.0f},
            {Timbre::Organ, 0.30f, {0.01f, 2.0f, 0.6f, 0.1f}, 0.9f},
            {0.0f, 2.0f}, false, false};
    // clang-format on
}

// Upbeat, in A minor at 160: a bright lead, pumping eighth-note bass and a beat.
Piece Party() {
    // clang-format off
    return {160.0f, 4,
            {{12, 0.5f}, {15, 0.5f}, {19, 0.5f}, {15, 0.5f}, {12, 0.5f}, {7, 0.5f}, {12, 1},
             {8, 0.5f}, {12, 0.5f}, {15, 0.5f}, {12, 0.5f}, {8, 0.5f}, {12, 0.5f}, {15, 1},
             {10, 0.5f}, {15, 0.5f}, {19, 0.5f}, {15, 0.5f}, {10, 0.5f}, {7, 0.5f}, {10, 1},
             {14, 1}, {17, 0.5f}, {14, 0.5f}, {10, 1.5f}, {kRest, 0.5f},
             {19, 1}, {17, 0.5f}, {15, 0.5f}, {14, 0.5f}, {15, 0.5f}, {12, 1},
             {15, 1}, {12, 0.5f}, {15, 0.5f}, {17, 1}, {15, 1},
             {19, 0.5f}, {17, 0.5f}, {15, 0.5f}, {10, 0.5f}, {7, 0.5f}, {10, 0.5f}, {15, 1},
             {14, 1}, {10, 0.5f}, {12, 0.5f}, {14, 1}, {kRest, 1}},
            {{-12, -9, -5, -36}, {-16, -12, -9, -40}, {-9, -5, -2, -33}, {-14, -10, -7, -38},
             {-12, -9, -5, -36}, {-16, -12, -9, -40}, {-9, -5, -2, -33}, {-14, -10, -7, -38}},
            {Timbre::Bright, 0.26f, {0.006f, 3.0f, 0.5f, 0.05f}, 0.85f},
            {Timbre::Soft, 0.08f, {0.01f, 3.0f, 0.3f, 0.05f}, 1.0f},
            {Timbre::Organ, 0.28f, {0.004f, 6.0f, 0.4f, 0.04f}, 0.8f},
            {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f}, true, true};
    // clang-format on
}

// Warm, a waltz in F major at 90: a clarinet over broken chords, a bass on each bar.
Piece Favourite() {
    // clang-format off
    return {90.0f, 3,
            {{12, 2}, {15, 1},               {8, 2}, {5, 1},
             {17, 1.5f}, {15, 0.5f}, {13, 1}, {10, 2}, {kRest, 1},
             {15, 2}, {12, 1},               {19, 1.5f}, {17, 0.5f}, {15, 1},
             {17, 1}, {13, 1}, {10, 1},      {10, 1}, {7, 1}, {kRest, 1}},
            {{-16, -12, -9, -28}, {-19, -16, -12, -31}, {-11, -7, -4, -35}, {-9, -5, -2, -33},
             {-16, -12, -9, -28}, {-12, -9, -5, -36}, {-11, -7, -4, -35}, {-9, -5, -2, -33}},
            {Timbre::Reed, 0.28f, {0.04f, 0.8f, 0.75f, 0.15f}, 0.95f},
            {Timbre::Soft, 0.10f, {0.01f, 2.5f, 0.35f, 0.08f}, 0.95f},
            {Timbre::Organ, 0.30f, {0.02f, 1.0f, 0.6f, 0.15f}, 0.9f},
            {0.0f}, true, false};
    // clang-format on
}

// A rising arpeggio to a held major chord.
Piece Win() {
    // clang-format off
    return {120.0f, 4,
            {{3, 0.5f}, {7, 0.5f}, {10, 0.5f}, {15, 1.5f}},
            {{-9, -5, -2, -33}},
            {Timbre::Reed, 0.35f, {0.005f, 2.0f, 0.6f, 0.1f}, 1.0f},
            {Timbre::Bright, 0.07f, {0.05f, 0.0f, 1.0f, 0.5f}, 0.9f},
            {Timbre::Organ, 0.3f, {0.01f, 1.0f, 0.6f, 0.3f}, 0.9f},
            {0.0f}, false, false};
    // clang-format on
}

// A falling line over a minor chord.
Piece Lose() {
    // clang-format off
    return {112.5f, 4,
            {{7, 0.6f}, {6, 0.6f}, {5, 0.6f}, {4, 1.2f}},
            {{-12, -9, -5, -36}},
            {Timbre::Soft, 0.35f, {0.01f, 1.0f, 0.6f, 0.15f}, 1.0f},
            {Timbre::Soft, 0.08f, {0.1f, 0.0f, 1.0f, 0.5f}, 0.75f},
            {Timbre::Organ, 0.3f, {0.02f, 1.0f, 0.6f, 0.3f}, 0.75f},
            {0.0f}, false, false};
    // clang-format on
}

}  // namespace

dsp::Buffer SynthesizeMusic(std::string_view name, int rate, float seconds) {
    Piece piece;
    if (name == clips::kMusicClassic)
        piece = Classic();
    else if (name == clips::kMusicParty)
        piece = Party();
    else if (name == clips::kMusicFavourite)
        piece = Favourite();
    else if (name == clips::kWin)
        piece = Win();
    else if (name == clips::kLose)
        piece = Lose();
    else
        return {};
    // The length comes from the caller, not from the note tables. For a looping piece the two must
    // agree, or the wrapped tails fall off the beat: 32 beats at 120 bpm need 16 s.
    Buffer out(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))), 0.0f);
    const clips::StandardClip* info = clips::FindStandardClip(name);
    // A name the clip library does not list counts as not looping, and its notes are then cut at
    // the buffer's end.
    Render(piece, out, rate, info && info->loops);
    // Overlapping voices can sum past full scale, so the gains in the tables only set the balance
    // between them; the loudness is settled here.
    dsp::Normalize(out, 0.5f);
    return out;
}

}  // namespace sky::desktop
