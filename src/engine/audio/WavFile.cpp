/*
 * Loads a whole sound file into memory, walks its chunks and returns the first data chunk it can
 * use, mixed to mono. The format chunk has to come before the data, because its channel count
 * decides how the samples are split. The byte readers assemble little-endian values whatever the
 * host's own order.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace sky {

namespace {

std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::optional<WavData> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    int channels = 0;
    WavData out;
    // Chunks follow one another, each padded to an even length.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        // The loop condition keeps body within the file, so the subtraction below cannot wrap.
        const std::size_t body = at + 8;
        // A stream written to a pipe may leave the data size unfilled: it runs to the end.
        const std::size_t end = size > bytes.size() - body ? bytes.size() : body + size;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && end - body >= 16) {
            // Format tag 1 is plain PCM; offset 14 holds the bits per sample.
            if (U16(bytes.data() + body) != 1 || U16(bytes.data() + body + 14) != 16) return std::nullopt;
            channels = U16(bytes.data() + body + 2);
            out.sampleRate = static_cast<int>(U32(bytes.data() + body + 4));
        } else if (std::memcmp(chunk, "data", 4) == 0 && channels > 0) {
            // A partial frame at the end is dropped: 10 bytes of stereo give 10 / 4 = 2 frames.
            const std::size_t frames = (end - body) / (2u * static_cast<std::size_t>(channels));
            out.samples.reserve(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                int sum = 0;
                for (int c = 0; c < channels; ++c) {
                    sum += static_cast<std::int16_t>(U16(bytes.data() + body + 2 * (f * channels + c)));
                }
                out.samples.push_back(static_cast<std::int16_t>(sum / channels));
            }
            return out.sampleRate > 0 ? std::optional<WavData>(std::move(out)) : std::nullopt;
        }
        // The pad byte is not part of the size: a 5-byte body at 20 ends at 25, and the next chunk
        // starts at 26.
        at = end + (size & 1u);
    }
    return std::nullopt;
}

}  // namespace sky
