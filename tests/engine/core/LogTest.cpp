#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace sky {
namespace {

// A session long enough that the oldest lines are no longer kept in full: what was
// written, where and how often stays answerable.
TEST(Log, AnswersForEveryLineLongAfterItIsDropped) {
    Log log;
    log.Info("first");
    log.Error("the store was damaged");
    const std::size_t mark = log.Size();
    for (std::size_t i = 0; i < 3 * Log::kKeptLines; ++i) log.Info(i % 2 ? "Arrow" : "Look At");
    log.Error("late error");

    EXPECT_EQ(log.Size(), 3 * Log::kKeptLines + 3);
    EXPECT_TRUE(log.Contains("first"));
    EXPECT_FALSE(log.Contains("first", 1)) << "written only before position 1";
    EXPECT_TRUE(log.Contains("Arrow", log.Size() - 3));
    EXPECT_FALSE(log.Contains("never written"));
    EXPECT_EQ(log.CountErrors(), 2u);
    EXPECT_EQ(log.CountErrors(mark), 1u);
    EXPECT_EQ(log.CountErrors(log.Size()), 0u);

    // Only the newest lines are kept in full, in order.
    EXPECT_EQ(log.At(0), nullptr);
    ASSERT_NE(log.Last(), nullptr);
    EXPECT_EQ(log.Last()->text, "late error");
    EXPECT_EQ(log.At(log.Size() - 1), log.Last());
    EXPECT_EQ(log.At(log.Size()), nullptr);
    std::size_t visited = 0;
    std::string last;
    log.ForEach(0, [&](const LogLine& line) {
        ++visited;
        last = line.text;
    });
    EXPECT_EQ(visited, Log::kKeptLines);
    EXPECT_EQ(last, "late error");
}

}  // namespace
}  // namespace sky
