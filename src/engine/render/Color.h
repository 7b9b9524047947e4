/*
 * A plain float colour whose arithmetic is constexpr, so constants can be built at compile time;
 * no operation here clamps its result.
 */
#pragma once

#include <cstdint>

namespace sky {

// Linear RGBA, each 0..1 (emission and exposure may go above 1 through their own strengths).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // 0xRRGGBBAA, as artists write colours.
    static constexpr Color Hex(std::uint32_t rgba) {
        // Each byte is shifted down, masked and divided by 255: 0x314D79FF has red 0x31 = 49,
        // about 0.19, and alpha 0xFF, exactly 1.
        return Color{static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
    }
    constexpr Color WithAlpha(float alpha) const { return Color{r, g, b, alpha}; }

    // Exact, with no tolerance: ResolveSky relies on it to spot untouched default colours.
    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return Color{x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

// t is not clamped: 0 gives a, 0.5 the midpoint, 2 overshoots b by the whole difference.
constexpr Color Lerp(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace sky
