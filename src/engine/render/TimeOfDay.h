#pragma once

#include "engine/render/Color.h"
#include "engine/render/Environment.h"

namespace sky {

// The hour a sky stands for. It sets how the sun (or the moon) lights the world,
// so a night sky never sits over a ground lit at noon.
enum class TimeOfDay { Day, Sunset, Night, Storm, Space };

// How one time of day lights the scene. The scene's own light and ambient are
// multiplied by these, so a level that dims its sun keeps doing so at any hour.
struct DayLight {
    TimeOfDay time = TimeOfDay::Day;
    float sunElevation = 0.0f;  // degrees above the horizon; 0: where the scene's light points
    float sunBearing = -1.0f;   // degrees round from +z (north) towards +x; below 0: the light's own
    Color sun = kWhite;         // times the light's colour: the sun, or the moon at night
    Color ambient = kWhite;     // times the environment's ambient
    Color glow = kBlack;        // the sky's colour round the sun, strongest at the horizon
    float glare = 0.0f;         // 0..1: the disc, its halo and the flare when looking at it
    bool moon = false;          // the disc is the moon: pale, no flare
};

// By the sky's name: "sunset" (or "dusk"), "night", "thunder", "space"; any other
// name is day.
TimeOfDay TimeOfDayOf(const SkyMaterial& sky);
const DayLight& DayLightOf(TimeOfDay time);

}  // namespace sky
