/*
 * Covers three separate pieces of the race: traffic cars that take damage and pay for their
 * destruction, the voice lines spoken on kills, and the engine sound that follows speed.
 * TrafficWorld sets up a player, a score popup and one car whose wreck factory counts its calls.
 * VoiceWorld gives the voice a chosen number of short clips. Time moves only when a test runs
 * frames or seconds, so calls made in a row all fall at the same moment.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/racing/CarSound.h"
#include "game/racing/DestroyedTrafficAiScript.h"
#include "game/racing/KillAudio.h"
#include "game/racing/TrafficCarScript.h"
#include "kits/racing/RacePlayer.h"
#include "kits/racing/ScorePopup.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

struct TrafficWorld : TestWorld {
    // The members below have their initialisers run before this body, so the pointers set here are
    // not reset to null afterwards.
    TrafficWorld() {
        engine.Construct([&] {
            GameObject& player = Create("PlayerCar");
            player.AddComponent<Rigidbody>().useGravity = false;
            racer = &player.AddComponent<RacePlayer>();
            GameObject& hud = Create("Hud");
            popup = &hud.AddComponent<ScorePopup>();
            GameObject& car = Create("TrafficCar");
            traffic = &car.AddComponent<TrafficCarScript>();
            // The factory captures this world by pointer, so the world must stay in place while
            // the car can still be destroyed.
            traffic->destroyedModel = [this](Engine& e) -> GameObject& {
                ++wrecks;
                GameObject& wreck = e.CreateObject("Wreck");
                wreck.AddComponent<DestroyedTrafficAiScript>();
                return wreck;
            };
        });
        Frames(1);
    }
    RacePlayer* racer = nullptr;
    ScorePopup* popup = nullptr;
    TrafficCarScript* traffic = nullptr;
    int wrecks = 0;
};

TEST(TrafficCar, ZeroHealthWaitsForTheNextCheckAndPaysOnce) {
    TrafficWorld w;
    EXPECT_EQ(w.traffic->health, 40);
    w.traffic->health = 0;
    w.Frames(10);
    EXPECT_TRUE(w.traffic->gameObject().activeSelf()) << "only checkHealth destroys a car";
    w.traffic->checkHealth();
    EXPECT_FALSE(w.traffic->gameObject().activeSelf());
    EXPECT_TRUE(w.traffic->isDead);
    EXPECT_EQ(w.prefs().GetInt("Points"), 50);
    EXPECT_EQ(w.popup->lastShown, 50);
    EXPECT_EQ(w.racer->trafficKills, 1);
    EXPECT_EQ(w.wrecks, 1);
    // A second check on a dead car must do nothing, or the 50 points and the kill would be counted
    // twice.
    w.traffic->checkHealth();
    EXPECT_EQ(w.prefs().GetInt("Points"), 50);
    EXPECT_EQ(w.racer->trafficKills, 1);
    w.Frames(100);  // the wreck's 1.5 s
    EXPECT_EQ(w.engine.Find("Wreck"), nullptr);
}

TEST(TrafficCar, PooledCarComesBackWhole) {
    TrafficWorld w;
    // Damage can carry health past zero, so a negative value has to count as destroyed too.
    w.traffic->health = -5;
    w.traffic->checkHealth();
    // Activating the car again is what restores it: health returns to 40 and isDead is cleared, so
    // it can be destroyed and paid for anew.
    w.traffic->gameObject().SetActive(true);
    EXPECT_EQ(w.traffic->health, 40);
    EXPECT_FALSE(w.traffic->isDead);
}

TEST(TrafficCar, RoundsLowerHealthUntilTheCarGoes) {
    TrafficWorld w;
    ProjectileHit hit;
    hit.target = w.traffic->gameObject();
    hit.damage = 20.0f;
    TrafficCarScript::OnProjectileHit(hit);
    EXPECT_EQ(w.traffic->health, 20);
    EXPECT_TRUE(w.traffic->gameObject().activeSelf());
    // Two rounds of 20 use up the 40 health. The hit runs the health check itself, so the car goes
    // without a separate call.
    TrafficCarScript::OnProjectileHit(hit);
    EXPECT_FALSE(w.traffic->gameObject().activeSelf());
}

struct VoiceWorld : TestWorld {
    explicit VoiceWorld(int clips) {
        for (int i = 0; i < clips; ++i) engine.audio().AddClip(AudioClip{"vo" + std::to_string(i), 0.5f});
        engine.Construct([&] {
            GameObject& o = Create("Voice");
            source = &o.AddComponent<AudioSource>();
            // The source must be silent at first, because a line is not started while another is
            // playing.
            source->playOnAwake = false;
            voice = &o.AddComponent<KillAudio>();
            voice->audio = *source;
            for (int i = 0; i < clips; ++i) voice->clips.push_back("vo" + std::to_string(i));
        });
    }
    AudioSource* source = nullptr;
    KillAudio* voice = nullptr;
};

// The choice leaves out the last clip and the line chosen before. One clip leaves no candidate and
// two leave just index 0, so a search that repeats until it finds a new line could run forever.
TEST(KillAudio, FewerThanThreeClipsNeverHang) {
    for (int clips : {0, 1, 2}) {
        VoiceWorld w(clips);
        w.voice->PlayVO();
        w.voice->PlayVO();
        EXPECT_EQ(w.voice->played, clips > 0 ? 1 : 0) << clips << " clips: the second waits for the first";
    }
}

TEST(KillAudio, NeverLastNeverTwiceNeverOverAnother) {
    VoiceWorld w(5);
    std::set<int> heard;
    int last = w.voice->lastIndex;
    // No frames pass in this loop, so the first half-second clip is still playing throughout. The
    // choice moves on with each call, while played stays at 1.
    for (int i = 0; i < 200; ++i) {
        w.voice->PlayVO();
        EXPECT_NE(w.voice->lastIndex, 4) << "the last clip is never chosen";
        EXPECT_NE(w.voice->lastIndex, last) << "never the same line twice in a row";
        last = w.voice->lastIndex;
        heard.insert(last);
        EXPECT_EQ(w.voice->played, 1) << "a line never interrupts another";
    }
    EXPECT_EQ(heard, (std::set<int>{1, 2, 3, 0}));
    // One second outlasts the clip, so the next call may start a line again.
    w.RunSeconds(1.0);
    w.voice->PlayVO();
    EXPECT_EQ(w.voice->played, 2);
}

TEST(CarSound, PitchFollowsSpeed) {
    TestWorld w;
    CarSound* sound = nullptr;
    Rigidbody* body = nullptr;
    w.engine.Construct([&] {
        GameObject& car = w.Create("Car");
        body = &car.AddComponent<Rigidbody>();
        body->useGravity = false;
        // A starting pitch of 3 shows that the 1.0 expected at rest is written by the script and
        // is not the source's own setting.
        car.AddComponent<AudioSource>().pitch = 3.0f;
        sound = &car.AddComponent<CarSound>();
    });
    w.Frames(2);
    EXPECT_FLOAT_EQ(sound->audioSource->pitch, 1.0f) << "at rest";
    EXPECT_FLOAT_EQ(CarSound::PitchFor(20.0f), 1.6f);
    body->SetVelocity({0, 0, 10});
    w.Frames(2);
    // The pitch rises by 0.03 per unit of speed from 1.0: speed 10 gives 1.3 and speed 20 gives
    // 1.6.
    EXPECT_NEAR(sound->audioSource->pitch, 1.3f, 1e-3f);
}

}  // namespace
}  // namespace sky::test
