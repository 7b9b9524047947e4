#pragma once

#include "engine/core/Engine.h"
#include "engine/input/InputBindings.h"

namespace sky::settings {

// The settings screen's choices live in the preferences store; these carry them
// into the engine. Only the player's changes to a binding are stored, so a control
// the game adds later keeps its default for players who saved before it existed.

// Every stored choice into the engine: the bindings (the table's defaults with the
// player's changes), dead zone, inverted pitch, tilt, picture and master volume.
// At start, and again after a reset.
void ApplyStoredSettings(Engine& engine);

// The table's defaults with the player's stored changes; a stored name the game does
// not know is left out and logged with its key.
InputBindings StoredBindings(const PreferencesStore& prefs, Log& log);

// Stores what `bindings` gives one action of one family (or forgets it when that is
// the default), and applies the table to the engine's input.
void StoreBinding(Engine& engine, const InputBindings& bindings, const InputAction& action, DeviceFamily family);

// Forgets every changed binding and goes back to the table's defaults.
void ResetBindings(Engine& engine);

GraphicsSettings StoredGraphics(const PreferencesStore& prefs);

}  // namespace sky::settings
