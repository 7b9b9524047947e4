/*
 * Turns a sky's name into the look that is drawn. ResolveSky works on a copy, matching the name
 * through IsSky and filling in colours, stars and cloud cover, so the scene's own sky is never
 * changed. An unknown name comes back as it was.
 */
#include "engine/render/Environment.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/render/Rendering.h"

namespace sky {

void Environment::Reflect(ClassBuilder<Environment>& c) {
    c.Field("fog", &Environment::fog);
    c.Field("fogDensity", &Environment::fogDensity);
}

Environment* Environment::Find(const Engine& engine) { return engine.rendering().FirstEnvironment(); }

bool IsSky(const SkyMaterial& sky, std::string_view kind) {
    if (sky.name.size() != kind.size()) return false;
    for (std::size_t i = 0; i < kind.size(); ++i) {
        // Only the sky's name is lowered, so kind must be given in lower case. The cast matters
        // because tolower is undefined for negative chars.
        if (std::tolower(static_cast<unsigned char>(sky.name[i])) != kind[i]) return false;
    }
    return true;
}

SkyMaterial ResolveSky(const SkyMaterial& sky) {
    const SkyMaterial defaults;
    // Only the three gradient colours count: one changed colour keeps all three as set, while a
    // changed exposure does not.
    const bool plain = sky.top == defaults.top && sky.horizon == defaults.horizon && sky.ground == defaults.ground;
    SkyMaterial out = sky;
    if (IsSky(sky, "night")) {
        if (plain) {
            out.top = Color::Hex(0x050A1EFF);
            out.horizon = Color::Hex(0x1C2B4AFF);
            out.ground = Color::Hex(0x0A0C12FF);
        }
        out.stars = true;
    } else if (IsSky(sky, "sunset") || IsSky(sky, "dusk")) {
        if (plain) {
            out.top = Color::Hex(0x28386EFF);
            out.horizon = Color::Hex(0xF0A070FF);
            out.ground = Color::Hex(0x4A3C44FF);
        }
        // The larger cover wins: 0 becomes 0.25, but 0.6 stays.
        out.clouds = std::max(out.clouds, 0.25f);
    } else if (IsSky(sky, "thunder")) {
        if (plain) {
            out.top = Color::Hex(0x2E333BFF);
            out.horizon = Color::Hex(0x5D646DFF);
            out.ground = Color::Hex(0x2A2C2EFF);
        }
        out.clouds = std::max(out.clouds, 0.85f);
    } else if (IsSky(sky, "space")) {
        if (plain) {
            out.top = Color::Hex(0x000004FF);
            out.horizon = Color::Hex(0x070A1AFF);
            out.ground = Color::Hex(0x000002FF);
        }
        out.stars = true;
    } else if (IsSky(sky, "day") && plain) {
        // Unlike the skies above, day adds clouds only to the default gradient.
        out.clouds = std::max(out.clouds, 0.35f);
    }
    return out;
}

}  // namespace sky
