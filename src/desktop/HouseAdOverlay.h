#pragma once

#include <imgui.h>

#include <string>
#include <string_view>

namespace sky::desktop {

// The pictures of the ads service's slots, drawn by sprite name into the rectangle
// the UI gives an image: the house advertisements ("house_ad_racing", ...: a small
// vector scene of that game) and the career's gift aircraft
// ("offer_plane_N": the aircraft of that number). The UI draws everything else of
// an ad (its close button, countdown and texts); this only paints.
class HouseAdOverlay {
public:
    static bool Draws(std::string_view sprite);
    // `min`/`max` in window pixels (y down); `time` in seconds moves the small animations.
    static void DrawPicture(ImDrawList& draw, ImVec2 min, ImVec2 max, std::string_view sprite, float alpha,
                            double time);

    // "house_ad_racing" reads "Racing".
    static std::string TitleOf(std::string_view sprite);

private:
    static void DrawScene(ImDrawList& draw, ImVec2 a, ImVec2 b, std::string_view name, float alpha, double time);
    static void DrawAircraft(ImDrawList& draw, ImVec2 centre, float span, int kind, float alpha);
};

}  // namespace sky::desktop
