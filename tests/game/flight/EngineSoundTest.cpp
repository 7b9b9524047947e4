/*
 * Checks engine sound at two levels: the mapping from kind, revolutions and airspeed to pitch and
 * volume, and the running component that moves its revolutions towards the controller's throttle
 * and writes the mix to two audio sources. EngineWorld wires up the aircraft and runs one frame.
 * The running tests feed the component's own revolutions back into MixFor, so the sources are held
 * to the same rules rather than to fixed numbers.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/EngineSound.h"
#include "game/flight/PlaneController.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The rules each kind of engine sounds by: more throttle is higher and louder,
// airspeed raises the wind, and each kind has its own loop.
TEST(EngineSound, PitchAndVolumeRiseWithRevolutionsAndWindWithAirspeed) {
    for (const char* kind : {"jet", "propeller", "rotor"}) {
        SCOPED_TRACE(kind);
        const EngineSound::Mix idle = EngineSound::MixFor(kind, 0.0f, 0.0f);
        const EngineSound::Mix full = EngineSound::MixFor(kind, 1.0f, 0.0f);
        const EngineSound::Mix fast = EngineSound::MixFor(kind, 1.0f, 90.0f);
        EXPECT_GT(full.enginePitch, idle.enginePitch);
        EXPECT_GT(full.engineVolume, idle.engineVolume);
        // Airspeed may leave the engine pitch as it is, but must not lower it.
        EXPECT_GE(fast.enginePitch, full.enginePitch);
        EXPECT_FLOAT_EQ(idle.windVolume, 0.0f) << "no wind standing still";
        EXPECT_GT(fast.windVolume, 0.5f);
        EXPECT_GT(fast.windPitch, idle.windPitch);
        // The loops hold nothing above 7 kHz: played at most a little over 1.6 times
        // their rate, they stay below 12 kHz.
        EXPECT_LE(EngineSound::MixFor(kind, 1.0f, 1000.0f).enginePitch, 1.65f);
        EXPECT_GE(idle.enginePitch, 0.5f);
    }
    EXPECT_NE(EngineSound::ClipFor("jet"), EngineSound::ClipFor("propeller"));
    EXPECT_NE(EngineSound::ClipFor("rotor"), EngineSound::ClipFor("propeller"));
    // A kind with no loop of its own falls back to the propeller's.
    EXPECT_EQ(EngineSound::ClipFor("airship"), EngineSound::ClipFor("propeller"));
}

// An arcade aircraft with its engine and wind sources; the throttle is set by hand.
struct EngineWorld : test::TestWorld {
    PlaneController* controller = nullptr;
    Rigidbody* body = nullptr;
    EngineSound* sound = nullptr;
    AudioSource* engineSource = nullptr;
    AudioSource* windSource = nullptr;

    explicit EngineWorld(const std::string& kind) {
        // Both sources name this clip, so it is registered before they are built.
        engine.audio().AddClip({"loop", 2.0f});
        engine.Construct([&] {
            GameObject& plane = Create("Plane");
            body = &plane.AddComponent<Rigidbody>();
            body->useGravity = false;
            // Forces do not move a kinematic body, so the airspeed stays at zero until a test
            // changes this. The spooling test relies on it when it mixes with airspeed 0.
            body->isKinematic = true;
            controller = &plane.AddComponent<PlaneController>();
            engineSource = &plane.AddComponent<AudioSource>();
            windSource = &Create("WindSound", &plane.transform()).AddComponent<AudioSource>();
            for (AudioSource* s : {engineSource, windSource}) s->clip = "loop";
            sound = &plane.AddComponent<EngineSound>();
            // The kind is set before the first frame, so the component starts up with the one
            // under test.
            sound->kind = kind;
            sound->engineSource = *engineSource;
            sound->windSource = *windSource;
        });
        Frames(1);
    }
};

// A jet winds up slowly, a propeller answers at once; a paused game holds the note.
TEST(EngineSound, RevolutionsSpoolTowardsTheThrottleOnGameTime) {
    struct Case {
        const char* kind;
        float timeScale;
        float seconds;
        // The bands for jet and propeller after half a second do not overlap, so mixing up their
        // spool rates fails the test.
        float low, high;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {"propeller", 1.0f, 0.5f, 0.55f, 0.70f, "a propeller is most of the way up in half a second"},
        {"jet",       1.0f, 0.5f, 0.20f, 0.35f, "a jet has barely begun"},
        {"jet",       1.0f, 6.0f, 0.95f, 1.00f, "and gets there in the end"},
        {"rotor",     0.0f, 2.0f, 0.00f, 0.001f, "a paused game's engine holds its note"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EngineWorld w(c.kind);
        w.engine.time().SetTimeScale(c.timeScale);
        w.controller->forwardInput = 1.0f;
        w.RunSeconds(c.seconds);
        EXPECT_GE(w.sound->revolutions, c.low);
        EXPECT_LE(w.sound->revolutions, c.high);
        // The revolutions are read back from the component, because the table gives only a range
        // for them and the source must match the exact value.
        const EngineSound::Mix m = EngineSound::MixFor(c.kind, w.sound->revolutions, 0.0f);
        EXPECT_FLOAT_EQ(w.engineSource->pitch, m.enginePitch) << "the source plays what the rules say";
        EXPECT_FLOAT_EQ(w.engineSource->volume, m.engineVolume);
    }
}

TEST(EngineSound, TheWindFollowsTheBodysSpeedAndAnUnknownKindIsLogged) {
    EngineWorld w("balloon");
    // The single frame run by the constructor is enough for the bad kind to be reported.
    EXPECT_TRUE(
        w.Logged("EngineSound 'Plane': field kind: unknown engine kind 'balloon' (jet, propeller or rotor); "
                 "it sounds as a propeller"));
    // The constructor left the body kinematic. It is released first, so that physics carries it
    // along at the velocity set next.
    w.body->isKinematic = false;
    w.body->SetVelocity({0, 0, 60});
    w.Frames(2);
    EXPECT_NEAR(w.sound->airspeed, 60.0f, 1.0f);
    EXPECT_FLOAT_EQ(w.windSource->volume,
                    EngineSound::MixFor("propeller", w.sound->revolutions, w.sound->airspeed).windVolume);
    EXPECT_GT(w.windSource->volume, 0.2f);
}

}  // namespace
}  // namespace sky
