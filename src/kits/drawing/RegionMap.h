#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "kits/drawing/LinePicture.h"

namespace sky::drawing {

// A line picture drawn into a raster and cut into the regions its outlines
// enclose, so a fill is a look-up: the pixel's region takes the colour. Pixels join
// a region through their four neighbours; slivers smaller than `minPixels` (where
// lines meet at a sharp angle) are counted as outline. Rows run top to bottom.
class RegionMap {
public:
    static constexpr int kOutline = -1;

    static RegionMap Build(const LinePicture& picture, int width, int height, float lineWidth, int minPixels = 24);

    int width() const { return width_; }
    int height() const { return height_; }
    int regionCount() const { return regionCount_; }
    // The region of a pixel; kOutline on an outline or outside the raster.
    int RegionAt(int x, int y) const;
    // The region under a point of the picture given as 0..1 from its top left corner.
    int RegionAtUv(Vec2 uv) const;

    // Every region in its colour and the outlines in ink, their edges blended, as RGBA.
    void Paint(std::span<const Color> regionColours, Color ink, std::vector<std::uint8_t>& rgba) const;

private:
    void Rasterise(const LinePicture& picture, float lineWidth);
    void Label(int minPixels);

    int width_ = 0;
    int height_ = 0;
    int regionCount_ = 0;
    std::vector<float> distance_;       // to the nearest stroke, in pixels (build only)
    std::vector<std::int32_t> labels_;  // region per pixel, kOutline on lines
    std::vector<std::uint8_t> ink_;     // how much of the pixel the pen covers, 0..255
};

}  // namespace sky::drawing
