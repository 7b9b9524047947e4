#include "engine/render/Environment.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Rendering.h"

namespace sky {

void Environment::Reflect(ClassBuilder<Environment>& c) {
    c.Field("fog", &Environment::fog);
    c.Field("fogDensity", &Environment::fogDensity);
}

Environment* Environment::Find(const Engine& engine) { return engine.rendering().FirstEnvironment(); }

SkyMaterial ResolveSky(const SkyMaterial& sky) {
    const SkyMaterial defaults;
    const bool plain = sky.top == defaults.top && sky.horizon == defaults.horizon && sky.ground == defaults.ground;
    SkyMaterial out = sky;
    if (sky.name == "night") {
        if (plain) {
            out.top = Color::Hex(0x050A1EFF);
            out.horizon = Color::Hex(0x1C2B4AFF);
            out.ground = Color::Hex(0x0A0C12FF);
        }
        out.stars = true;
    } else if (sky.name == "thunder") {
        if (plain) {
            out.top = Color::Hex(0x2E333BFF);
            out.horizon = Color::Hex(0x5D646DFF);
            out.ground = Color::Hex(0x2A2C2EFF);
        }
        out.clouds = std::max(out.clouds, 0.85f);
    } else if (sky.name == "space") {
        if (plain) {
            out.top = Color::Hex(0x000004FF);
            out.horizon = Color::Hex(0x070A1AFF);
            out.ground = Color::Hex(0x000002FF);
        }
        out.stars = true;
    } else if (sky.name == "day" && plain) {
        out.clouds = std::max(out.clouds, 0.35f);
    }
    return out;
}

}  // namespace sky
