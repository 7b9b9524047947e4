#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handles.h"

namespace sky {
class RawImage;
}

namespace sky::desktop {

// The GL textures of the UI's RawImages: made when an image is first drawn,
// uploaded again when its version moves, and freed once a paint no longer draws
// it. Needs the GL context current in every call; Release before it goes.
class UiTextures {
public:
    UiTextures() = default;
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;
    ~UiTextures();

    // The texture (as a GL name) showing the image now; 0 for an empty image.
    unsigned Get(const RawImage& image);
    // A white texture read texel by texel, for flat shapes: filtering the font atlas
    // at every pixel of a panel costs a software rasteriser dearly and shows nothing.
    unsigned White();
    // Frees the textures of images not drawn since the last call.
    void EndPaint();
    void Release();

private:
    struct Entry {
        Ref<RawImage> image;
        unsigned texture = 0;
        unsigned version = 0;
        bool used = false;
    };
    std::vector<Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace sky::desktop
