#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Engine.h"

namespace sky::race_scene {

// The kill voice player's lines, spoken by the speech synthesiser at build time
// into voice/<clip>.wav beside the game (the build reads the texts from this
// table). The list's last line is never chosen, so four are heard.
struct VoiceLine {
    std::string_view clip;
    std::string_view text;
};

// clang-format off
inline constexpr VoiceLine kVoiceLines[] = {
    {"vo_kill_0", "Boom!"},
    {"vo_kill_1", "Nice shot!"},
    {"vo_kill_2", "Got him!"},
    {"vo_kill_3", "Smashed it!"},
    {"vo_kill_4", "Road clear!"},
};
// clang-format on

// Where the spoken lines lie: $SKY_VOICE_DIR, else voice/ beside the binary, else
// voice/ in the game's data folder under its prefix; empty when none of them exists.
std::filesystem::path VoiceDir();

// Puts the lines into the sound library once, each with its file when there is one
// (a build without the synthesiser keeps them silent, at a nominal second each,
// and logs that once).
void RegisterVoiceLines(Engine& engine);

}  // namespace sky::race_scene
