#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace sky {

// A sky the desktop paints behind everything: a gradient, optionally with stars
// (space, night) and a storm's cloud cover. Levels keep several and swap them.
struct SkyMaterial {
    std::string name;
    Color top = Color::Hex(0x3A6FC4FF);
    Color horizon = Color::Hex(0xBFD8F0FF);
    Color ground = Color::Hex(0x5A5A55FF);
    float exposure = 1.0f;  // brightness multiplier; a storm darkens the sky with it
    bool stars = false;
    float clouds = 0.0f;  // 0..1
};

// The sky as drawn: a named sky ("night", "sunset", "thunder", "space", "day") that
// kept the default colours gets that sky's own colours, stars and cloud cover.
SkyMaterial ResolveSky(const SkyMaterial& sky);
// The sky's name is `kind`, case aside ("Night" is a night sky).
bool IsSky(const SkyMaterial& sky, std::string_view kind);

// The look of the whole scene: the sky in use, ambient light and fog. The desktop
// uses the first live one (by creation). The fog takes the sky's horizon colour and
// the sky's time of day tints the ambient (engine/render/TimeOfDay.h).
class Environment : public Component {
    SKY_COMPONENT(Environment)
public:
    Environment() { SetDrawnAs(DrawnAs::Environment); }
    static void Reflect(ClassBuilder<Environment>& c);

    SkyMaterial sky;
    Color ambient = Color::Hex(0x6E7582FF);
    bool fog = false;
    float fogDensity = 0.002f;

    static Environment* Find(const Engine& engine);
};

}  // namespace sky
