/*
 * Keeps a Text filled with one line that pairs the bound controls with what they do. Update sets
 * its visibility from the last device used and a stored preference, then has HintLine word it from
 * kHints, whose order is the order on screen.
 */
#include "game/core/ControlHints.h"

#include "engine/prefs/PreferencesStore.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SettingsMenu.h"

namespace sky {
namespace {

struct Hint {
    const char* first;
    const char* second;  // nullptr: one action
    const char* words;
};

// clang-format off
constexpr Hint kHints[] = {
    {"Horizontal-", "Horizontal+", "roll"},
    {"Vertical-", nullptr, "climb"},
    {"Vertical+", nullptr, "dive"},
    {"Throttle+", "Throttle-", "throttle"},
    {"Fire1", nullptr, "air brakes"},
    {"Cancel", nullptr, "pause"},
};
// clang-format on

std::string FirstControl(const InputBindings& bindings, std::string_view id, DeviceFamily family) {
    // Only the first control of the matching action is named. An unknown or unbound id gives an
    // empty string, which HintLine reads as nothing to show.
    for (const InputAction& action : bindings.Actions()) {
        if (action.Id() != id) continue;
        const auto controls = bindings.ControlsOf(action, family);
        return controls.empty() ? "" : SettingsMenu::ControlLabel(controls.front());
    }
    return "";
}

}  // namespace

void ControlHints::Reflect(ClassBuilder<ControlHints>& c) { c.Field("hintText", &ControlHints::hintText); }

std::string ControlHints::HintLine(const InputBindings& bindings, DeviceFamily family, bool byNose) {
    std::string line;
    for (const Hint& hint : kHints) {
        std::string_view first = hint.first;
        // Inverted, the nose keys swap their meaning.
        if (bindings.settings.invertPitch && first.starts_with("Vertical")) {
            // Only the lookup is swapped, the words stay with their row: inverted, "climb" names
            // the control bound to Vertical+.
            first = first == "Vertical-" ? "Vertical+" : "Vertical-";
        }
        std::string keys = FirstControl(bindings, first, family);
        if (hint.second) {
            const std::string other = FirstControl(bindings, hint.second, family);
            // Equal labels print once, and two different ones join, so A and D would read "A / D
            // roll". With the first unbound, the row is skipped even if the second is bound.
            if (!keys.empty() && !other.empty() && other != keys) keys += " / " + other;
        }
        if (keys.empty()) continue;
        if (!line.empty()) line += "    ";
        const std::string_view words = byNose && hint.second && first == "Horizontal-" ? "turn" : hint.words;
        line += keys + " " + std::string(words);
    }
    if (!line.empty()) line += "    let go to level out";
    return line;
}

void ControlHints::Update() {
    if (!hintText) return;
    const InputDevice device = engine().input().lastDevice();
    const bool show = device != InputDevice::Touch && engine().prefs().GetInt(keys::kFlightHints, 1) != 0;
    // shown_ starts true, so a first pass that should hide the line does switch the object off.
    if (show != shown_) {
        hintText->gameObject().SetActive(show);
        shown_ = show;
    }
    // The table can change under a paused game's settings: rebuild now and then.
    const bool byNose = turnsByNose && turnsByNose();
    // shownFor_ starts as Touch, for which show is false, so the first visible pass builds the
    // text without waiting for a 30th frame.
    if (!show || (device == shownFor_ && byNose == byNose_ && engine().time().frameCount() % 30 != 0)) return;
    shownFor_ = device;
    byNose_ = byNose;
    hintText->text = HintLine(engine().input().bindings(),
                              device == InputDevice::Gamepad ? DeviceFamily::Gamepad : DeviceFamily::Keyboard, byNose);
}

}  // namespace sky
