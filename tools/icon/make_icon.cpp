// Draws the game's application icon at the hicolor theme's sizes:
//   skyborne_icon OUT_DIR SIZE...   writes OUT_DIR/SIZExSIZE/skyborne.png
// Vector shapes (a sky tile, the sun, an aircraft climbing over a contrail) are
// filled with 4x4 samples a pixel, so every size is drawn, not scaled.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct P {
    float x, y;
};
struct Rgba {
    float r, g, b, a;
};
using Polygon = std::vector<P>;

// Even-odd test: each edge crossed by a ray going from p towards larger x flips the result. This
// also works for concave outlines such as the wings. An empty polygon skips the loop and gives
// false.
bool Inside(const Polygon& poly, P p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const P a = poly[i], b = poly[j];
        // Comparing both ends with the same strict > counts a vertex shared by two edges
        // consistently. It also rejects horizontal edges before the division by b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The shapes in a 0..1 square, y down.
bool InTile(P p) {
    const float r = 0.18f, lo = 0.04f, hi = 0.96f;
    // The nearest point of an inner square from 0.22 to 0.78; staying within r of it rounds the
    // corners. For example, (0.05, 0.05) is about 0.24 from (0.22, 0.22) and falls outside, while
    // (0.05, 0.5) is 0.17 away and falls inside.
    const float cx = std::clamp(p.x, lo + r, hi - r), cy = std::clamp(p.y, lo + r, hi - r);
    return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= r * r && p.x >= lo && p.x <= hi && p.y >= lo &&
           p.y <= hi;
}

Rgba Sky(P p) {
    // Deep blue at the top to a warm horizon at the bottom.
    const float t = std::clamp((p.y - 0.04f) / 0.92f, 0.0f, 1.0f);
    // Squaring t holds the red back until low in the tile: halfway down it is about 0.31, not
    // 0.53.
    return {0.10f + 0.85f * t * t, 0.32f + 0.45f * t, 0.78f - 0.25f * t, 1.0f};
}

// With y down, positive degrees turn clockwise on screen: at 35 degrees about the middle, the nose
// at (0.50, 0.14) moves to about (0.71, 0.21).
Polygon Rotated(const Polygon& poly, P centre, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    Polygon out;
    for (const P& p : poly) {
        const float x = p.x - centre.x, y = p.y - centre.y;
        out.push_back({centre.x + x * c - y * s, centre.y + x * s + y * c});
    }
    return out;
}

struct Scene {
    std::vector<Polygon> aircraft;
    Polygon trail;
    Scene() {
        const P c{0.5f, 0.5f};
        // Seen from above, nose up and to the right: fuselage, wings, tail plane.
        const std::vector<Polygon> plane = {
            {{0.50f, 0.14f}, {0.545f, 0.24f}, {0.545f, 0.74f}, {0.50f, 0.80f}, {0.455f, 0.74f}, {0.455f, 0.24f}},
            {{0.50f, 0.36f}, {0.86f, 0.50f}, {0.86f, 0.55f}, {0.50f, 0.49f}, {0.14f, 0.55f}, {0.14f, 0.50f}},
            {{0.50f, 0.68f}, {0.65f, 0.75f}, {0.65f, 0.78f}, {0.50f, 0.75f}, {0.35f, 0.78f}, {0.35f, 0.75f}},
        };
        for (const Polygon& part : plane) aircraft.push_back(Rotated(part, c, 35.0f));
        // Sharing the aircraft's centre and angle keeps the trail joined to its tail. The wide end
        // runs past the tile and is cut off by InTile.
        trail = Rotated({{0.47f, 0.80f}, {0.53f, 0.80f}, {0.60f, 1.10f}, {0.40f, 1.10f}}, c, 35.0f);
    }

    // Later shapes paint over earlier ones, so the order of the tests is the stacking order: sky,
    // sun, trail, aircraft.
    Rgba Sample(P p) const {
        if (!InTile(p)) return {0, 0, 0, 0};
        Rgba colour = Sky(p);
        const float sun = std::hypot(p.x - 0.26f, p.y - 0.28f);
        if (sun < 0.11f) colour = {1.0f, 0.84f, 0.36f, 1.0f};
        if (Inside(trail, p)) colour = {0.93f, 0.96f, 1.0f, 1.0f};
        for (const Polygon& part : aircraft) {
            if (Inside(part, p)) colour = {0.96f, 0.55f, 0.14f, 1.0f};
        }
        return colour;
    }
};

bool Write(const Scene& scene, int size, const std::filesystem::path& file) {
    constexpr int kSamples = 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const P p{(x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size};
                    const Rgba c = scene.Sample(p);
                    // Colours are weighted by alpha, so samples outside the tile add nothing to
                    // them.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            unsigned char* px = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            const float alpha = sum.a / (kSamples * kSamples);
            auto channel = [&](float v) {
                return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // Dividing by the summed alpha, not by 16, keeps edges from darkening: with 4 of 16
            // samples inside, the colour is the mean of those four and alpha is 64. The test
            // avoids 0/0 in empty pixels.
            px[0] = channel(sum.a > 0 ? sum.r / sum.a : 0);
            px[1] = channel(sum.a > 0 ? sum.g / sum.a : 0);
            px[2] = channel(sum.a > 0 ? sum.b / sum.a : 0);
            px[3] = channel(alpha);
        }
    }
    // The PNG writer does not create directories, so they must exist first; existing ones are
    // fine.
    std::filesystem::create_directories(file.parent_path());
    return stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: skyborne_icon OUT_DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const Scene scene;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // Text that is not a number becomes 0 in atoi and is rejected here too. Icons for sizes
        // earlier in the list are already written by then.
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "skyborne_icon: size %s is not between 8 and 1024\n", argv[i]);
            return 2;
        }
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        if (!Write(scene, size, out / dir / "skyborne.png")) {
            std::fprintf(stderr, "skyborne_icon: cannot write %s\n", (out / dir).c_str());
            return 1;
        }
    }
    return 0;
}
