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
    {kClick, 0.08f, false},    {kCheckpoint, 0.6f, false},   {kCoin, 0.35f, false},      {kBoost, 0.9f, false},
    {kExplosion, 1.6f, false}, {kAlarm, 1.0f, true},         {kEngineHum, 1.0f, true},   {kWin, 1.8f, false},
    {kLose, 1.6f, false},      {kMusicClassic, 16.0f, true}, {kMusicParty, 12.0f, true}, {kMusicFavourite, 16.0f, true},
    {kFill, 0.3f, false},      {kGunshot, 0.16f, false},     {kBulletHit, 0.3f, false},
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
