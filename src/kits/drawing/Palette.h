#pragma once

#include <string_view>

#include "engine/render/Color.h"

namespace sky::drawing {

struct PaletteColour {
    std::string_view name;  // the swatch's label
    Color color;
};

// Colour 0 is the paper: a region in it is blank, and painting with it rubs out.
// clang-format off
inline constexpr PaletteColour kPalette[] = {
    {"White",  Color::Hex(0xFFFFFFFF)},
    {"Red",    Color::Hex(0xE8412EFF)},
    {"Orange", Color::Hex(0xF5922AFF)},
    {"Yellow", Color::Hex(0xFFD83BFF)},
    {"Green",  Color::Hex(0x5DBB46FF)},
    {"Mint",   Color::Hex(0x8FE0C2FF)},
    {"Sky",    Color::Hex(0x7CC8F2FF)},
    {"Blue",   Color::Hex(0x2F6FD6FF)},
    {"Purple", Color::Hex(0x8A55C9FF)},
    {"Pink",   Color::Hex(0xF49AC1FF)},
    {"Brown",  Color::Hex(0x9A6234FF)},
    {"Grey",   Color::Hex(0x9AA3AEFF)},
};
// clang-format on
inline constexpr int kPaletteSize = static_cast<int>(std::size(kPalette));
inline constexpr Color kInk = Color::Hex(0x1B2433FF);

}  // namespace sky::drawing
