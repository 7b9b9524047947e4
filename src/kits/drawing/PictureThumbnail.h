#pragma once

namespace sky {
class RawImage;
}

namespace sky::drawing {

// Draws page `picture` of the book, uncoloured, into a small image (a button's
// picture), with a pen thick enough to read at that size.
void ShowPictureThumbnail(RawImage& image, int picture, int width = 120, int height = 90);

}  // namespace sky::drawing
