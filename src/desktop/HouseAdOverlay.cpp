#include "desktop/HouseAdOverlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/device/Device.h"

namespace sky::desktop {
namespace {

constexpr ImU32 kBackdrop = IM_COL32(10, 18, 32, 235);
constexpr ImU32 kCard = IM_COL32(38, 86, 160, 255);
constexpr ImU32 kCardEdge = IM_COL32(242, 178, 51, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kMuted = IM_COL32(200, 210, 230, 255);

}  // namespace

void HouseAdOverlay::Show(std::string sprite, std::string link, double now) {
    sprite_ = std::move(sprite);
    link_ = std::move(link);
    until_ = now + kSeconds;
    shown_ = true;
}

std::string HouseAdOverlay::TitleOf(const std::string& sprite) {
    std::string name = sprite.rfind("house_ad_", 0) == 0 ? sprite.substr(9) : sprite;
    std::replace(name.begin(), name.end(), '_', ' ');
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

ImVec2 HouseAdOverlay::CloseCentre(Vec2 screen) {
    const float r = CloseRadius(screen);
    return ImVec2(screen.x - 2.0f * r, 2.0f * r);
}

float HouseAdOverlay::CloseRadius(Vec2 screen) { return std::max(18.0f, screen.y * 0.035f); }

bool HouseAdOverlay::Click(Vec2 point, Vec2 screen, double now, Device& device) {
    if (!visible(now)) return false;
    const ImVec2 c = CloseCentre(screen);
    const float r = CloseRadius(screen) * 1.4f;  // a generous target for a finger
    if (std::hypot(point.x - c.x, point.y - c.y) <= r) {
        shown_ = false;
        return true;
    }
    device.OpenURL(link_);
    return true;
}

void HouseAdOverlay::Draw(ImDrawList& draw, Vec2 screen, double now) const {
    if (!visible(now)) return;
    draw.AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y), kBackdrop);
    const ImVec2 a(screen.x * 0.18f, screen.y * 0.16f);
    const ImVec2 b(screen.x * 0.82f, screen.y * 0.84f);
    const float round = screen.y * 0.03f;
    draw.AddRectFilled(a, b, kCard, round);
    draw.AddRect(a, b, kCardEdge, round, 0, std::max(2.0f, screen.y * 0.006f));

    ImFont* font = ImGui::GetFont();
    const std::string title = TitleOf(sprite_);
    const float big = screen.y * 0.11f;
    const ImVec2 titleSize = font->CalcTextSizeA(big, FLT_MAX, 0.0f, title.c_str());
    draw.AddText(font, big, ImVec2((screen.x - titleSize.x) * 0.5f, screen.y * 0.36f), kWhite, title.c_str());
    const char* line = "Another game from the Skyborne hangar. Tap to have a look!";
    const float small = screen.y * 0.04f;
    const ImVec2 lineSize = font->CalcTextSizeA(small, FLT_MAX, 0.0f, line);
    draw.AddText(font, small, ImVec2((screen.x - lineSize.x) * 0.5f, screen.y * 0.56f), kMuted, line);

    const ImVec2 c = CloseCentre(screen);
    const float r = CloseRadius(screen);
    draw.AddCircleFilled(c, r, IM_COL32(0, 0, 0, 160));
    const float x = r * 0.45f;
    draw.AddLine(ImVec2(c.x - x, c.y - x), ImVec2(c.x + x, c.y + x), kWhite, 3.0f);
    draw.AddLine(ImVec2(c.x - x, c.y + x), ImVec2(c.x + x, c.y - x), kWhite, 3.0f);
    // How long the advertisement stays, as a shrinking bar under the card.
    const float left = static_cast<float>((until_ - now) / kSeconds);
    draw.AddRectFilled(ImVec2(a.x, b.y + 12.0f), ImVec2(a.x + (b.x - a.x) * left, b.y + 20.0f), kCardEdge, 4.0f);
}

}  // namespace sky::desktop
