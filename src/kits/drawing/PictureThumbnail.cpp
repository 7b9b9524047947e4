#include "kits/drawing/PictureThumbnail.h"

#include <vector>

#include "engine/ui/RawImage.h"
#include "kits/drawing/AircraftPictures.h"
#include "kits/drawing/Palette.h"
#include "kits/drawing/RegionMap.h"

namespace sky::drawing {

void ShowPictureThumbnail(RawImage& image, int picture, int width, int height) {
    // About one and a half pixels of pen at any size.
    const float lineWidth = 1.5f * kPageWidth / static_cast<float>(width);
    const RegionMap map = RegionMap::Build(AircraftPicture(picture), width, height, lineWidth, 2);
    const std::vector<Color> paper(static_cast<std::size_t>(map.regionCount()), kPalette[0].color);
    std::vector<std::uint8_t> rgba;
    map.Paint(paper, kInk, rgba);
    image.SetPixels(width, height, std::move(rgba));
}

}  // namespace sky::drawing
