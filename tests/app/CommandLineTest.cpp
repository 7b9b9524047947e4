/*
 * Checks ParseCommandLine through tables of arguments with the exact error text expected for each.
 * A result carries either options or an error, and an empty error in a table means the arguments
 * are accepted. The exact wording matters because the message is what the player gets to read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace sky {
namespace {

// Covers both ends of each range and values just outside. The largest seed, 18446744073709551615,
// is 2^64 - 1, so the next number no longer fits in 64 bits and must be refused instead of
// wrapping round to 0; -1 must not wrap to the maximum either.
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
        // Options must be present exactly when there is no error, so a refused line cannot leave
        // half-filled options behind.
        EXPECT_EQ(r.options.has_value(), c.error.empty()) << c.args[0] << " " << c.args[1];
    }
}

// The table mixes long, short, joined and clustered forms: "-d/tmp/d" carries its value and "-hv"
// is two flags. "--data" is taken as a shortened --data-dir, yet the message quotes it as typed.
TEST(CommandLine, TakesTheUsualFormsAndSaysWhatIsWrongInOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
        // Left empty where the folder is not compared; such rows check the error text alone.
        std::string dataDir = {};
    };
    // clang-format off
    const Case cases[] = {
        {{"--data-dir=/tmp/a"},          "", "/tmp/a"},
        {{"--data-dir", "/tmp/b"},       "", "/tmp/b"},
        {{"-d", "/tmp/c"},               "", "/tmp/c"},
        {{"-d/tmp/d"},                   "", "/tmp/d"},
        {{"--data-dir="},                "", ""},
        {{"-hv"},                        ""},
        {{"--data"},                     "option '--data' requires an argument"},
        {{"--data-dir"},                 "option '--data-dir' requires an argument"},
        {{"-d"},                         "option requires an argument -- 'd'"},
        {{"--nope"},                     "unrecognized option '--nope'"},
        {{"-x"},                         "invalid option -- 'x'"},
        {{"--headless=yes"},             "option '--headless=yes' doesn't allow an argument"},
        {{"stray"},                      "unexpected argument 'stray'"},
        {{"-v\nf"},                     "invalid option -- '\\x0a'"},  // a message stays one line
        {{"--a\x1b[2Jb"},               "unrecognized option '--a\\x1b[2Jb'"},
        {{"--size", "1280x720"},         ""},
        {{"--size=800x"},                "--size: expected WIDTHxHEIGHT from 320x240 to 16384x16384, got 800x"},
        {{"--size=10x10"},               "--size: expected WIDTHxHEIGHT from 320x240 to 16384x16384, got 10x10"},
        {{"--crash-test=boom"},          "--crash-test: expected segv or exception"},
        {{"--scene="},                   "--scene: expected the name of a scene"},
        {{"--scene", ""},                "--scene: expected the name of a scene"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const CommandLineResult r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error) << c.args[0];
        // Control characters from the arguments must come out escaped: the line feed in "-v\nf" is
        // reported as \x0a.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.args[0];
        if (r.options && !c.dataDir.empty()) {
            EXPECT_EQ(r.options->dataDir->string(), c.dataDir) << c.args[0];
        }
    }
    // The last of --fullscreen and --windowed wins; a size is taken apart.
    const CommandLine o = *ParseCommandLine({"-f", "--windowed", "--size=1024x600", "--dev"}).options;
    EXPECT_EQ(o.fullscreen, std::optional<bool>(false));
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.dev);
    // Each call starts afresh, though getopt keeps its state in globals.
    EXPECT_FALSE(ParseCommandLine({"--verbose"}).options->help);
    // Parsed right after a call without help; a position or flag left over from that call would
    // show up here.
    EXPECT_TRUE(ParseCommandLine({"-h"}).options->help);
}

// Each flag is parsed alone, with no other argument present. The last line makes sure version is
// not set by an unrelated flag.
TEST(CommandLine, VersionAndHelpNeedNothingElse) {
    EXPECT_TRUE(ParseCommandLine({"--version"}).options->version);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options->help);
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options->version);
}

TEST(CommandLine, AHugeArgumentIsQuotedInPart) {
    // 1 << 20 is 1048576 characters, the count that the message has to state.
    const std::string huge(1 << 20, '7');
    // The same text is tried as a decimal value, as a whole number and as a stray argument, since
    // these are refused with different messages.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--fps", huge}, {"--seed", huge}, {huge}}) {
        const CommandLineResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options);
        // Far below the argument's own length, so a message that quoted it in full would fail.
        EXPECT_LT(r.error.size(), 200u);
        EXPECT_NE(r.error.find("(1048576 characters)"), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace sky
