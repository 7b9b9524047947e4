// Renders a busy mix through the real sound backend into OpenAL Soft's wave writer
// and checks what a player would hear: no sample at full scale, enough level, and
// nothing up in the band where folded tones, resampling images and clicks show.
//
//   audio_mix_check DIR          play the mix (DIR/mix.wav), then check it
//   audio_mix_check --check WAV  check a recording made elsewhere (the game's own)
//
// Prints the figures either way. Exit 0: all held; 1: a check failed; 77: no wave
// device here (OpenAL Soft without its wave writer).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "desktop/AudioMeasure.h"
#include "desktop/OpenAlBackend.h"
#include "engine/audio/StandardClips.h"
#include "engine/base/Log.h"

namespace {

using sky::AudioClip;
using sky::ObjectId;
using sky::Vec3;

struct Recording {
    int rate = 0;
    int channels = 0;
    std::vector<float> all;  // interleaved
    std::vector<float> mid;  // the channels' average
};

std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// 16-bit PCM only, as the configuration below asks of the writer.
bool ReadRecording(const std::string& path, Recording& out) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0) return false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = U32(&b[at + 4]);
        const std::size_t body = at + 8;
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            const unsigned tag = b[body] | b[body + 1] << 8;  // plain PCM, or the extensible form the writer uses
            if ((tag != 1 && tag != 0xFFFE) || b[body + 14] != 16) return false;
            out.channels = b[body + 2];
            out.rate = static_cast<int>(U32(&b[body + 4]));
        } else if (std::memcmp(&b[at], "data", 4) == 0 && out.channels > 0) {
            const std::size_t end = std::min(b.size(), size == 0 ? b.size() : body + size);
            for (std::size_t i = body; i + 1 < end; i += 2)
                out.all.push_back(static_cast<std::int16_t>(b[i] | b[i + 1] << 8) / 32768.0f);
            const auto c = static_cast<std::size_t>(out.channels);
            for (std::size_t f = 0; f + c <= out.all.size(); f += c) {
                float sum = 0.0f;
                for (std::size_t k = 0; k < c; ++k) sum += out.all[f + k];
                out.mid.push_back(sum / static_cast<float>(c));
            }
            return out.rate > 0;
        }
        at = body + size + (size & 1u);
    }
    return false;
}

int Check(const std::string& path) {
    Recording r;
    if (!ReadRecording(path, r)) {
        std::fprintf(stderr, "audio mix: cannot read %s as 16-bit PCM\n", path.c_str());
        return 1;
    }
    const sky::test::SoundFigures all = sky::test::Measure(r.all, r.rate);
    const sky::test::SoundFigures mid = sky::test::Measure(r.mid, r.rate);
    std::size_t clipped = 0;
    for (float s : r.all) clipped += std::fabs(s) >= 32767.0f / 32768.0f ? 1 : 0;
    std::printf("audio mix %s: %.2f s at %d Hz, %d channels\n", path.c_str(),
                static_cast<double>(r.mid.size()) / r.rate, r.rate, r.channels);
    std::printf("  peak %.3f (%.1f dBFS), samples at full scale %zu, RMS %.3f (%.1f dBFS)\n",
                static_cast<double>(all.peak), 20.0 * std::log10(std::max(all.peak, 1e-9f)), clipped,
                static_cast<double>(all.rms), 20.0 * std::log10(std::max(all.rms, 1e-9f)));
    std::printf("  power above 16 kHz %.1f dB of the whole; strongest line there %.0f Hz at %.1f dB below the top\n",
                static_cast<double>(mid.highBandDb), static_cast<double>(mid.highLineHz),
                static_cast<double>(-mid.highLineDb));
    int failed = 0;
    auto expect = [&](bool held, const char* what) {
        if (held) return;
        std::fprintf(stderr, "audio mix: FAILED: %s\n", what);
        failed = 1;
    };
    expect(r.mid.size() > static_cast<std::size_t>(r.rate), "the recording holds at least a second");
    expect(clipped == 0 && all.peak < 0.98f, "no sample reaches full scale");
    expect(all.rms > 0.01f, "the mix is audible (RMS above -40 dBFS)");
    // A click at a loop's seam or a pause brings the band up to about -67 dB; the
    // resampling image of a 22 kHz clip stood 42 dB below the strongest line.
    expect(mid.highBandDb < -70.0f, "power above 16 kHz at least 70 dB below the whole");
    expect(mid.highLineDb < -75.0f, "no line above 16 kHz within 75 dB of the strongest");
    return failed;
}

