/*
 * Keeps a pool of dot images in step with the markers around a followed object. Start makes the
 * layer if none is set and gathers the markers; LateUpdate gathers again about once a second, and
 * each frame passes the usable markers through MapPoint and puts a dot where each lands. Dots are
 * reused by index and the spare ones hidden, not destroyed.
 */
#include "kits/minimap/MiniMap.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "kits/minimap/MiniMapMarker.h"

namespace sky {

void MiniMap::Reflect(ClassBuilder<MiniMap>& c) {
    c.Field("target", &MiniMap::target);
    c.Field("range", &MiniMap::range);
    c.Field("headingUp", &MiniMap::headingUp);
    c.Field("markerLayer", &MiniMap::markerLayer);
    c.Field("shown", &MiniMap::shown);
}

Vec2 MiniMap::MapPoint(Vec2 offset, float yawDegrees, float range, float radius, bool& inside) {
    const float yaw = glm::radians(yawDegrees);
    // Turned so that straight ahead of the follower points up.
    const Vec2 turned{offset.x * std::cos(yaw) - offset.y * std::sin(yaw),
                      offset.x * std::sin(yaw) + offset.y * std::cos(yaw)};
    // With range 1500 and radius 88, a point 3000 to the right scales to 176, past the rim, and is
    // pulled back to 88 with inside false. A range of zero or less puts everything in the middle.
    Vec2 at = range > 0.0f ? turned * (radius / range) : Vec2(0.0f);
    const float length = glm::length(at);
    inside = length <= radius;
    if (!inside) at *= radius / length;
    return at;
}

void MiniMap::Start() {
    if (!markerLayer) markerLayer = ui::MakeElement(engine(), gameObject(), "Markers", Layout::Stretch());
    Gather();
}

void MiniMap::Gather() {
    markers_.clear();
    for (MiniMapMarker* marker : engine().FindObjectsOfType<MiniMapMarker>(true)) markers_.emplace_back(marker);
    sinceGather_ = 0.0f;
}

Image& MiniMap::Dot(std::size_t index) {
    // Grows the pool up to the index; needs markerLayer, which LateUpdate checks first.
    while (dots_.size() <= index) {
        Image& dot = ui::MakeImage(engine(), *markerLayer, "Dot" + std::to_string(dots_.size()),
                                   Layout::Centered({0, 0}, {20, 20}), "dot");
        dot.raycastTarget = false;
        dots_.emplace_back(dot);
    }
    return *dots_[index];
}

void MiniMap::LateUpdate() {
    sinceGather_ += engine().time().unscaledDeltaTime();
    if (sinceGather_ >= kGatherSeconds) Gather();
    // Reset before the checks, so with no target the last loop hides every dot.
    shown = 0;
    GameObject* follow = target.Get();
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (follow && markerLayer && rect) {
        const Vec3 centre = follow->transform().position();
        const float yaw = headingUp ? follow->transform().eulerAngles().y : 0.0f;
        // A 200 by 160 element gives 80 - 12 = 68, leaving a margin for dots on the rim.
        const float radius = 0.5f * std::min(rect->sizeDelta.x, rect->sizeDelta.y) - 12.0f;
        for (const Ref<MiniMapMarker>& ref : markers_) {
            const MiniMapMarker* marker = ref.Get();
            if (!marker || !marker->IsLive() || &marker->gameObject() == follow) continue;
            const Vec3 p = marker->transform().position();
            bool inside = false;
            const Vec2 at = MapPoint({p.x - centre.x, p.z - centre.z}, yaw, range, radius, inside);
            if (!inside && !marker->pinned) continue;
            // shown is both the next pool index and the count, so it goes up only for markers
            // drawn.
            Image& dot = Dot(static_cast<std::size_t>(shown++));
            dot.sprite = marker->sprite;
            dot.color = marker->color;
            auto* place = dot.gameObject().GetComponent<RectTransform>();
            place->anchoredPosition = at;
            place->sizeDelta = Vec2(inside ? marker->size : marker->size * 0.7f);
            dot.gameObject().SetActive(true);
        }
    }
    for (std::size_t i = static_cast<std::size_t>(shown); i < dots_.size(); ++i) {
        if (dots_[i]) dots_[i]->gameObject().SetActive(false);
    }
}

}  // namespace sky
