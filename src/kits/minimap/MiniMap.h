#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace sky {

class MiniMapMarker;

// A round radar on the HUD: the followed object sits in the middle, its heading up,
// and every live marker within `range` metres shows as a dot at its place around it
// (pinned markers further off sit on the rim). It sits on a fixed-size UI element
// and draws with child images only, so it is part of the HUD like any other element.
class MiniMap : public Component {
    SKY_COMPONENT(MiniMap)
public:
    static void Reflect(ClassBuilder<MiniMap>& c);

    Ref<GameObject> target;  // what it follows: the pilot on foot or the aircraft flown
    float range = 1500.0f;   // metres from the middle to the rim
    bool headingUp = true;
    Ref<GameObject> markerLayer;  // where the dots go (so a scene can draw over them); made when unset

    // How many marker dots showed last frame (headless tests read it).
    int shown = 0;

    void Start() override;
    void LateUpdate() override;

    // Where a point `offset` metres away (x right, y forward on the ground) lies on
    // the map, in units from its middle, for a follower facing yaw degrees, on a map
    // of `radius` units showing `range` metres; `inside` tells whether it fits.
    static Vec2 MapPoint(Vec2 offset, float yawDegrees, float range, float radius, bool& inside);

private:
    void Gather();
    Image& Dot(std::size_t index);

    static constexpr float kGatherSeconds = 1.0f;  // new markers show within a second
    std::vector<Ref<MiniMapMarker>> markers_;
    std::vector<Ref<Image>> dots_;
    float sinceGather_ = 0.0f;
};

}  // namespace sky
