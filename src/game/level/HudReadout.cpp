#include "game/level/HudReadout.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "game/level/GameManager.h"

namespace sky {
namespace {

enum class Form { Whole, Degrees, Clock };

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
};
// clang-format on

long long WholeOf(double v) {
    if (!(std::fabs(v) < static_cast<double>(INT_MAX))) return v == v ? INT_MAX : 0;
    return std::llround(v);
}

std::string Grouped(long long v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return v < 0 ? "-" + digits : digits;
}

std::string Clock(double seconds) {
    const long long whole = std::max(0LL, WholeOf(std::floor(seconds == seconds ? seconds : 0.0)));
    const long long minutes = whole / 60;
    const long long rest = whole % 60;
    return (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string Value(const Rule& rule, double value) {
    const double v = value * rule.scale;
    switch (rule.form) {
        case Form::Whole:
            return Grouped(std::llabs(WholeOf(v))) + std::string(rule.unit);
        case Form::Degrees: {
            const long long d = WholeOf(v == v ? std::fmod(std::fmod(v, 360.0) + 360.0, 360.0) : 0.0) % 360;
            return std::to_string(d) + std::string(rule.unit);
        }
        case Form::Clock:
            return Clock(v);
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

void HudReadout::Reflect(ClassBuilder<HudReadout>& c) {
    c.Field("rule", &HudReadout::rule);
    c.Field("source", &HudReadout::source);
    c.Field("caption", &HudReadout::caption);
    c.Field("timer", &HudReadout::timer);
}

HudText HudReadout::Read() const {
    if (rule == "heading") {
        const GameManager* gm = GameManager::instance.Get();
        const double yaw = gm && gm->activePlayer ? gm->activePlayer->transform().eulerAngles().y : 0.0;
        return FormatReadout(rule, yaw);
    }
    if (rule == "clock" && timer) {
        if (timer->totalTime >= kLongClockSeconds) return FormatReadout("elapsed", flown_);
        return FormatReadout(rule, std::floor(timer->minutes) * 60.0 + timer->seconds);
    }
    if (!source) return FormatReadout(rule, 0.0);
    const char* begin = source->text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    if (end != begin && *end == ':') {  // minutes and seconds, "06:0" as the countdown writes them
        const char* rest = end + 1;
        v = v * 60.0 + std::strtod(rest, &end);
        if (end == rest) end = const_cast<char*>(begin);
    }
    if (end == begin || *end != '\0') return {FormatReadout(rule, 0.0).caption, source->text};
    return FormatReadout(rule, v);
}

void HudReadout::LateUpdate() {
    if (timer) {
        // A long clock's float has too few bits left to count frames: count the time flown here.
        if (timer->timeLeft > lastTimeLeft_) flown_ = 0.0;  // started again
        if (!timer->stop) flown_ += engine().time().deltaTime();
        lastTimeLeft_ = timer->timeLeft;
    }
    Text* shown = gameObject().GetComponent<Text>();
    if (!shown) return;
    const HudText read = Read();
    shown->text = read.value;
    if (caption) caption->text = read.caption;
}

}  // namespace sky
