#pragma once

#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace sky::race_scene {

// The kill voice player's lines: spoken clips made at build time, kept beside the
// game's content as audio/<clip>.wav. The list's last line is never chosen, so
// four are heard.
struct VoiceLine {
    std::string_view clip;
    std::string_view text;
    float seconds;  // how long the library says it is until the desktop has read it
};

// clang-format off
inline constexpr VoiceLine kVoiceLines[] = {
    {"vo_kill_0", "Boom!",        0.8f},
    {"vo_kill_1", "Nice shot!",   1.0f},
    {"vo_kill_2", "Got him!",     0.9f},
    {"vo_kill_3", "Smashed it!",  1.0f},
    {"vo_kill_4", "Road clear!",  1.0f},
};
// clang-format on

// Puts the lines into the sound library once (a length the desktop already read stays).
inline void RegisterVoiceLines(Engine& engine) {
    for (const VoiceLine& line : kVoiceLines) {
        if (!engine.audio().FindClip(line.clip))
            engine.audio().AddClip(AudioClip{std::string(line.clip), line.seconds});
    }
}

}  // namespace sky::race_scene
