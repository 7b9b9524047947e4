#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace sky {

// The sound of an aircraft in flight: its engine, by kind, and the air rushing past.
// The engine's revolutions spool towards the throttle (a jet slowly, a propeller
// quickly) and set the loop's pitch and loudness; airspeed lifts the pitch a little
// more and raises the wind. Reads the aircraft's own controller every frame, on game
// time, so a paused game's engine holds its note. Sets only the sources' volume and
// pitch: muting and pausing stay with the screens and the aircraft.
class EngineSound : public Component {
    SKY_COMPONENT(EngineSound)
public:
    static void Reflect(ClassBuilder<EngineSound>& c);

    // "jet", "propeller" or "rotor"; anything else is logged and sounds as a propeller.
    std::string kind = "propeller";
    Ref<AudioSource> engineSource;
    Ref<AudioSource> windSource;

    // Run-time state, readable by scripts.
    float revolutions = 0.0f;  // 0 idle .. 1 full power
    float airspeed = 0.0f;     // metres a second

    struct Mix {
        float enginePitch;
        float engineVolume;
        float windPitch;
        float windVolume;
    };
    // The rules: what the sources play at for these revolutions and this airspeed.
    static Mix MixFor(std::string_view kind, float revolutions, float airspeed);
    // The loop an engine of this kind plays (a propeller's for an unknown kind).
    static std::string_view ClipFor(std::string_view kind);
    static bool KnownKind(std::string_view kind);

    void Start() override;
    void Update() override;

private:
    // The controller's throttle (0..1) and the body's speed.
    void ReadAircraft(float& throttle, float& speed) const;
};

}  // namespace sky
