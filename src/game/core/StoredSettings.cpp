/*
 * Moves the player's choices between the preferences store and the engine's live input, graphics
 * and audio state. Loading builds the bindings and graphics from defaults overlaid with stored
 * values, then ApplyStoredSettings installs them. StoreBinding and ResetBindings change the store
 * and the live table together, so the two stay in step.
 */
#include "game/core/StoredSettings.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"

namespace sky::settings {
namespace {

std::string BindingKey(const InputAction& action, DeviceFamily family) {
    return family == DeviceFamily::Keyboard ? keys::KeyboardBinding(action.Id()) : keys::GamepadBinding(action.Id());
}

constexpr DeviceFamily kFamilies[] = {DeviceFamily::Keyboard, DeviceFamily::Gamepad};

}  // namespace

InputBindings StoredBindings(const PreferencesStore& prefs, Log& log) {
    InputBindings table = InputBindings::Defaults();
    for (const InputAction& action : table.Actions()) {
        for (DeviceFamily family : kFamilies) {
            const std::string key = BindingKey(action, family);
            // A missing key leaves the default controls in place; a stored one replaces the whole
            // list for that action and family.
            if (!prefs.HasKey(key)) continue;
            std::string unknown;
            const std::vector<BoundControl> controls = SplitControls(prefs.GetString(key), family, &unknown);
            // Unknown names are logged, and the controls that were recognized are still used.
            if (!unknown.empty()) log.Error("Settings: " + key + ": unknown controls left out: " + unknown);
            table.SetControls(action, family, controls);
        }
    }
    return table;
}

GraphicsSettings StoredGraphics(const PreferencesStore& prefs) {
    GraphicsSettings base;
    base.fullscreen = prefs.GetInt(keys::kFullscreen, 0) != 0;
    base.vsync = prefs.GetInt(keys::kVsync, 1) != 0;
    base.uiScale =
        std::clamp(prefs.GetFloat(keys::kUiScale, 1.0f), GraphicsSettings::kMinUiScale, GraphicsSettings::kMaxUiScale);
    // A missing name and one that PresetFromName doesn't recognize both end up as High.
    const auto preset = PresetFromName(prefs.GetString(keys::kGraphicsQuality, PresetName(QualityPreset::High)));
    return GraphicsSettings::ForPreset(preset.value_or(QualityPreset::High), base);
}

void ApplyStoredSettings(Engine& engine) {
    const PreferencesStore& prefs = engine.prefs();
    const InputBindings stored = StoredBindings(prefs, engine.log());
    InputBindings& table = engine.input().bindings();
    // Copying the whole table would also overwrite the live settings, emulateTilt among them.
    table.axes = stored.axes;
    table.buttons = stored.buttons;
    InputSettings& input = table.settings;  // emulateTilt is the platform's, not the player's
    input.invertPitch = prefs.GetInt(keys::kInvertPitch, 0) != 0;
    // A stored 2.0 is brought down to 0.9 here.
    input.stickDeadZone = std::clamp(prefs.GetFloat(keys::kStickDeadZone, InputSettings{}.stickDeadZone), 0.0f, 0.9f);
    input.tiltSensitivity = std::clamp(prefs.GetFloat(keys::kTiltSensitivity, 1.0f), 0.25f, 3.0f);
    input.tiltNeutral = Vec2(prefs.GetFloat(keys::kTiltNeutralX, 0.0f), prefs.GetFloat(keys::kTiltNeutralY, 0.0f));
    engine.graphics() = StoredGraphics(prefs);
    engine.audio().SetMasterVolume(prefs.GetFloat(keys::kMasterVolume, keys::kDefaultMasterVolume));
}

void StoreBinding(Engine& engine, const InputBindings& bindings, const InputAction& action, DeviceFamily family) {
    PreferencesStore& prefs = engine.prefs();
    const std::string key = BindingKey(action, family);
    const std::string chosen = JoinControls(bindings.ControlsOf(action, family));
    // A choice equal to the default removes the key, so that action goes on following the defaults
    // table.
    if (chosen == JoinControls(InputBindings::Defaults().ControlsOf(action, family))) {
        prefs.DeleteKey(key);
    } else {
        prefs.SetString(key, chosen);
    }
    // Axes and buttons alone are copied, so the live dead zone, tilt and pitch settings survive a
    // new binding.
    InputBindings& table = engine.input().bindings();
    table.axes = bindings.axes;
    table.buttons = bindings.buttons;
}

void ResetBindings(Engine& engine) {
    PreferencesStore& prefs = engine.prefs();
    const InputBindings defaults = InputBindings::Defaults();
    // Walks the actions of the defaults table; a key stored for an action outside it is not
    // deleted.
    for (const InputAction& action : defaults.Actions()) {
        for (DeviceFamily family : kFamilies) prefs.DeleteKey(BindingKey(action, family));
    }
    InputBindings& table = engine.input().bindings();
    table.axes = defaults.axes;
    table.buttons = defaults.buttons;
}

}  // namespace sky::settings