// Everything a hectic moment plays at once: the party music, a jet at full power
// with its wind, the briefing's ticks, an aircraft flying past, gunfire and blasts,
// a pause of the engine and a change of music.
void PlayMix(sky::desktop::OpenAlBackend& b) {
    namespace clips = sky::clips;
    auto clip = [](std::string_view name) {
        return AudioClip{std::string(name), clips::FindStandardClip(name)->length, {}};
    };
    const ObjectId music{1, 1}, jet{2, 1}, wind{3, 1}, tick{4, 1}, passer{5, 1}, guns{6, 1};
    b.Start(music, clip(clips::kMusicParty), 0.0f, 1.0f, 1.0f, true, false);
    b.Start(jet, clip(clips::kEngineJet), 0.0f, 0.9f, 1.5f, true, true);
    b.Start(wind, clip(clips::kWind), 0.0f, 0.75f, 1.4f, true, true);
    b.Start(tick, clip(clips::kTypeTick), 0.0f, 1.0f, 1.0f, true, false);
    b.Start(passer, clip(clips::kEnginePropeller), 0.0f, 0.85f, 1.5f, true, true);
    const double frame = 1.0 / 60.0;
    for (int f = 0; f < 240; ++f) {
        const float t = static_cast<float>(f * frame);
        // The listener flies with its own jet; another aircraft crosses 10 m off at 120 m/s.
        b.SetPosition(jet, {0, 0, 2});
        b.SetPosition(wind, {0, 0, 0});
        b.SetPosition(passer, {10.0f, 0.0f, -240.0f + 120.0f * t});
        b.SetVelocity(passer, {0.0f, 0.0f, 120.0f});
        if (f % 6 == 0) {
            b.SetPosition(guns, {0, 0, 3});
            b.PlayOneShot(guns, clip(clips::kGunshot), 1.0f, 1.0f, true);
        }
        if (f % 50 == 10) b.PlayOneShot(guns, clip(clips::kExplosion), 1.0f, 1.0f, true);
        if (f == 100) b.PlayOneShot(music, clip(clips::kBulletHit), 1.0f, 1.0f, false);
        // A pause and its resume, and the music changed as a level changes it: none may click.
        if (f == 120) b.Pause(jet);
        if (f == 135) b.Resume(jet);
        if (f == 150) {
            b.Stop(music);
            b.Start(music, clip(clips::kMusicFavourite), 0.0f, 1.0f, 1.0f, true, false);
        }
        b.Update(frame, {0, 0, 0}, sky::Quat(1, 0, 0, 0));
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
}

int Render(const std::string& dir) {
    const std::string wav = dir + "/mix.wav";
    const std::string conf = dir + "/alsoft.conf";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    std::filesystem::remove(wav, ignored);
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                        << "[wave]\nfile = " << wav << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::unsetenv("ALSOFT_DRIVERS");
    sky::Log log;
    {
        auto backend = sky::desktop::OpenAlBackend::Open(log);
        if (!backend) {
            std::printf("audio mix: skipped: OpenAL Soft opened no wave device here\n");
            return 77;
        }
        PlayMix(*backend);
    }  // closing the device finishes the file
    return Check(wav);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--check") return Check(argv[2]);
    if (argc == 2) return Render(argv[1]);
    std::fprintf(stderr, "usage: audio_mix_check DIR | --check WAV\n");
    return 2;
}
