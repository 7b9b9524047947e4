// Checks screenshots: each one shows a picture (not one flat colour, not black) and
// no two of them are the same picture.
//   frame_check FILE...
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Frame {
    std::string file;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Asks for three channels whatever the file holds, so every frame is tightly packed RGB and the
// checks can step by 3. The pixels are copied into the vector, after which the decoder's buffer is
// freed.
bool Load(const char* file, Frame& frame) {
    int channels = 0;
    unsigned char* data = stbi_load(file, &frame.width, &frame.height, &channels, 3);
    if (!data) return false;
    frame.file = file;
    frame.rgb.assign(data, data + static_cast<std::size_t>(frame.width) * frame.height * 3);
    stbi_image_free(data);
    return true;
}

// Spread of brightness and how many coarse colours appear.
bool LooksLikeAPicture(const Frame& f, std::string& why) {
    // The sum and the sum of squares give mean and standard deviation in a single pass.
    double sum = 0.0, sumSq = 0.0;
    std::vector<bool> seen(4096, false);
    int colours = 0;
    const std::size_t n = f.rgb.size() / 3;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char* p = &f.rgb[i * 3];
        const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        sumSq += l * l;
        // The top four bits of each channel form a number from 0 to 4095: (255, 128, 16) gives 15,
        // 8 and 1, so bucket 3969. Near-equal shades share a bucket and count once.
        const int bucket = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
        if (!seen[static_cast<std::size_t>(bucket)]) seen[static_cast<std::size_t>(bucket)] = true, ++colours;
    }
    const double mean = sum / static_cast<double>(n);
    // Rounding can push the variance of a flat image just below zero; the clamp keeps the square
    // root from giving NaN.
    const double spread = std::sqrt(std::max(0.0, sumSq / static_cast<double>(n) - mean * mean));
    // Black is tested first because a black frame is also flat, and this reason says more.
    if (mean < 3.0) return why = "black", false;
    if (spread < 4.0) return why = "one flat colour (brightness spread " + std::to_string(spread) + ")", false;
    if (colours < 12) return why = "only " + std::to_string(colours) + " colours", false;
    return true;
}

// Mean absolute difference per channel, from 0 to 255. Frames with different amounts of data get
// the maximum, so they never count as the same.
double MeanDifference(const Frame& a, const Frame& b) {
    if (a.rgb.size() != b.rgb.size()) return 255.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: frame_check FILE...\n");
        return 2;
    }
    std::vector<Frame> frames;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        Frame f;
        if (!Load(argv[i], f)) {
            std::fprintf(stderr, "frame_check: %s: not a readable image\n", argv[i]);
            ok = false;
            continue;
        }
        std::string why;
        if (!LooksLikeAPicture(f, why)) {
            std::fprintf(stderr, "frame_check: %s: blank frame: %s\n", argv[i], why.c_str());
            ok = false;
        }
        // A blank frame is still kept for the comparison below; an unreadable one has been
        // skipped.
        frames.push_back(std::move(f));
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Starting at i + 1 compares each pair once and no frame with itself: five files make ten
        // comparisons.
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            const double d = MeanDifference(frames[i], frames[j]);
            // Under one level of average difference counts as the same picture, so a few changed
            // pixels don't make two frames distinct.
            if (d < 1.0) {
                std::fprintf(stderr, "frame_check: %s and %s are the same picture (mean difference %.2f)\n",
                             frames[i].file.c_str(), frames[j].file.c_str(), d);
                ok = false;
            }
        }
    }
    return ok ? 0 : 1;
}
