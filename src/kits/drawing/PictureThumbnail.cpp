/*
 * Draws a small image of one picture, in its saved colours when there is a readable save and as
 * blank line art otherwise. The saved route builds the region map at the colouring size, since a
 * save is accepted only with a matching region count, and then averages the pixels down. The blank
 * route has no save to match and builds its map at the small size directly.
 */
#include "kits/drawing/PictureThumbnail.h"

#include <algorithm>
#include <vector>

#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/RawImage.h"
#include "kits/drawing/AircraftPictures.h"
#include "kits/drawing/ColouringBoard.h"
#include "kits/drawing/ColouringPage.h"
#include "kits/drawing/Palette.h"
#include "kits/drawing/RegionMap.h"

namespace sky::drawing {
namespace {

std::vector<Color> ColoursOf(const ColouringPage& page) {
    std::vector<Color> colours;
    // Colours index the palette unchecked; those of a saved page were held below kPaletteSize by
    // Decode.
    for (int r = 0; r < page.regionCount(); ++r) colours.push_back(kPalette[page.ColourOf(r)].color);
    return colours;
}

// Each small pixel the mean of the large pixels under it.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& rgba, int w, int h, int toW, int toH) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(toW * toH) * 4);
    for (int y = 0; y < toH; ++y) {
        for (int x = 0; x < toW; ++x) {
            // Going from 560 to 140 columns, small column 1 averages large columns 4 to 7. When
            // the target is larger than the source the range could be empty, so at least one
            // column is taken, which also keeps the divisor below from being zero.
            const int x0 = x * w / toW, x1 = std::max(x0 + 1, (x + 1) * w / toW);
            const int y0 = y * h / toH, y1 = std::max(y0 + 1, (y + 1) * h / toH);
            for (int k = 0; k < 4; ++k) {
                int sum = 0;
                for (int sy = y0; sy < y1; ++sy) {
                    // The four channels are averaged separately, so an ink line narrower than a
                    // small pixel turns into a paler tint instead of vanishing.
                    for (int sx = x0; sx < x1; ++sx) sum += rgba[static_cast<std::size_t>(sy * w + sx) * 4 + k];
                }
                out[static_cast<std::size_t>(y * toW + x) * 4 + k] =
                    static_cast<std::uint8_t>(sum / ((x1 - x0) * (y1 - y0)));
            }
        }
    }
    return out;
}

}  // namespace

void ShowPictureThumbnail(RawImage& image, int picture, const PreferencesStore& prefs, int width, int height) {
    const std::string key = ColouringBoard::SaveKey(picture);
    if (prefs.HasKey(key)) {
        // The page's own regions, at the size the page is coloured in, then shrunk.
        const RegionMap map = RegionMap::Build(AircraftPicture(picture), ColouringBoard::kRasterWidth,
                                               ColouringBoard::kRasterHeight, ColouringBoard::kLineWidth);
        auto saved = ColouringPage::Decode(prefs.GetString(key), map.regionCount(), kPaletteSize);
        // On failure control falls through to the blank drawing below.
        if (saved.ok()) {
            ColouringPage page(map.regionCount());
            page.Restore(std::move(saved.colours));
            std::vector<std::uint8_t> rgba;
            map.Paint(ColoursOf(page), kInk, rgba);
            image.SetPixels(width, height, Shrink(rgba, map.width(), map.height(), width, height));
            return;
        }
        // A page that cannot be read is the page's own to report when it opens.
    }
    // Width must be above zero here. At 200 pixels one pixel covers 2 page units, so the line is 3
    // units wide.
    const float lineWidth = 1.5f * kPageWidth / static_cast<float>(width);  // about 1.5 pixels
    const RegionMap map = RegionMap::Build(AircraftPicture(picture), width, height, lineWidth, 2);
    std::vector<std::uint8_t> rgba;
    // A new page holds colour 0 throughout, so the regions come out as white paper.
    map.Paint(ColoursOf(ColouringPage(map.regionCount())), kInk, rgba);
    image.SetPixels(width, height, std::move(rgba));
}

}  // namespace sky::drawing
