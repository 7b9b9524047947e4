#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/flight/ThrottleLever.h"
#include "support/TestWorld.h"

namespace sky {
namespace {

// The throttle keys push the lever through the slider, so whatever listens to the
// slider hears them; never while the game is paused or the lever is locked.
TEST(ThrottleLever, TheThrottleAxisMovesTheSliderOnGameTime) {
    struct Case {
        float axis;
        float timeScale;
        bool interactable;
        float expected;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {1.0f, 1.0f, true, 1.0f, "held for a second from the middle: half the travel, to the top"},
        {-0.5f, 1.0f, true, 0.25f, "half a push down for a second: a quarter of the travel"},
        {1.0f, 0.0f, true, 0.5f, "a paused game's lever stays put"},
        {1.0f, 1.0f, false, 0.5f, "a locked slider is not moved"},
        {0.0f, 1.0f, true, 0.5f, "no push, no change"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        test::TestWorld w;
        Slider* slider = nullptr;
        w.engine.Construct([&] {
            GameObject& o = w.Create("slider");
            slider = &o.AddComponent<Slider>();
            o.AddComponent<ThrottleLever>();
        });
        slider->SetValue(0.5f);
        slider->interactable = c.interactable;
        w.engine.time().SetTimeScale(c.timeScale);
        w.input().SetAxis("Throttle", c.axis);
        w.Frames(60);
        EXPECT_NEAR(slider->value(), c.expected, 1e-3f);
    }
}

}  // namespace
}  // namespace sky
