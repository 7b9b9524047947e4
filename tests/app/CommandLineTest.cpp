/*
 * Checks ParseCommandLine by its result alone: which values it accepts, the exact wording when it
 * refuses one, and that a huge argument does not end up whole in the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace sky {
namespace {

// The ends of a range are accepted and the values just outside are not. For the seed,
// 18446744073709551615 is the largest unsigned 64-bit number, so one more must be refused instead
// of wrapping round to 0.
TEST(CommandLine, NumbersOutsideTheirRangeAreRefusedWithTheRange) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    // clang-format off
    const Case cases[] = {
        {{"--fps", "60"}, ""},
        {{"--fps", "1"}, ""},
        {{"--fps", "1000"}, ""},
        {{"--fps", "nan"}, "--fps: expected a number from 1 to 1000, got nan"},
        {{"--fps", "-nan"}, "--fps: expected a number from 1 to 1000, got -nan"},
        {{"--fps", "inf"}, "--fps: expected a number from 1 to 1000, got inf"},
        {{"--fps", "0.5"}, "--fps: expected a number from 1 to 1000, got 0.5"},
        {{"--seed", "0"}, ""},
        {{"--seed", "18446744073709551615"}, ""},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got -1"},
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number from 0 to 18446744073709551615, got 18446744073709551616"},
        {{"--seed", "1.5"}, "--seed: expected a whole number from 0 to 18446744073709551615, got 1.5"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const CommandLineResult r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error) << c.args[0] << " " << c.args[1];
        // A result holds options exactly when it has no error.
        EXPECT_EQ(r.options.has_value(), c.error.empty()) << c.args[0] << " " << c.args[1];
    }
}

TEST(CommandLine, VersionAndHelpNeedNothingElse) {
    // Reads options without a check, so this relies on the flag being accepted by itself.
    EXPECT_TRUE(ParseCommandLine({"--version"}).options->version);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options->help);
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options->version);
}

TEST(CommandLine, AHugeArgumentIsQuotedInPart) {
    // 1 << 20 is 1048576, the length the message has to state in place of the full text.
    const std::string huge(1 << 20, '7');
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--fps", huge}, {"--seed", huge}, {huge}}) {
        const CommandLineResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options);
        EXPECT_LT(r.error.size(), 200u);
        EXPECT_NE(r.error.find("(1048576 characters)"), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace sky
