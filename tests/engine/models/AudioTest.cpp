/*
 * Checks sound playback without a sound device: sources and the listener live in a TestWorld, and
 * the null backend records the calls, positions and velocities it is sent. A test starts a source,
 * moves time or objects on, then compares the source's own state with that record. The two can
 * differ for a while, as a spatial source counts as playing before its start reaches the backend.
 * Clip positions run on real time, so the time scale does not touch them.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VelocityTracker.h"
#include "engine/core/Engine.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

class AudioTest : public ::testing::Test {
protected:
    // The clip lengths carry the expected times below: engine lasts 2 s, click 0.1 s. Names not
    // added here, such as boom, count as missing.
    void SetUp() override {
        audio().AddClip({"engine", 2.0f});
        audio().AddClip({"click", 0.1f});
    }
    Audio& audio() { return world.engine.audio(); }
    // Dereferenced without a check, so the fixture relies on the test world running on the null
    // backend.
    NullAudioBackend& backend() { return *audio().nullBackend(); }
    // Built as a scene builds it: the fields are set before the source wakes.
    AudioSource& MakeSource(bool playOnAwake = false) {
        AudioSource* s = nullptr;
        world.engine.Construct([&] {
            s = &world.Create("Plane").AddComponent<AudioSource>();
            s->clip = "engine";
            s->playOnAwake = playOnAwake;
        });
        return *s;
    }
    TestWorld world;
};

TEST_F(AudioTest, PositionRunsOnRealTimeTimesPitchAndStopsAtTheEndUnlessLooping) {
    struct Case {
        const char* why;
        bool loop;
        float pitch;
        float timeScale;
        double seconds;
        bool playing;
        float time;
    };
    // The engine clip is 2 s long. Looping, 2.5 s wraps to 0.5; at double pitch 1.2 s covers 2.4 s
    // of clip and ends it; at half pitch 3 s covers 1.5. A clip that has ended reads position 0.
    const Case cases[] = {
        {"a clip that ends stops", false, 1, 1, 2.5, false, 0},
        {"a looping clip wraps", true, 1, 1, 2.5, true, 0.5f},
        {"double pitch ends it early", false, 2, 1, 1.2, false, 0},
        {"half pitch plays on", false, 0.5f, 1, 3.0, true, 1.5f},
        {"a paused game does not stop the sound", false, 1, 0, 1.0, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The rows share one world, so the time scale has to be set anew for each of them.
        world.engine.time().SetTimeScale(c.timeScale);
        AudioSource& s = MakeSource();
        s.loop = c.loop;
        s.pitch = c.pitch;
        s.Play();
        world.RunSeconds(c.seconds);
        EXPECT_EQ(s.isPlaying(), c.playing);
        EXPECT_NEAR(s.time(), c.time, 1e-3f);
        // The row's source goes before the next one is made; the reference must not be used after
        // this.
        world.engine.Destroy(s.gameObject());
    }
}

TEST_F(AudioTest, PauseKeepsThePositionAndTheBackendHearsEachChange) {
    AudioSource& s = MakeSource();
    s.Play();
    world.RunSeconds(0.5);
    s.Pause();
    world.RunSeconds(1.0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3f);
    s.UnPause();
    world.RunSeconds(0.25);
    EXPECT_NEAR(s.time(), 0.75f, 1e-3f);
    s.volume = 0.3f;
    world.Frames(10);  // sent once, not every frame
    s.Stop();

    std::vector<AudioCallKind> kinds;
    for (const AudioCall& call : backend().calls()) kinds.push_back(call.kind);
    using K = AudioCallKind;
    // Starting sends the volume right after the start call. The second Volume is the change to
    // 0.3, which appears once although ten frames ran, and it is the fifth call, index 4 below.
    EXPECT_EQ(kinds, (std::vector<K>{K::Start, K::Volume, K::Pause, K::Resume, K::Volume, K::Stop}));
    EXPECT_FLOAT_EQ(backend().calls()[4].value, 0.3f);
    EXPECT_EQ(backend().calls()[0].clip, "engine");
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenLiveAndSwitchingOffStops) {
    AudioSource& s = MakeSource(true);
    EXPECT_TRUE(s.isPlaying());
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();  // a source that is not live plays nothing
    EXPECT_FALSE(s.isPlaying());
    // Enabling a source on an inactive object does not start it; activating the object does.
    s.gameObject().SetActive(false);
    s.SetEnabled(true);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    // Two starts: on waking and on reactivation. The refused Play adds none, and switching the
    // object off while nothing plays adds no second stop.
    EXPECT_EQ(backend().CallsOf(AudioCallKind::Start).size(), 2u);
    EXPECT_EQ(backend().CallsOf(AudioCallKind::Stop).size(), 1u);
}

TEST_F(AudioTest, OneShotsPlayAtTheSourceVolumeScaledAndMuted) {
    AudioSource& s = MakeSource();
    s.volume = 0.8f;
    s.PlayOneShot("click", 0.5f);
    s.mute = true;
    s.PlayOneShot("click");
    s.mute = false;
    s.PlayOneShot("boom");
    const auto shots = backend().CallsOf(AudioCallKind::OneShot);
    // Three one-shots were asked for but the unknown clip never reaches the backend. The muted one
    // does, at volume 0, while the first is 0.8 times 0.5, or 0.4.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "click");
    EXPECT_FLOAT_EQ(shots[0].value, 0.4f);
    EXPECT_EQ(shots[0].source, s.Id());
    EXPECT_FLOAT_EQ(shots[1].value, 0.0f);
    EXPECT_FALSE(s.isPlaying());  // a one-shot is not the source's clip
    EXPECT_TRUE(world.Logged("AudioSource 'Plane': no clip named 'boom'"));
}

TEST_F(AudioTest, MasterVolumeClampsAndReachesTheBackend) {
    for (auto [set, want] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.6f, 0.6f}}) {
        audio().SetMasterVolume(set);
        EXPECT_FLOAT_EQ(audio().masterVolume(), want);
        // No frame runs in between, so the clamped volume must be sent by the setter itself.
        EXPECT_FLOAT_EQ(backend().calls().back().value, want);
    }
}

// The pitch shift of a passing sound needs its velocity. Frames and physics steps do
// not line up, so an aircraft moves 0, 1 or 2 steps between frames: the velocity
// sent must be the flight's, not each frame's jump, and a respawn is no velocity.
TEST_F(AudioTest, SpatialSourcesSendASteadyVelocityAndATeleportIsNone) {
    AudioSource& s = MakeSource();
    s.spatial = true;
    // The 120 frames below last 2.1 s, just longer than the 2 s clip, so without looping the
    // source would stop before its velocity is read.
    s.loop = true;
    s.Play();
    constexpr float kStep = 0.02f;  // one physics step at 30 m/s moves 0.6 m
    // The pattern adds up to seven steps in eight frames, so the average speed stays at 30 m/s
    // while single frames move 0, 0.6 or 1.2 m.
    const int stepsPerFrame[] = {1, 1, 0, 1, 2, 1, 0, 1};
    float x = 0.0f;
    for (int f = 0; f < 120; ++f) {
        x += 30.0f * kStep * static_cast<float>(stepsPerFrame[f % 8]);
        s.transform().SetPosition({x, 0, 0});
        // A frame lasts 0.0175 s. Dividing each frame's move by that would give 0, about 34 or
        // about 69 m/s, so the narrow bounds below hold only for a smoothed velocity.
        world.Frames(1, 7.0 * kStep / 8.0);  // seven steps in eight frames
    }
    const Vec3 v = backend().velocityOf(s.Id());
    EXPECT_NEAR(v.x, 30.0f, 4.0f) << "the flight's speed, within a few m/s";
    EXPECT_NEAR(v.y, 0.0f, 0.1f);
    s.transform().SetPosition({x + 2000.0f, 0, 0});
    // Taken at face value, 2000 m in 0.02 s would be 100,000 m/s.
    world.Frames(1, kStep);
    EXPECT_LT(glm::length(backend().velocityOf(s.Id())), 40.0f) << "a respawn is not a leap in pitch";
}

TEST_F(AudioTest, AOneShotOfASpatialSourceIsPlacedWhereItIsNow) {
    AudioSource& s = MakeSource();
    s.spatial = true;
    s.transform().SetPosition({5, 0, 9});
    // Counted just before the shot, with no frame run afterwards, so a rise can only come from
    // PlayOneShot sending the position itself.
    const std::size_t before = backend().positionUpdates();
    s.PlayOneShot("click");
    EXPECT_GT(backend().positionUpdates(), before) << "a gun that only fires one-shots was heard from the origin";
    ASSERT_FALSE(backend().CallsOf(AudioCallKind::OneShot).empty());
}

// An explosion is made, then put where it blows: its sound must start there, not
// at the origin it was made at.
TEST_F(AudioTest, ASpatialSourceThatPlaysOnAwakeStartsWhereItWasPlaced) {
    AudioSource* blast = nullptr;
    world.engine.Construct([&] {
        blast = &world.Create("Explosion").AddComponent<AudioSource>();
        blast->clip = "click";
        blast->spatial = true;
    });
    blast->transform().SetPosition({100, 0, 40});
    EXPECT_TRUE(blast->isPlaying());
    EXPECT_TRUE(backend().CallsOf(AudioCallKind::Start).empty()) << "started on the device before it was placed";
    // The start is held back until this frame, which gives the caller time to place the object
    // after making it.
    world.Frames(1);
    ASSERT_EQ(backend().CallsOf(AudioCallKind::Start).size(), 1u);
    const Vec3 at = backend().positionOf(blast->Id());
    EXPECT_FLOAT_EQ(at.x, 100.0f);
    EXPECT_FLOAT_EQ(at.z, 40.0f);
}

TEST_F(AudioTest, TheListenersVelocityReachesTheBackendEachFrame) {
    AudioListener* ear = nullptr;
    world.engine.Construct([&] { ear = &world.Create("Camera").AddComponent<AudioListener>(); });
    for (int f = 1; f <= 60; ++f) {
        ear->transform().SetPosition({0, 0, 20.0f * static_cast<float>(f) / 60.0f});
        world.Frames(1);
        // The test closes the audio frame itself, passing the frame's length. The camera moves a
        // third of a metre per frame, which at sixty frames a second is 20 m/s.
        audio().EndFrame(TestWorld::kFrame);
    }
    EXPECT_NEAR(backend().listenerVelocity().z, 20.0f, 0.5f);
}

}  // namespace
}  // namespace sky::test
