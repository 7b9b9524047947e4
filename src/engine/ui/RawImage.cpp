/*
 * Takes over a pixel buffer only when its size matches the given dimensions.
 */
#include "engine/ui/RawImage.h"

namespace sky {

void RawImage::Reflect(ClassBuilder<RawImage>& c) {
    c.Inherits<Graphic>();
    c.Field("width", &RawImage::width_);
    c.Field("height", &RawImage::height_);
}

void RawImage::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Widened before multiplying, so large dimensions do not overflow int.
    const bool fits = width > 0 && height > 0 &&
                      rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    width_ = fits ? width : 0;
    height_ = fits ? height : 0;
    pixels_ = fits ? std::move(rgba) : std::vector<std::uint8_t>{};
    // Moves on a clear too, so the old picture is not kept.
    ++version_;
}

}  // namespace sky
