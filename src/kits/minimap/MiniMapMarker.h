#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"

namespace sky {

// A dot on the mini-map for its object, shown while the marker is live (switching
// the marker or its object off takes the dot away). A pinned marker stays on the
// map's rim when it lies beyond the map's range, so the way to it always shows.
class MiniMapMarker : public Component {
    SKY_COMPONENT(MiniMapMarker)
public:
    static void Reflect(ClassBuilder<MiniMapMarker>& c);

    Color color = kWhite;
    float size = 22.0f;          // the dot's diameter, in the canvas's reference units
    std::string sprite = "dot";  // "dot", "circle" (a ring) or "pointer"
    bool pinned = false;
};

}  // namespace sky
