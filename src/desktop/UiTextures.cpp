/*
 * Caches one GL texture per image, found by a linear search on the image's address. Get marks an
 * entry as used, and EndPaint then deletes the unmarked ones and clears the marks for the next
 * paint. The white texture stands outside that cycle and lasts until Release.
 */
#include "desktop/UiTextures.h"

#include <algorithm>
#include <cassert>

#include "desktop/GlApi.h"
#include "engine/ui/RawImage.h"

namespace sky::desktop {

UiTextures::~UiTextures() {
    // The owner releases while the context lives; by now nothing may be left.
    assert(entries_.empty());
}

unsigned UiTextures::Get(const RawImage& image) {
    if (image.width() <= 0 || image.height() <= 0) return 0;
    auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.image.Get() == &image; });
    if (found == entries_.end()) {
        Entry e;
        e.image = Ref<RawImage>(const_cast<RawImage*>(&image));
        glGenTextures(1, &e.texture);
        glBindTexture(GL_TEXTURE_2D, e.texture);
        // The default minifying filter expects mipmaps; only level 0 is uploaded, so without this
        // the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // One behind never equals the current version, even at 0 where the unsigned field wraps,
        // so the check below also does the first upload.
        e.version = image.version() - 1;  // upload below
        entries_.push_back(e);
        found = entries_.end() - 1;
    }
    found->used = true;
    if (found->version != image.version()) {
        glBindTexture(GL_TEXTURE_2D, found->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels().data());
        found->version = image.version();
    }
    return found->texture;
}

void UiTextures::EndPaint() {
    std::erase_if(entries_, [](Entry& e) {
        // An entry whose image handle yields null is freed too, even if it was drawn in this
        // paint.
        if (e.used && e.image.Get()) {
            e.used = false;
            return false;
        }
        glDeleteTextures(1, &e.texture);
        return true;
    });
}

unsigned UiTextures::White() {
    if (white_) return white_;
    const unsigned char texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return white_;
}

void UiTextures::Release() {
    if (white_) glDeleteTextures(1, &white_);
    // Back at 0, a second Release skips it and a later White makes a new texture.
    white_ = 0;
    for (Entry& e : entries_) glDeleteTextures(1, &e.texture);
    entries_.clear();
}

}  // namespace sky::desktop
