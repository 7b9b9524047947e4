/*
 * Checks the text form of claim dates: what Format writes must read back unchanged, dates in other
 * common layouts must still be understood, and anything else must give no value. Parse takes the
 * current time as its second argument and uses it to choose between day-first and month-first
 * readings.
 */
#include <gtest/gtest.h>

#include "game/rewards/ClaimDateText.h"

namespace sky {
namespace {

TEST(ClaimDateText, TheWrittenFormReadsBack) {
    const DateTime at = DateTime::FromCivil(2026, 12, 24, 21, 5, 9);
    EXPECT_EQ(claim_date::Format(at), "2026-12-24 21:05:09");
    EXPECT_EQ(claim_date::Parse(claim_date::Format(at), at), at);
    // The reset's "never claimed" text reads back as the minimum date.
    EXPECT_EQ(claim_date::Parse(claim_date::Format(DateTime{}), at), DateTime{});
}

TEST(ClaimDateText, FormsOfOtherLocalesRead) {
    // Noon on 5 April settles the slashed dates that fit both orders. 03/04 is 4 March or 3 April,
    // both past, so the later wins; 04/05 is 5 April or 4 May, and May is still ahead.
    const DateTime now = DateTime::FromCivil(2026, 4, 5, 12, 0, 0);
    struct Case {
        const char* text;
        DateTime want;
        const char* why;
    };
    // clang-format off
    const Case cases[] = {
        {"2026-04-04T08:30:00",    DateTime::FromCivil(2026, 4, 4, 8, 30, 0),  "ISO with T"},
        {"4/4/2026 8:30:00 PM",    DateTime::FromCivil(2026, 4, 4, 20, 30, 0), "month first, 12-hour"},
        {"04/04/2026 12:05:00 AM", DateTime::FromCivil(2026, 4, 4, 0, 5, 0),   "12 AM is just after midnight"},
        {"25/03/2026 08:30:00",    DateTime::FromCivil(2026, 3, 25, 8, 30, 0), "day first: 25 is no month"},
        {"03/04/2026 08:30",       DateTime::FromCivil(2026, 4, 3, 8, 30, 0),  "both fit: the latest not after now"},
        {"04/05/2026 08:30",       DateTime::FromCivil(2026, 4, 5, 8, 30, 0),  "4 May lies ahead: 5 April"},
        {"04.04.2026 08:30:00",    DateTime::FromCivil(2026, 4, 4, 8, 30, 0),  "dotted, day first"},
        {"2026/04/04 08:30:00",    DateTime::FromCivil(2026, 4, 4, 8, 30, 0),  "year first with slashes"},
        {"04/04/26 08:30:00",      DateTime::FromCivil(2026, 4, 4, 8, 30, 0),  "two-digit year"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(claim_date::Parse(c.text, now), c.want) << c.text << ": " << c.why;
    }
}

TEST(ClaimDateText, TextsThatAreNoDateAreRefused) {
    const DateTime now = DateTime::FromCivil(2026, 4, 5);
    // Each text breaks one rule: 13 fits neither order as a month, February has no 30th, 13 is no
    // hour with PM, 61 is no minute, and separators may not be mixed.
    for (const char* text : {"", "yesterday", "13/13/2026 10:00:00", "2026-02-30 10:00:00", "4/4/2026 13:00 PM",
                             "4/4/2026 10:61", "4/4-2026"}) {
        EXPECT_FALSE(claim_date::Parse(text, now).has_value()) << text;
    }
}

}  // namespace
}  // namespace sky
