/*
 * Plays tweens on a stepped clock and checks where their targets stand after a given number of
 * seconds. The fixture's slide covers x from 0 to 10 in one second, so a position reads directly
 * as time played: 2.5 is a quarter second. Tests change the tween's fields while it is being
 * constructed, step the world, then read the target back or use the control calls to pause,
 * restart or finish it. The easing curves are checked as plain functions, without a world.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "support/TestWorld.h"

namespace sky::test {
namespace {

// Receives completion events. Bind finds the action by the name registered in Reflect, so the two
// strings have to match; the count shows how often the event fired.
class Counter : public Component {
    SKY_COMPONENT(Counter)
public:
    static void Reflect(ClassBuilder<Counter>& c) { c.Action("Done", &Counter::Done); }
    int done = 0;
    void Done() { ++done; }
};

class TweenTest : public ::testing::Test {
protected:
    // A linear slide of its object from x = 0 to x = 10 over 1 s, made as a scene makes it.
    TweenAnimation& Slide(std::string id, const std::function<void(TweenAnimation&)>& configure = {}) {
        TweenAnimation* t = nullptr;
        // The fields are set inside Construct, and configure runs last so that a test can override
        // these defaults. The object is created from id before id is moved into the tween; in the
        // other order it would be named from a moved-from string.
        world.engine.Construct([&] {
            t = &world.Create(id).AddComponent<TweenAnimation>();
            t->id = std::move(id);
            t->from = Vec3(0, 0, 0);
            t->to = Vec3(10, 0, 0);
            t->duration = 1.0f;
            t->ease = Ease::Linear;
            if (configure) configure(*t);
        });
        return *t;
    }
    static float X(const TweenAnimation& t) { return t.transform().localPosition().x; }
    TestWorld world;
};

TEST_F(TweenTest, RunsFromToOverItsDurationOnItsClock) {
    TweenAnimation& game = Slide("Game");
    TweenAnimation& real = Slide("Real", [](TweenAnimation& t) { t.unscaledTime = true; });
    world.RunSeconds(0.5);
    EXPECT_NEAR(X(game), 5.0f, 1e-3f);
    EXPECT_NEAR(X(real), 5.0f, 1e-3f);

    // A scale of 0 stops scaled time only. The unscaled tween has played 0.5 + 1.0 = 1.5 s by the
    // next check, past its 1 s duration, and is held at 10 instead of running on to 15.
    world.engine.time().SetTimeScale(0.0f);
    world.RunSeconds(1.0);
    EXPECT_NEAR(X(game), 5.0f, 1e-3f);  // game time stands still
    EXPECT_TRUE(game.IsPlaying());
    EXPECT_FLOAT_EQ(X(real), 10.0f);  // real time runs on and ends exactly at `to`
    EXPECT_TRUE(real.IsComplete());
    EXPECT_FALSE(real.IsPlaying());
}

TEST_F(TweenTest, DelayLoopsAndYoyo) {
    struct Case {
        const char* why;
        int loops;
        LoopType type;
        float delay;
        double seconds;
        float x;
        bool complete;
    };
    // One play takes 1 s, so x follows from the time left after the delay and the whole plays. At
    // 1.5 s a yoyo is halfway back from 10, at 5. At 10.25 s the endless one has finished ten
    // plays and is a quarter into an outward one, at 2.5.
    const Case cases[] = {
        {"a delay holds it at the start", 1, LoopType::Restart, 0.5f, 0.25, 0.0f, false},
        {"and then it runs", 1, LoopType::Restart, 0.5f, 1.0, 5.0f, false},
        {"a yoyo comes back on its second play", 2, LoopType::Yoyo, 0, 1.5, 5.0f, false},
        {"an even yoyo ends where it began", 2, LoopType::Yoyo, 0, 2.5, 0.0f, true},
        {"a yoyo's third play goes out again", 3, LoopType::Yoyo, 0, 2.25, 2.5f, false},
        {"a restart loop jumps back to the start", 3, LoopType::Restart, 0, 1.25, 2.5f, false},
        {"forever never completes", -1, LoopType::Yoyo, 0, 10.25, 2.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TweenAnimation& t = Slide("Loop", [&](TweenAnimation& tw) {
            tw.loops = c.loops;
            tw.loopType = c.type;
            tw.delay = c.delay;
        });
        world.RunSeconds(c.seconds);
        EXPECT_NEAR(X(t), c.x, 1e-2f);
        EXPECT_EQ(t.IsComplete(), c.complete);
        world.engine.Destroy(t.gameObject());
    }
}

TEST_F(TweenTest, RestartAllReachesEveryTweenWithThatIdAndNoOther) {
    TweenAnimation& a = Slide("Respawning");
    TweenAnimation& b = Slide("Respawning", [](TweenAnimation& t) { t.autoPlay = false; });
    TweenAnimation& other = Slide("MaxLimitReached");
    b.gameObject().SetActive(false);  // hidden ones are reached too
    world.RunSeconds(1.5);
    ASSERT_TRUE(a.IsComplete());
    ASSERT_TRUE(other.IsComplete());

    // The count of 2 takes in b, which had not started at all: the match is by id, and a restart
    // also sets a tween with autoPlay off going.
    EXPECT_EQ(world.engine.tweens().RestartAll("Respawning"), 2);
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_FLOAT_EQ(X(a), 0.0f);
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FALSE(other.IsPlaying());
    EXPECT_FLOAT_EQ(X(other), 10.0f);

    world.RunSeconds(0.5);
    EXPECT_NEAR(X(a), 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(X(b), 0.0f);  // it moves once its object is shown
    EXPECT_EQ(world.engine.tweens().PauseAll("Respawning"), 2);
    world.RunSeconds(0.5);
    EXPECT_NEAR(X(a), 5.0f, 1e-3f);
    // Playing on keeps the time already played: 0.5 s before the pause and 0.25 s after it give
    // 7.5.
    world.engine.tweens().PlayAll("Respawning");
    world.RunSeconds(0.25);
    EXPECT_NEAR(X(a), 7.5f, 1e-3f);
    EXPECT_EQ(world.engine.tweens().RestartAll("Nobody"), 0);

    world.engine.Destroy(a.gameObject());
    EXPECT_EQ(world.engine.tweens().RestartAll("Respawning"), 1);
}

TEST_F(TweenTest, RewindKillAndCompleteActions) {
    Counter& counter = world.Create("Counter").AddComponent<Counter>();
    TweenAnimation& t = Slide("Pulse", [&](TweenAnimation& tw) { tw.onComplete = {Bind(counter, "Done")}; });
    world.RunSeconds(0.5);
    // Rewinding also pauses, so DOPlay is needed before time moves the tween again. It then has
    // its full second to run, which the 1.5 s below cover.
    t.DORewind();
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.DOPlay();
    world.RunSeconds(1.5);
    EXPECT_EQ(counter.done, 1);
    t.DOPlay();  // a complete tween stays complete
    EXPECT_FALSE(t.IsPlaying());

    t.DORestart();
    world.RunSeconds(0.25);
    t.DOKill();
    world.RunSeconds(0.5);
    EXPECT_NEAR(X(t), 2.5f, 1e-3f);  // stopped where it stood
    // Completing works even after the kill: it jumps to the end value and raises onComplete again,
    // hence the second count.
    t.DOComplete();
    EXPECT_FLOAT_EQ(X(t), 10.0f);
    EXPECT_EQ(counter.done, 2);
}

TEST_F(TweenTest, UiPropertiesAreAnimated) {
    GameObject& canvas = ui::MakeCanvas(world.engine, "Canvas");
    Image& fill = ui::MakeImage(world.engine, canvas, "Bar", Layout::Stretch(), "bar");
    GameObject& panel = ui::MakePanel(world.engine, canvas, "Panel", Layout::Stretch(), kBlack);
    auto& group = panel.AddComponent<CanvasGroup>();
    // Each call puts its tween on a new object named Ui and points it at target, so several tweens
    // can drive one panel at once. Single-number properties take their value from x, which is why
    // y and z stay 0.
    auto make = [&](TweenProperty p, GameObject& target, float from, float to) {
        Slide("Ui", [&](TweenAnimation& t) {
            t.property = p;
            t.target = target;
            t.from = Vec3(from, 0, 0);
            t.to = Vec3(to, 0, 0);
        });
    };
    make(TweenProperty::ImageFill, fill.gameObject(), 0.0f, 2.0f);  // past 1: the fill clamps
    make(TweenProperty::CanvasGroupAlpha, panel, 1.0f, 0.0f);
    make(TweenProperty::GraphicAlpha, panel, 0.0f, 0.5f);
    make(TweenProperty::AnchoredPosition, panel, 0.0f, 300.0f);
    // A quarter of the way, the fill is at 0.25 * 2 = 0.5, the image alpha at 0.25 * 0.5 = 0.125
    // and the panel at 0.25 * 300 = 75.
    world.RunSeconds(0.25);
    EXPECT_NEAR(fill.fillAmount(), 0.5f, 1e-3f);
    EXPECT_NEAR(group.alpha, 0.75f, 1e-3f);
    EXPECT_NEAR(panel.GetComponent<Image>()->alpha(), 0.125f, 1e-3f);
    EXPECT_NEAR(panel.GetComponent<RectTransform>()->anchoredPosition.x, 75.0f, 1e-2f);
    world.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);

    make(TweenProperty::GraphicAlpha, canvas, 0.0f, 1.0f);  // the canvas has no graphic
    world.Frames(3);
    EXPECT_TRUE(world.Logged("TweenAnimation 'Ui' on 'Ui': 'Canvas' has nothing to animate"));
    EXPECT_EQ(world.engine.log().CountErrors(), 1u);  // said once, not every frame
}

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    // The cast walks the values from 0 up to OutElastic, so an ease placed after that one is
    // checked here only once the bound is moved.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
    }
    struct Case {
        Ease ease;
        float t;
        float want;
        const char* why;
    };
    const Case cases[] = {
        {Ease::InQuad, 0.5f, 0.25f, "quadratic from rest"},
        {Ease::OutQuad, 0.5f, 0.75f, "quadratic to rest"},
        {Ease::InOutQuad, 0.25f, 0.125f, "half of a quadratic start"},
        {Ease::OutBack, 0.7f, 1.0802f, "overshoots before settling"},
        {Ease::Linear, 2.0f, 1.0f, "time beyond the end holds the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-3f);
    }
}

}  // namespace
}  // namespace sky::test
