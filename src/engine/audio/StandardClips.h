#pragma once

#include <string>
#include <string_view>

#include "engine/audio/Audio.h"

namespace sky::clips {

// The sounds every build knows by name. The desktop synthesises their samples at
// start; headless keeps only their lengths, so both see the same library.
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kCheckpoint = "checkpoint";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kBoost = "boost";
inline constexpr std::string_view kExplosion = "explosion";
inline constexpr std::string_view kAlarm = "alarm";
inline constexpr std::string_view kEngineHum = "engine_hum";  // loops; play it with the source's pitch following speed
// An aircraft's engine by its kind, and the air rushing past: loops whose pitch and
// volume follow throttle and airspeed (EngineSound).
inline constexpr std::string_view kEngineJet = "engine_jet";
inline constexpr std::string_view kEnginePropeller = "engine_propeller";
inline constexpr std::string_view kEngineRotor = "engine_rotor";
inline constexpr std::string_view kWind = "wind";
inline constexpr std::string_view kTypeTick = "type_tick";  // loops: a briefing typing itself out
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kLose = "lose";
inline constexpr std::string_view kMusicClassic = "music_classic";
inline constexpr std::string_view kMusicParty = "music_party";
inline constexpr std::string_view kMusicFavourite = "music_favourite";
inline constexpr std::string_view kFill = "fill";  // paint poured into a colouring page
inline constexpr std::string_view kGunshot = "gunshot";
inline constexpr std::string_view kBulletHit = "bullet_hit";  // a round striking the player's aircraft

struct StandardClip {
    std::string_view name;
    float length;  // seconds
    bool loops;    // made to repeat without a seam
};

inline constexpr StandardClip kStandardClips[] = {
    // clang-format off
    {kClick, 0.08f, false},
    {kCheckpoint, 0.6f, false},
    {kCoin, 0.35f, false},
    {kBoost, 0.9f, false},
    {kExplosion, 1.6f, false},
    {kAlarm, 1.0f, true},
    {kEngineHum, 1.0f, true},
    {kEngineJet, 2.0f, true},
    {kEnginePropeller, 2.0f, true},
    {kEngineRotor, 2.0f, true},
    {kWind, 4.0f, true},
    {kTypeTick, 1.2f, true},
    {kWin, 1.8f, false},
    {kLose, 1.6f, false},
    {kMusicClassic, 16.0f, true},    // 8 bars at 120 beats a minute
    {kMusicParty, 12.0f, true},      // 8 bars at 160
    {kMusicFavourite, 16.0f, true},  // 8 bars of three beats at 90
    {kFill, 0.3f, false},
    {kGunshot, 0.16f, false},
    {kBulletHit, 0.3f, false},
    // clang-format on
};

inline const StandardClip* FindStandardClip(std::string_view name) {
    for (const StandardClip& clip : kStandardClips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

// Puts every standard clip (name and length) into the engine's library.
inline void RegisterStandardClips(Audio& audio) {
    for (const StandardClip& clip : kStandardClips) audio.AddClip(AudioClip{std::string(clip.name), clip.length});
}

}  // namespace sky::clips
