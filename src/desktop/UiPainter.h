#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/UiTextures.h"
#include "engine/base/Math.h"
#include "engine/ui/UiList.h"
#include "kits/drawing/VectorPictures.h"

struct ImDrawList;
struct ImFont;

namespace sky::desktop {

// Paints a frame's UI list with the game's look into an ImGui draw list: rounded
// panels with a soft lip, large buttons that light up under the pointer and sink
// when pressed, greyed disabled controls, DejaVu text, pill sliders and input
// fields with a caret, and the touch controls' sticks and buttons. It reads
// nothing but the list.
class UiPainter {
public:
    // Adds the game's fonts to ImGui's atlas (before the atlas is built); the first
    // font added becomes the developer overlay's.
    [[nodiscard]] bool LoadFonts(std::string& error);

    void Paint(const UiList& list, ImDrawList& draw, Vec2 screenSize, double realTime) const;
    // Frees the GL textures of the UI's pictures; call while the context lives.
    void ReleaseTextures() { textures_.Release(); }

private:
    void PaintImage(const UiElement& e, ImDrawList& draw, Vec2 screenSize, double realTime) const;
    void PaintTurned(const UiElement& e, ImDrawList& draw, float screenHeight) const;
    void PaintSlider(const UiElement& e, ImDrawList& draw, float screenHeight) const;
    void PaintPicture(const UiElement& e, const drawing::VectorPicture& picture, ImDrawList& draw,
                      float screenHeight) const;
    void PaintField(const UiElement& e, ImDrawList& draw, float screenHeight, double realTime) const;
    void PaintCheck(const UiElement& e, ImDrawList& draw, float screenHeight) const;
    void PaintText(const UiElement& e, ImDrawList& draw, float screenHeight) const;
    void PaintStick(const UiElement& e, ImDrawList& draw, float screenHeight) const;
    void PaintRoundButton(const UiElement& e, ImDrawList& draw, float screenHeight) const;
    void PaintRaw(const UiElement& e, ImDrawList& draw, float screenHeight) const;

    ImFont* FontFor(float pixels, bool bold) const;

    // The atlas reads these until it is built, so they live as long as the painter.
    std::vector<std::uint16_t> glyphRanges_;
    ImFont* overlay_ = nullptr;
    ImFont* regularSmall_ = nullptr;
    ImFont* regularLarge_ = nullptr;
    ImFont* boldSmall_ = nullptr;
    ImFont* boldLarge_ = nullptr;
    // A cache of uploads: painting stays a read of the UI.
    mutable UiTextures textures_;
};

}  // namespace sky::desktop
