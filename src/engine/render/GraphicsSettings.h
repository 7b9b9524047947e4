#pragma once

#include <optional>
#include <string_view>

namespace sky {

enum class QualityPreset { Low, Medium, High };

// What the player chose for the picture. The engine keeps one; the desktop's
// renderer and window read it every frame (the multisampling only when the window
// opens), level builders read the vegetation density when they plant.
struct GraphicsSettings {
    QualityPreset preset = QualityPreset::High;
    float drawDistance = 1000.0f;    // metres; nothing farther is drawn
    int multisampling = 4;           // samples per pixel, 0 for none
    float vegetationDensity = 1.0f;  // share of the trees a level plants, 0..1
    bool shadows = true;
    bool fullscreen = false;
    bool vsync = true;
    float uiScale = 1.0f;  // the interface's size on top of the screen's own scaling

    // The preset's draw distance, multisampling, vegetation and shadows; the
    // window and interface choices of `base` stay.
    static GraphicsSettings ForPreset(QualityPreset preset, const GraphicsSettings& base);
    static constexpr float kMinUiScale = 0.75f;
    static constexpr float kMaxUiScale = 1.25f;  // past it the play screen's top row crowds
};

std::string_view PresetName(QualityPreset preset);  // "low", "medium", "high"
std::optional<QualityPreset> PresetFromName(std::string_view name);

// The far plane a camera draws with under these settings.
float EffectiveFarClip(float cameraFarClip, const GraphicsSettings& settings);

}  // namespace sky
