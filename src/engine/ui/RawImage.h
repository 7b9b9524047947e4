#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Graphic.h"

namespace sky {

// Pixels made by the game (a colouring page, a chart), drawn stretched over the
// object's rectangle and tinted by its colour. Rows run top to bottom, 4 bytes a
// pixel (RGBA). The front end uploads them again whenever `version` moves, so a
// writer changes them only through SetPixels or after a call to Touch.
class RawImage : public Graphic {
    SKY_COMPONENT(RawImage)
public:
    static void Reflect(ClassBuilder<RawImage>& c);

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned version() const { return version_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // `rgba` holds width x height x 4 bytes; anything else clears the image.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
    void Touch() { ++version_; }

private:
    int width_ = 0;
    int height_ = 0;
    unsigned version_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace sky
