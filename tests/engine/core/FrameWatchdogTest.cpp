#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/FrameWatchdog.h"

namespace sky {
namespace {

struct Step {
    enum Kind { Beat, Advance, Poll, Pause } kind;
    double value = 0.0;  // Beat: the frame; Advance: seconds
};

struct Case {
    const char* why;
    std::vector<Step> steps;
    int stalls;
    std::uint64_t frame;  // the frame named by the stall, when there is one
};

// The threshold is 1 s of a hand-turned clock; the thread never runs, Poll is called directly.
TEST(FrameWatchdog, CatchesEachLongFrameOnce) {
    using S = Step;
    // clang-format off
    const Case cases[] = {
        {"a frame under the threshold",           {{S::Beat, 1}, {S::Advance, 0.9}, {S::Poll}},                                    0, 0},
        {"a long frame is named",                 {{S::Beat, 7}, {S::Advance, 1.5}, {S::Poll}},                                    1, 7},
        {"and dumped once, however long it runs", {{S::Beat, 7}, {S::Advance, 1.5}, {S::Poll}, {S::Advance, 30}, {S::Poll}},      1, 7},
        {"each frame is judged on its own",       {{S::Beat, 1}, {S::Advance, 0.8}, {S::Beat, 2}, {S::Advance, 0.8}, {S::Poll}},  0, 0},
        {"the next long frame is caught again",   {{S::Beat, 1}, {S::Advance, 2}, {S::Poll}, {S::Beat, 2}, {S::Advance, 2}, {S::Poll}}, 2, 2},
        {"nothing is watched before a beat",      {{S::Advance, 10}, {S::Poll}},                                                   0, 0},
        {"nor while paused",                      {{S::Beat, 3}, {S::Pause}, {S::Advance, 10}, {S::Poll}},                         0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        double now = 100.0;
        std::vector<FrameStall> seen;
        FrameWatchdog dog({.threshold = 1.0,
                           .clock = [&] { return now; },
                           .onStall = [&](const FrameStall& s) { seen.push_back(s); }});
        for (const Step& step : c.steps) {
            if (step.kind == Step::Beat) dog.Beat(static_cast<std::uint64_t>(step.value), "Scene");
            if (step.kind == Step::Advance) now += step.value;
            if (step.kind == Step::Poll) dog.Poll();
            if (step.kind == Step::Pause) dog.Pause();
        }
        ASSERT_EQ(static_cast<int>(seen.size()), c.stalls) << c.why;
        EXPECT_EQ(dog.stalls(), c.stalls) << c.why;
        if (c.stalls > 0) {
            EXPECT_EQ(seen.back().frame, c.frame) << c.why;
            EXPECT_GE(seen.back().seconds, 1.0) << c.why;
        }
    }
}

// The loop learns of the stall when the frame ends, to write it in the log.
TEST(FrameWatchdog, TheNextBeatReportsTheStalledFrame) {
    double now = 0.0;
    FrameWatchdog dog({.threshold = 1.0, .clock = [&] { return now; }, .onStall = [](const FrameStall&) {}});
    EXPECT_FALSE(dog.Beat(1));
    now = 3.0;
    dog.Poll();
    now = 4.0;
    const std::optional<FrameStall> stalled = dog.Beat(2);
    ASSERT_TRUE(stalled);
    EXPECT_EQ(stalled->frame, 1u);
    EXPECT_GE(stalled->seconds, 3.0);
    EXPECT_FALSE(dog.Beat(3)) << "frame 2 was short";
}

// A real frame that spins far past a short threshold: its own thread catches it,
// and the stack it dumps is the main thread's, down to the function that spins
// (which spins on until the dump is written).
[[gnu::noinline]] void SpinUntilCaught(const FrameWatchdog& dog) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    volatile std::uint64_t spins = 0;
    while (dog.stalls() == 0 && std::chrono::steady_clock::now() < giveUp) spins = spins + 1;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(FrameWatchdog, DumpsTheMainThreadsStackOfALongFrame) {
    testing::internal::CaptureStderr();
    {
        FrameWatchdog dog({.threshold = 0.2, .pollInterval = 0.02});
        dog.Start();
        dog.Beat(41, "Warm");
        dog.Beat(42, "LongFrame");
        SpinUntilCaught(dog);
        dog.Beat(43, "After");
        dog.Stop();
        EXPECT_EQ(dog.stalls(), 1);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(err, "[watchdog] frame "), 1u) << err;
    EXPECT_NE(err.find("[watchdog] frame 42 (LongFrame) has run"), std::string::npos) << err;
    EXPECT_NE(err.find("SpinUntilCaught"), std::string::npos) << err;
}

TEST(FrameWatchdog, NormalFramesDumpNothing) {
    testing::internal::CaptureStderr();
    FrameWatchdog dog({.threshold = 5.0, .pollInterval = 0.01});
    dog.Start();
    for (std::uint64_t frame = 1; frame <= 50; ++frame) {
        dog.Beat(frame, "Menu");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    dog.Stop();
    EXPECT_EQ(dog.stalls(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("[watchdog]"), std::string::npos);
}

TEST(FrameWatchdog, EnvironmentSwitch) {
    struct Row {
        const char* value;
        bool on;
        double threshold;
    };
    // clang-format off
    const Row rows[] = {
        {"2.5", true,  2.5},  // on in any build, with that threshold
        {"0",   false, 0.0},  // off in any build
        {"off", false, 0.0},
        {"-1",  false, 0.0},
    };
    // clang-format on
    for (const Row& row : rows) {
        setenv("SKY_WATCHDOG", row.value, 1);
        const auto options = FrameWatchdog::FromEnvironment();
        EXPECT_EQ(options.has_value(), row.on) << row.value;
        if (options && row.on) {
            EXPECT_EQ(options->threshold, row.threshold) << row.value;
        }
    }
    unsetenv("SKY_WATCHDOG");
}

}  // namespace
}  // namespace sky
