/*
 * Registers the marker's size, sprite and pinned flag by name; color is left out.
 */
#include "kits/minimap/MiniMapMarker.h"

namespace sky {

void MiniMapMarker::Reflect(ClassBuilder<MiniMapMarker>& c) {
    c.Field("size", &MiniMapMarker::size);
    c.Field("sprite", &MiniMapMarker::sprite);
    c.Field("pinned", &MiniMapMarker::pinned);
}

}  // namespace sky
