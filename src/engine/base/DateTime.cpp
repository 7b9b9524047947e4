/*
 * Converts between civil dates and ticks by way of a day number, using a calendar that starts in
 * March and repeats every 400 years. Parsing and the system clock reading both go through
 * FromCivil, while the getters decode the ticks afresh on each call. A clock that has been set
 * adds its elapsed seconds to that moment.
 */
#include "engine/base/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace sky {
namespace {

// Days from 0001-01-01 for a civil date (H. Hinnant's algorithm, shifted epoch).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count with the year before, which puts the leap day last in the year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 January is month 10 of this year, so (153 * 10 + 2) / 5 + 0 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t fromUnixEpoch = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return fromUnixEpoch + 719162;  // 0001-01-01 lies 719162 days before 1970-01-01
}

struct Civil {
    int year;
    unsigned month;
    unsigned day;
};

Civil CivilFromDays(std::int64_t days) {
    // Day 0 becomes 306, counted from 1 March of year 0, and decodes below to 1 January of year 1.
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing, so a leap year's last day stays in its year: 1460
    // gives 1459 / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Civil{static_cast<int>(y + (m <= 2)), m, d};
}

// The remainder is kept non-negative, so tick -1 is the last tick of day -1 and DayNumber divides
// exactly.
std::int64_t TimeOfDay(std::int64_t ticks) {
    const std::int64_t t = ticks % DateTime::kTicksPerDay;
    return t < 0 ? t + DateTime::kTicksPerDay : t;
}

std::int64_t DayNumber(std::int64_t ticks) { return (ticks - TimeOfDay(ticks)) / DateTime::kTicksPerDay; }

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime{days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond};
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    const std::string copy(text);
    int used = 0;
    // %n is not counted among the 7 fields; comparing it with the length rejects text left over
    // after the seconds.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &y, &mo, &d, &sep, &h, &mi, &s, &used) != 7 ||
        used != static_cast<int>(copy.size()) || (sep != 'T' && sep != ' ')) {
        return std::nullopt;
    }
    // February is allowed 29 days here; the leap test below then turns down the 29th in common
    // years such as 1900.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return std::nullopt;
    return FromCivil(y, mo, d, h, mi, s);
}

int DateTime::Year() const { return CivilFromDays(DayNumber(ticks)).year; }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(DayNumber(ticks)).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(DayNumber(ticks)).day); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(ticks) / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(ticks) / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(ticks) / kTicksPerSecond % 60); }

std::string DateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick, so 0.1 s adds exactly 1,000,000.
    return DateTime{ticks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond))};
}

double DateTime::SecondsSince(DateTime earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
}

DateTime WallClock::Now() const {
    if (set_) return set_->AddSeconds(elapsed_);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

void WallClock::Set(DateTime at) {
    set_ = at;
    // Advance adds up time even while the system clock is in use, so the sum must restart here or
    // Now would run ahead.
    elapsed_ = 0.0;
}

void WallClock::UseSystemClock() {
    set_.reset();
    elapsed_ = 0.0;
}

}  // namespace sky
