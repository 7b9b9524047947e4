/*
 * Cuts a line drawing into numbered regions, then tells which region a pixel lies in or paints the
 * raster from a list of colours. Build runs two passes in a fixed order: Rasterise turns each
 * pixel's distance to the strokes into a label and an ink amount, then Label flood-fills what lies
 * between the lines. The look-ups and Paint only read those labels and ink, so one map can be
 * painted repeatedly in different colours.
 */
#include "kits/drawing/RegionMap.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace sky::drawing {
namespace {

// Projects p onto the line, then clamps t so that points past an end measure to that end. With a =
// (0,0), b = (10,0) and p = (13,4), t is 1.3, clamped to 1, and the distance is 5. A segment of no
// length uses t = 0 instead of dividing by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const Vec2 d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

RegionMap RegionMap::Build(const LinePicture& picture, int width, int height, float lineWidth, int minPixels) {
    assert(width > 0 && height > 0);
    RegionMap map;
    map.width_ = width;
    map.height_ = height;
    map.Rasterise(picture, lineWidth);
    map.Label(minPixels);
    map.distance_.clear();
    map.distance_.shrink_to_fit();
    return map;
}

void RegionMap::Rasterise(const LinePicture& picture, float lineWidth) {
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    distance_.assign(n, std::numeric_limits<float>::max());
    const Vec2 scale{static_cast<float>(width_) / kPageWidth, static_cast<float>(height_) / kPageHeight};
    const float half = 0.5f * lineWidth * std::min(scale.x, scale.y);
    // Ink fades to nothing at half + 1, so pixels further than this from the segment can be
    // skipped.
    const float reach = half + 1.5f;
    auto drawSegment = [&](Vec2 a, Vec2 b) {
        a *= scale;
        b *= scale;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float d = SegmentDistance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b);
                float& best = distance_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                        static_cast<std::size_t>(x)];
                best = std::min(best, d);
            }
        }
    };
    for (const Stroke& s : picture.strokes) {
        for (std::size_t i = 1; i < s.points.size(); ++i) drawSegment(s.points[i - 1], s.points[i]);
        // With two points the closing segment would only retrace the first.
        if (s.closed && s.points.size() > 2) drawSegment(s.points.back(), s.points.front());
    }
    labels_.assign(n, 0);
    ink_.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const float d = distance_[i];
        // With half = 2, a pixel at distance 1.9 is outline with full ink; one at 2.5 belongs to a
        // region yet gets ink 128, which gives the soft edge; from 3 on there is none.
        labels_[i] = d < half ? kOutline : 0;
        ink_[i] = ToByte(half + 1.0f - d);
    }
}

void RegionMap::Label(int minPixels) {
    // 0 marks a pixel not yet labelled; regions are numbered from 1 while labelling.
    std::vector<std::int32_t> queue;
    std::vector<int> sizes{0};
    int next = 1;
    for (int start = 0; start < width_ * height_; ++start) {
        if (labels_[static_cast<std::size_t>(start)] != 0) continue;
        queue.assign(1, start);
        labels_[static_cast<std::size_t>(start)] = next;
        // The queue grows while it is walked, hence the index rather than an iterator. Pixels are
        // labelled as they are pushed, so none enters twice and the final length is the region's
        // size.
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int i = queue[q];
            const int x = i % width_;
            const int y = i / width_;
            const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& p : around) {
                if (p[0] < 0 || p[1] < 0 || p[0] >= width_ || p[1] >= height_) continue;
                const auto j = static_cast<std::size_t>(p[1] * width_ + p[0]);
                if (labels_[j] != 0) continue;
                labels_[j] = next;
                queue.push_back(static_cast<std::int32_t>(j));
            }
        }
        sizes.push_back(static_cast<int>(queue.size()));
        ++next;
    }
    // Renumber from 0 in scan order, dropping slivers into the outline.
    std::vector<int> renumbered(sizes.size(), kOutline);
    // Sizes {0, 500, 10, 300} with minPixels 24 renumber to {-1, 0, -1, 1} and leave regionCount_
    // at 2.
    for (std::size_t r = 1; r < sizes.size(); ++r) {
        if (sizes[r] >= minPixels) renumbered[r] = regionCount_++;
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (labels_[i] == kOutline) continue;
        labels_[i] = renumbered[static_cast<std::size_t>(labels_[i])];
        if (labels_[i] == kOutline) ink_[i] = 255;
    }
}

int RegionMap::RegionAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutline;
    return labels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

int RegionMap::RegionAtUv(Vec2 uv) const {
    // Written as a negation so that NaN also fails and never reaches the integer casts.
    if (!(uv.x >= 0.0f && uv.x < 1.0f && uv.y >= 0.0f && uv.y < 1.0f)) return kOutline;
    return RegionAt(static_cast<int>(uv.x * static_cast<float>(width_)),
                    static_cast<int>(uv.y * static_cast<float>(height_)));
}

void RegionMap::Paint(std::span<const Color> regionColours, Color ink, std::vector<std::uint8_t>& rgba) const {
    rgba.resize(labels_.size() * 4u);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const int region = labels_[i];
        // A region with no entry in the span is painted as ink, so a short or empty list leaves
        // the rest solid.
        const Color fill = region >= 0 && static_cast<std::size_t>(region) < regionColours.size()
                               ? regionColours[static_cast<std::size_t>(region)]
                               : ink;
        const float k = static_cast<float>(ink_[i]) / 255.0f;
        rgba[i * 4 + 0] = ToByte(fill.r + (ink.r - fill.r) * k);
        rgba[i * 4 + 1] = ToByte(fill.g + (ink.g - fill.g) * k);
        rgba[i * 4 + 2] = ToByte(fill.b + (ink.b - fill.b) * k);
        rgba[i * 4 + 3] = 255;
    }
}

}  // namespace sky::drawing
