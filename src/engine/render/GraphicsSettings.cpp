/*
 * Maps quality presets to concrete settings through one table, which serves the lookup by value,
 * the names and the parsing of names alike. A new preset therefore needs its own row.
 */
#include "engine/render/GraphicsSettings.h"

#include <algorithm>
#include <array>

#include "engine/base/Strings.h"

namespace sky {
namespace {

struct PresetRow {
    QualityPreset preset;
    std::string_view name;
    float drawDistance;
    int multisampling;
    float vegetationDensity;
    bool shadows;
};

// Low keeps software rendering at its frame rate; high is what the levels were made for.
// clang-format off
constexpr std::array<PresetRow, 3> kPresets = {{
    {QualityPreset::Low,    "low",    400.0f,  0, 0.25f, false},
    {QualityPreset::Medium, "medium", 700.0f,  2, 0.6f,  true},
    {QualityPreset::High,   "high",   1000.0f, 4, 1.0f,  true},
}};
// clang-format on

const PresetRow& RowOf(QualityPreset preset) {
    for (const PresetRow& row : kPresets) {
        if (row.preset == preset) return row;
    }
    // A value with no row gets the last one, high, so the reference is always valid.
    return kPresets.back();
}

}  // namespace

GraphicsSettings GraphicsSettings::ForPreset(QualityPreset preset, const GraphicsSettings& base) {
    const PresetRow& row = RowOf(preset);
    // Starting from base keeps whatever settings the table does not cover.
    GraphicsSettings s = base;
    s.preset = preset;
    s.drawDistance = row.drawDistance;
    s.multisampling = row.multisampling;
    s.vegetationDensity = row.vegetationDensity;
    s.shadows = row.shadows;
    return s;
}

std::string_view PresetName(QualityPreset preset) { return RowOf(preset).name; }

std::optional<QualityPreset> PresetFromName(std::string_view name) {
    for (const PresetRow& row : kPresets) {
        // Case is ignored, so "LOW" finds low; an unknown name gives nullopt, not the fallback
        // row.
        if (EqualsIgnoreCase(row.name, name)) return row.preset;
    }
    return std::nullopt;
}

float EffectiveFarClip(float cameraFarClip, const GraphicsSettings& settings) {
    // The setting can only shorten the view: a camera at 1000 under low gets 400, one at 300 keeps
    // 300. A draw distance of 0 counts as 1.
    return std::min(cameraFarClip, std::max(1.0f, settings.drawDistance));
}

}  // namespace sky
