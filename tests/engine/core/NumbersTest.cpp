/*
 * Pins down how text becomes a number and how a number becomes text again. Table rows are parsed
 * and compared with the value they should give, or with nullopt where the text must be refused.
 * Narrower checks then cover the float range, significant digits and a process locale that writes
 * a decimal comma. The last test changes state shared by the whole process, so it puts the old
 * locale back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/base/Numbers.h"

namespace sky {
namespace {

// What scripts, the command line and reflected fields accept as a number: the
// whole text, written the "C" way, as std::from_chars read it.
TEST(Numbers, ParseDoubleReadsWholePlainDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<double> want;
        const char* why;
    };
    const Case cases[] = {
        {"0", 0.0, "zero"},
        {"-2.5", -2.5, "negative"},
        {"1e3", 1000.0, "exponent"},
        {".5", 0.5, "no leading digit"},
        {"5.", 5.0, "no trailing digit"},
        {"1e-310", 1e-310, "a denormal is a value"},
        {"", std::nullopt, "empty"},
        {" 1", std::nullopt, "leading blank"},
        {"1 ", std::nullopt, "trailing blank"},
        {"+1", std::nullopt, "plus sign"},
        {"0x10", std::nullopt, "hexadecimal"},
        {"1,5", std::nullopt, "decimal comma"},
        {"1e999", std::nullopt, "too large"},
        {"1e-999", std::nullopt, "too small"},
        {"12abc", std::nullopt, "trailing letters"},
    };
    for (const Case& c : cases) {
        const std::optional<double> got = ParseDouble(c.text);
        // A mismatch ends the test here, so later rows do not run. Past this line got holds a
        // value whenever want does, so both can be dereferenced.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.why << ": \"" << c.text << "\"";
        if (c.want) {
            EXPECT_DOUBLE_EQ(*got, *c.want) << c.why;
        }
    }
    // A refused parse falls back to 0, which is neither infinite nor NaN, so these two checks fail
    // on nullopt as well.
    EXPECT_TRUE(std::isinf(ParseDouble("inf").value_or(0)));
    EXPECT_TRUE(std::isnan(ParseDouble("nan").value_or(0)));
}

TEST(Numbers, ParseFloatRefusesWhatAFloatCannotHold) {
    EXPECT_FLOAT_EQ(ParseFloat("0.25").value_or(-1), 0.25f);
    EXPECT_FALSE(ParseFloat("1e39")) << "past the float range, though a double holds it";
    EXPECT_FALSE(ParseFloat("0.5f"));
}

// Seven significant digits hold 1234567 exactly. 12345678 needs eight, so it is rounded to
// 1.234568 and takes an exponent.
TEST(Numbers, FormatNumberKeepsSignificantDigitsAndAPoint) {
    EXPECT_EQ(FormatNumber(0.1, 7), "0.1");
    EXPECT_EQ(FormatNumber(1234567.0, 7), "1234567");
    EXPECT_EQ(FormatNumber(12345678.0, 7), "1.234568e+07");
    EXPECT_EQ(FormatNumber(-0.000125, 7), "-0.000125");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), 7), "inf");
}

// A process locale with a decimal comma changes neither reading nor writing.
TEST(Numbers, ProcessLocaleDoesNotMatter) {
    // Copied into a string because a later setlocale call may overwrite the buffer this one
    // returns.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    EXPECT_DOUBLE_EQ(ParseDouble("2.5").value_or(0), 2.5);
    EXPECT_FALSE(ParseDouble("2,5"));
    EXPECT_EQ(FormatNumber(2.5, 7), "2.5");
    std::setlocale(LC_NUMERIC, before.c_str());
}

}  // namespace
}  // namespace sky
