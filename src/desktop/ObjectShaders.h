#pragma once

#include <string>
#include <string_view>

namespace sky::desktop {

// A software rasteriser runs every branch of a shader for every pixel, whatever a
// uniform says, so the renderer compiles a program of its own for each choice that
// a look holds still (the object shader's texture mode, the sky's stars), with the
// choice made at compile time and the other branches folded away.

// The object shader's texture modes: 0 plain, 1 water ... 8 facades, 9 streets, 10 cloud puffs, 11 moving air,
// 12 planets, 13 their glow.
inline constexpr int kTextureModes = 14;

// `source` with the uniform `declaration` (its whole text, "uniform int uTexture;")
// turned into a constant of that name and `value`. A source without that declaration
// is returned as it is (it then reads the uniform, which the renderer still sets).
std::string WithConstant(std::string_view source, std::string_view declaration, std::string_view value);

// The object fragment shader for one texture mode.
std::string ObjectFragmentShader(std::string_view source, int mode);

}  // namespace sky::desktop
