/*
 * Checks how frame durations become a summary: a median, a 95th percentile, counts of slow frames
 * and the longest one. Add() takes seconds while the summary speaks in milliseconds. Frames also
 * belong to the section opened last, whose first frame is kept out of the section's figures but
 * still counts in the whole run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/FrameLog.h"

namespace sky {
namespace {

TEST(FrameLogTest, DistributionOfFrameTimes) {
    struct Case {
        const char* why;
        std::vector<double> ms;
        double median, p95;
        std::size_t over33, over100;
        double longest;
    };
    // clang-format off
    const Case cases[] = {
        {"steady 60 fps",               {16.6, 16.6, 16.6, 16.6},                 16.65, 16.65, 0, 0, 16.6},
        {"one hitch among twenty",      {10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
                                         10, 10, 10, 10, 10, 10, 10, 10, 10, 150}, 10.05, 10.05, 1, 1, 150},
        {"a frame just over 33 ms",     {20, 34, 20},                              20.05, 34.05, 1, 0, 34},
        {"past a second: counted whole", {2000, 10},                               10.05, 1000.05, 1, 1, 2000},
    };
    // clang-format on
    for (const Case& c : cases) {
        FrameLog log;
        for (double ms : c.ms) log.Add(ms / 1000.0);
        const FrameSummary s = log.Run();
        EXPECT_EQ(s.frames, c.ms.size()) << c.why;
        EXPECT_NEAR(s.medianMs, c.median, 0.051) << c.why;
        EXPECT_NEAR(s.p95Ms, c.p95, 0.051) << c.why;
        EXPECT_EQ(s.over33, c.over33) << c.why;
        EXPECT_EQ(s.over100, c.over100) << c.why;
        EXPECT_NEAR(s.longestMs, c.longest, 1e-6) << c.why;
    }
}

TEST(FrameLogTest, SectionsLeaveOutTheirLoadFrameAndEachGetsALine) {
    FrameLog log;
    log.BeginSection("MainMenu");
    log.Add(0.5, 3, 100);  // the load
    log.Add(0.010, 3, 100);
    log.BeginSection("GamePlay");
    log.Add(0.3);
    log.Add(0.020, 12, 9000);
    log.Add(0.020, 14, 9000);
    const FrameSummary here = log.Section();
    EXPECT_EQ(here.frames, 2u);
    EXPECT_NEAR(here.longestMs, 20.0, 1e-6);
    EXPECT_EQ(here.mostDrawCalls, 14u);
    EXPECT_EQ(log.Run().frames, 5u);
    EXPECT_NEAR(log.Run().longestMs, 500.0, 1e-6);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(lines[0].rfind("Frames in MainMenu: 1 frames", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Frames in GamePlay: 2 frames", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Frames of the run: 5 frames", 0), 0u) << lines[2];
}

}  // namespace
}  // namespace sky
