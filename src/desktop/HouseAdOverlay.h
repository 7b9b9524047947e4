#pragma once

#include <string>

#include <imgui.h>

#include "engine/base/Math.h"

namespace sky {
class Device;
}

namespace sky::desktop {

// The interstitial of the local ads stand-in: one of the game's own house
// advertisements over the whole window for a few seconds, with a close button.
// Pressing the picture opens its address; the game underneath gets no clicks.
class HouseAdOverlay {
public:
    static constexpr double kSeconds = 5.0;

    void Show(std::string sprite, std::string link, double now);
    bool visible(double now) const { return shown_ && now < until_; }
    // Window points with y down. True when the overlay took the click.
    bool Click(Vec2 point, Vec2 screen, double now, Device& device);
    void Draw(ImDrawList& draw, Vec2 screen, double now) const;

    // "house_ad_racing" reads "Racing".
    static std::string TitleOf(const std::string& sprite);

private:
    static ImVec2 CloseCentre(Vec2 screen);
    static float CloseRadius(Vec2 screen);

    std::string sprite_;
    std::string link_;
    double until_ = 0.0;
    bool shown_ = false;
};

}  // namespace sky::desktop
