#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio().AddClip({"engine", 2.0f});
        audio().AddClip({"click", 0.1f});
    }
    Audio& audio() { return world.engine.audio(); }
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
    const Case cases[] = {
        {"a clip that ends stops", false, 1, 1, 2.5, false, 0},
        {"a looping clip wraps", true, 1, 1, 2.5, true, 0.5f},
        {"double pitch ends it early", false, 2, 1, 1.2, false, 0},
        {"half pitch plays on", false, 0.5f, 1, 3.0, true, 1.5f},
        {"a paused game does not stop the sound", false, 1, 0, 1.0, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        world.engine.time().SetTimeScale(c.timeScale);
        AudioSource& s = MakeSource();
        s.loop = c.loop;
        s.pitch = c.pitch;
        s.Play();
        world.RunSeconds(c.seconds);
        EXPECT_EQ(s.isPlaying(), c.playing);
        EXPECT_NEAR(s.time(), c.time, 1e-3f);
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
    s.gameObject().SetActive(false);
    s.SetEnabled(true);
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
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
        EXPECT_FLOAT_EQ(backend().calls().back().value, want);
    }
}

}  // namespace
}  // namespace sky::test
