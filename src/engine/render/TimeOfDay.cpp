#include "engine/render/TimeOfDay.h"

#include <string_view>
#include <utility>

namespace sky {
namespace {

// One row a time of day. A low warm sun and a pink-orange band round it at sunset,
// ahead and to the left of the courses (they run north from the runway), so a
// sunset flight flies into it; a cool, dim moon at night with a dark blue ambient,
// so lit windows read; a storm's sun hidden by cloud; space as the scene sets it,
// so the rocks to miss stay plain to see.
// clang-format off
constexpr DayLight kDayLights[] = {
    {TimeOfDay::Day,    0.0f,  -1.0f,  kWhite,                          kWhite,                          Color{0.35f, 0.3f, 0.2f, 1.0f},   1.0f, false},
    {TimeOfDay::Sunset, 7.0f,  335.0f, Color{1.0f, 0.62f, 0.36f, 1.0f}, Color{0.8f, 0.62f, 0.62f, 1.0f}, Color{1.0f, 0.42f, 0.12f, 1.0f}, 1.0f, false},
    {TimeOfDay::Night,  22.0f, 20.0f,  Color{0.4f, 0.46f, 0.66f, 1.0f}, Color{0.42f, 0.46f, 0.66f, 1.0f},  Color{0.05f, 0.07f, 0.12f, 1.0f}, 0.2f, true},
    {TimeOfDay::Storm,  0.0f,  -1.0f,  Color{0.55f, 0.57f, 0.62f, 1.0f}, Color{0.8f, 0.82f, 0.88f, 1.0f}, kBlack,                         0.0f, false},
    {TimeOfDay::Space,  0.0f,  -1.0f,  kWhite,                          kWhite,                          kBlack,                           1.0f, false},
};
constexpr std::pair<std::string_view, TimeOfDay> kSkyNames[] = {
    {"sunset", TimeOfDay::Sunset}, {"dusk", TimeOfDay::Sunset},  {"night", TimeOfDay::Night},
    {"thunder", TimeOfDay::Storm}, {"space", TimeOfDay::Space},
};
// clang-format on

}  // namespace

TimeOfDay TimeOfDayOf(const SkyMaterial& sky) {
    for (const auto& [name, time] : kSkyNames) {
        if (IsSky(sky, name)) return time;
    }
    return TimeOfDay::Day;
}

const DayLight& DayLightOf(TimeOfDay time) {
    for (const DayLight& row : kDayLights) {
        if (row.time == time) return row;
    }
    return kDayLights[0];
}

}  // namespace sky
