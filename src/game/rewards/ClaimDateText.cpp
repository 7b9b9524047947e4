/*
 * Writes a date in one fixed form and reads several forms back. Parse takes three numbers with
 * their separators, then an optional time, and builds one or two candidate dates, since day and
 * month can be ambiguous. Candidates that are no real calendar date drop out, and `now` decides
 * between those left.
 */
#include "game/rewards/ClaimDateText.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace sky::claim_date {
namespace {

bool IsValid(int y, int mo, int d, int h, int mi, int s) {
    // February gets 29 here; the leap test below turns that day away in other years, so 1900 fails
    // and 2000 passes.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1]) return false;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(mo == 2 && d == 29 && !leap);
}

// A left-to-right reader of the text.
struct Reader {
    std::string_view s;
    std::size_t i = 0;

    void Spaces() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    bool Number(int& value, int& digits) {
        value = 0;
        digits = 0;
        // Five digits at most keep value well inside int and still let Parse tell a five-digit
        // number from a four-digit year.
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && digits < 5) {
            value = value * 10 + (s[i] - '0');
            ++i, ++digits;
        }
        return digits > 0;
    }
    bool OneOf(std::string_view chars, char& got) {
        if (i >= s.size() || chars.find(s[i]) == std::string_view::npos) return false;
        got = s[i++];
        return true;
    }
    bool End() const { return i == s.size(); }
};

struct Clock {
    int h = 0, mi = 0, s = 0;
};

// "H:MM[:SS][ AM|PM]" or nothing at all (a date alone is midnight).
bool ReadTime(Reader& r, Clock& out) {
    r.Spaces();
    if (r.End()) return true;
    int digits = 0;
    char sep = 0;
    if (!r.Number(out.h, digits) || !r.OneOf(":", sep) || !r.Number(out.mi, digits)) return false;
    // A failed OneOf does not move the reader, so without a second colon the seconds stay 0 and
    // reading goes on at the same place.
    if (r.OneOf(":", sep) && !r.Number(out.s, digits)) return false;
    r.Spaces();
    if (r.End()) return true;
    const std::string_view rest = r.s.substr(r.i);
    const bool am = rest == "AM" || rest == "am" || rest == "a.m.";
    const bool pm = rest == "PM" || rest == "pm" || rest == "p.m.";
    if ((!am && !pm) || out.h < 1 || out.h > 12) return false;
    // The remainder turns 12 into 0 before noon is added: 12 AM gives 0, 12 PM gives 12, 3 PM
    // gives 15.
    out.h = out.h % 12 + (pm ? 12 : 0);
    r.i = r.s.size();
    return true;
}

}  // namespace

std::string Format(DateTime at) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", at.Year(), at.Month(), at.Day(), at.Hour(),
                  at.Minute(), at.Second());
    return buf;
}

std::optional<DateTime> Parse(std::string_view text, DateTime now) {
    Reader r{text};
    r.Spaces();
    int a = 0, b = 0, c = 0, da = 0, db = 0, dc = 0;
    char s1 = 0, s2 = 0;
    if (!r.Number(a, da) || !r.OneOf("/.-", s1) || !r.Number(b, db) || !r.OneOf("/.-", s2) || !r.Number(c, dc) ||
        s1 != s2) {
        return std::nullopt;
    }
    char dateTimeSep = 0;
    r.OneOf("T", dateTimeSep);  // the ISO form
    Clock t;
    if (!ReadTime(r, t)) return std::nullopt;

    struct Ymd {
        int y, m, d;
    };
    std::vector<Ymd> readings;
    if (da == 4) {
        readings.push_back({a, b, c});  // year first
    } else if (dc == 4 || dc == 2) {
        const int year = dc == 2 ? 2000 + c : c;
        readings.push_back({year, a, b});  // month first
        readings.push_back({year, b, a});  // day first
    }
    std::optional<DateTime> latestPast;
    std::optional<DateTime> earliest;
    for (const Ymd& ymd : readings) {
        if (!IsValid(ymd.y, ymd.m, ymd.d, t.h, t.mi, t.s)) continue;
        const DateTime at = DateTime::FromCivil(ymd.y, ymd.m, ymd.d, t.h, t.mi, t.s);
        // For "03/04/2026" read on 10 March 2026, 4 March is past and 3 April is not, so 4 March
        // wins; read in May, both are past and 3 April wins.
        if (at <= now && (!latestPast || at > *latestPast)) latestPast = at;
        if (!earliest || at < *earliest) earliest = at;
    }
    // With no valid candidate both are empty, and so is the result.
    return latestPast ? latestPast : earliest;
}

}  // namespace sky::claim_date
