/*
 * Finds the folder of spoken lines and registers a clip for each table entry. A clip without a
 * readable WAV is still added, with no file and a length of 1.0, so looking it up by name
 * succeeds.
 */
#include "scenes/racing/VoiceLines.h"

#include <cstdlib>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "scenes/content/ContentFile.h"

namespace sky::race_scene {

std::filesystem::path VoiceDir() {
    namespace fs = std::filesystem;
    std::error_code error;
    // An empty variable counts as unset. A set one is returned as it is, even if no such folder
    // exists.
    if (const char* dir = std::getenv("SKY_VOICE_DIR"); dir && *dir) return fs::path(dir);
    const content::ContentPlaces places = content::GameContentPlaces();
    if (places.exeDir.empty()) return {};
    for (const fs::path& candidate : {places.exeDir / "voice", places.exeDir / places.fromExe / "voice"}) {
        // The error_code overload reports a failed lookup as false instead of throwing.
        if (fs::is_directory(candidate, error)) return candidate;
    }
    return {};
}

void RegisterVoiceLines(Engine& engine) {
    const std::filesystem::path dir = VoiceDir();
    for (const VoiceLine& line : kVoiceLines) {
        // Skipping known clips lets this run again without adding duplicates.
        if (engine.audio().FindClip(line.clip)) continue;
        AudioClip clip{std::string(line.clip), 1.0f, {}};
        const std::filesystem::path file = dir / (std::string(line.clip) + ".wav");
        if (!dir.empty()) {
            if (std::optional<WavData> wav = ReadWav(file.string())) {
                clip.length = wav->Seconds();
                clip.file = file.string();
            }
        }
        if (clip.file.empty()) {
            const std::string note = "Racing: no spoken line " + file.string() + "; the kill voice stays silent";
            if (!engine.log().Contains(note)) engine.log().Info(note);
        }
        engine.audio().AddClip(std::move(clip));
    }
}

}  // namespace sky::race_scene
