/*
 * Turns raw cockpit numbers into captioned text for the player. Each frame LateUpdate advances the
 * flown time, Number fetches a value from the player's heading, the timer or another text, and
 * FormatReadout applies the matching row of the rule table. The scaled number is also kept in
 * shownValue, which dials read. A source that holds words is passed through unchanged.
 */
#include "game/level/HudReadout.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "game/level/GameManager.h"

namespace sky {
namespace {

enum class Form { Whole, Degrees, Clock, Distance };

struct Rule {
    std::string_view name;
    std::string_view caption;
    double scale;
    std::string_view unit;
    Form form;
};

// clang-format off
constexpr Rule kRules[] = {
    {"speed", "SPEED", 3.6, " km/h", Form::Whole},  // the flight model's m/s
    {"altitude", "ALTITUDE", 1.0, " m", Form::Whole},
    {"heading", "HEADING", 1.0, "\u00B0", Form::Degrees},
    {"pressure", "PRESSURE", 1.0, "", Form::Whole},
    {"clock", "TIME LEFT", 1.0, "", Form::Clock},
    {"elapsed", "FLIGHT TIME", 1.0, "", Form::Clock},
    {"countdown", "MISSION TIME", 1.0, "", Form::Clock},  // the open world's missions
    {"distance", "DISTANCE", 1.0, "", Form::Distance},    // to the next objective, m
};
// clang-format on

long long WholeOf(double v) {
    // The negated test catches NaN as well, which becomes 0. Anything too large in either
    // direction becomes INT_MAX, so the rounding cannot overflow.
    if (!(std::fabs(v) < static_cast<double>(INT_MAX))) return v == v ? INT_MAX : 0;
    return std::llround(v);
}

std::string Grouped(long long v) {
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out = v < 0 ? "-" : "";
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 becomes
    // "1,234,567".
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Clock(double seconds) {
    // Rounds down, so 99.9 reads "01:39", and negative time reads "00:00".
    const long long whole = std::max(0LL, WholeOf(std::floor(seconds == seconds ? seconds : 0.0)));
    const long long minutes = whole / 60;
    const long long rest = whole % 60;
    return (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// Near: whole metres, by tens from 100 m; far: kilometres with one decimal, whole
// kilometres from 100 km ("45 m", "850 m", "2.3 km", "120 km").
std::string Distance(double metres) {
    const long long m = std::llabs(WholeOf(metres));
    char text[32];
    // The unit is chosen after rounding, so "1000 m" cannot appear: 994 gives "990 m", while 995
    // rounds to 1000 and reads "1.0 km". Likewise 99950 reads "100 km".
    const long long tens = m < 100 ? m : (m + 5) / 10 * 10;
    const long long tenths = (m + 50) / 100;
    if (tens < 1000) {
        std::snprintf(text, sizeof text, "%lld m", tens);
    } else if (tenths < 1000) {
        std::snprintf(text, sizeof text, "%lld.%lld km", tenths / 10, tenths % 10);
    } else {
        return Grouped((m + 500) / 1000).append(" km");
    }
    return text;
}

std::string Value(const Rule& rule, double value) {
    const double v = value * rule.scale;
    switch (rule.form) {
        case Form::Whole:
            return Grouped(std::llabs(WholeOf(v))) + std::string(rule.unit);
        case Form::Degrees: {
            // The inner fmod keeps the sign, so a turn is added and reduced again: -90 gives 270.
            // The last % 360 catches rounding, where 359.7 becomes 360 and must read 0.
            const long long d = WholeOf(v == v ? std::fmod(std::fmod(v, 360.0) + 360.0, 360.0) : 0.0) % 360;
            return std::to_string(d) + std::string(rule.unit);
        }
        case Form::Clock:
            return Clock(v);
        case Form::Distance:
            return Distance(v);
    }
    return {};
}

}  // namespace

HudText FormatReadout(std::string_view rule, double value) {
    for (const Rule& r : kRules) {
        if (r.name == rule) return {std::string(r.caption), Value(r, value)};
    }
    return {};
}

double ReadoutScale(std::string_view rule) {
    for (const Rule& r : kRules) {
        if (r.name == rule) return r.scale;
    }
    return 1.0;
}

void HudReadout::Reflect(ClassBuilder<HudReadout>& c) {
    c.Field("rule", &HudReadout::rule);
    c.Field("source", &HudReadout::source);
    c.Field("caption", &HudReadout::caption);
    c.Field("timer", &HudReadout::timer);
}

// Units are not applied here; both callers scale the result. A missing player or source counts as
// 0, while text that is not wholly a number gives no value.
std::optional<double> HudReadout::Number() const {
    if (rule == "heading") {
        const GameManager* gm = GameManager::instance.Get();
        return gm && gm->activePlayer ? gm->activePlayer->transform().eulerAngles().y : 0.0;
    }
    if (rule == "clock" && timer) {
        if (timer->totalTime >= kLongClockSeconds) return flown_;
        return std::floor(timer->minutes) * 60.0 + timer->seconds;
    }
    if (!source) return 0.0;
    const char* begin = source->text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end != begin && *end == ':') {  // minutes and seconds, "06:0" as the countdown writes them
        const char* rest = end + 1;
        // "06:5" gives 6 * 60 + 5 = 365. If nothing numeric follows the colon, end goes back to
        // the start so that the check below rejects the text.
        v = v * 60.0 + std::strtod(rest, &end);
        if (end == rest) end = const_cast<char*>(begin);
    }
    // Trailing characters reject the whole text, so "12 left" is treated as words and not as 12.
    if (end == begin || *end != '\0') return std::nullopt;
    return v;
}

HudText HudReadout::Read() const {
    const std::optional<double> v = Number();
    const bool elapsed = rule == "clock" && timer && timer->totalTime >= kLongClockSeconds;
    // Formatting a dummy 0 is just a way to get the rule's caption.
    if (!v) return {FormatReadout(rule, 0.0).caption, source ? source->text : std::string()};
    return FormatReadout(elapsed ? "elapsed" : rule, *v);
}

void HudReadout::LateUpdate() {
    if (timer) {
        // A long clock's float has too few bits left to count frames: count the time flown here.
        if (timer->timeLeft > lastTimeLeft_) flown_ = 0.0;  // started again
        // A stopped timer adds nothing, so the flown time pauses with it.
        if (!timer->stop) flown_ += engine().time().deltaTime();
        lastTimeLeft_ = timer->timeLeft;
    }
    Text* shown = gameObject().GetComponent<Text>();
    if (!shown) return;
    const HudText read = Read();
    // Words count as 0, which sends a dial to the position for zero.
    shownValue = ReadoutScale(rule) * Number().value_or(0.0);
    shown->text = read.value;
    if (caption) caption->text = read.caption;
}

}  // namespace sky
