/*
 * Builds the save keys that carry a number or an action name, and tells the keys of the settings
 * from those of the progress. Numbered keys are joined by Built as prefix, decimal number and
 * suffix. The two lookups by mode answer an empty string outside 1..6, which a caller must test
 * before it stores anything. The binding prefixes serve both the builders and IsSettingKey, so a
 * rebound control counts as a setting.
 */
#include "game/core/PrefsKeys.h"

namespace sky::keys {

namespace {

std::string Built(std::string_view prefix, int n, std::string_view suffix = {}) {
    std::string key(prefix);
    key += std::to_string(n);
    key += suffix;
    return key;
}

}  // namespace

std::string GunDamage(int gun) { return Built("Gun", gun, "Damage"); }
std::string GunRange(int gun) { return Built("Gun", gun, "Range"); }
std::string GunAcc(int gun) { return Built("Gun", gun, "Acc"); }
std::string GunMagzine(int gun) { return Built("Gun", gun, "Magzine"); }
std::string GunDamageVid(int gun) { return Built("Gun", gun, "DamageVid"); }
std::string GunRangeVid(int gun) { return Built("Gun", gun, "RangeVid"); }
std::string GunAccVid(int gun) { return Built("Gun", gun, "AccVid"); }
std::string GunMagzineVid(int gun) { return Built("Gun", gun, "MagzineVid"); }
std::string GunSkin(int gun) { return Built("Gun", gun, "Skin"); }
// The word between the two numbers keeps pairs apart: (1, 12) gives "Gun1Skin12" and (11, 2) gives
// "Gun11Skin2".
std::string GunSkinOwned(int gun, int skin) { return Built("Gun", gun, "Skin") + std::to_string(skin); }
std::string MissionDone(int mission) { return Built("Mission", mission, "Done"); }
std::string Plane(int plane) { return Built("Plane", plane); }
std::string TalentLevelNumber(int talent) { return Built("TalentLevelNumber", talent); }
std::string HighlighterUnlocked(int talent) { return Built("HighlighterUnlocked", talent); }
std::string ModeHR(int mode) { return Built("ModeHR", mode); }
std::string EnvHR(int environment) { return Built("EnvHR", environment); }
std::string HangarPlan(int plan) { return Built("HangarPlan", plan); }
std::string BillinarePlan(int plan) { return Built("BillinarePlan", plan); }

std::string UnLockLevelsKey(int mode) {
    // Mode 1 has no number in its key, so Built cannot make it.
    if (mode == 1) return std::string(kUnLockLevels);
    if (mode >= 2 && mode <= 6) return Built("UnLockLevelsMode", mode);
    return {};
}

std::string FillerKey(int mode) {
    // Ordered by mode number, since the lookup takes index mode - 1: mode 3 reads entry 2,
    // kFillerThunder.
    constexpr std::string_view byMode[] = {kFillerFlight,    kFillerCareer, kFillerThunder,
                                           kFillerOpenWorld, kFillerSpace,  kFillerBillinare};
    if (mode < 1 || mode > 6) return {};
    return std::string(byMode[mode - 1]);
}

namespace {
constexpr std::string_view kKeyboardPrefix = "BindKeyboard_";
constexpr std::string_view kGamepadPrefix = "BindGamepad_";
}  // namespace

std::string KeyboardBinding(std::string_view action) { return std::string(kKeyboardPrefix) + std::string(action); }
std::string GamepadBinding(std::string_view action) { return std::string(kGamepadPrefix) + std::string(action); }

bool IsSettingKey(std::string_view key) {
    // clang-format off
    static constexpr std::string_view kSettings[] = {
        kMusicVolume, kSoundVolume, kMasterVolume, kInvertPitch, kStickDeadZone, kTiltSensitivity,
        kTiltNeutralX, kTiltNeutralY, kGraphicsQuality, kFullscreen, kVsync, kUiScale, kFlightHints,
        kWindowWidth, kWindowHeight, kWindowX, kWindowY,
    };
    // clang-format on
    for (std::string_view setting : kSettings) {
        if (key == setting) return true;
    }
    // Bindings are matched by prefix, so a new action needs no entry in the list above.
    return key.starts_with(kKeyboardPrefix) || key.starts_with(kGamepadPrefix);
}

}  // namespace sky::keys
