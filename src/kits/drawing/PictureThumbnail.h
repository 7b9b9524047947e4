#pragma once

namespace sky {
class RawImage;
class PreferencesStore;
}  // namespace sky

namespace sky::drawing {

// Draws page `picture` of the book into a small image (a button's picture): in the
// colours the player left it when the store keeps a page for it, else uncoloured
// with a pen thick enough to read at that size.
void ShowPictureThumbnail(RawImage& image, int picture, const PreferencesStore& prefs, int width = 120,
                          int height = 90);

}  // namespace sky::drawing
