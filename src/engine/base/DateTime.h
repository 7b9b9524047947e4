#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

// A local calendar date and time, stored as 100-nanosecond ticks since
// 0001-01-01 00:00:00 (proleptic Gregorian), the form the game keeps in its saves.
struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;

    std::int64_t ticks = 0;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T); nullopt when malformed.
    static std::optional<DateTime> ParseIso(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Midnight of the same day.
    DateTime Date() const { return DateTime{ticks - ticks % kTicksPerDay}; }
    std::string ToIso() const;

    DateTime AddSeconds(double seconds) const;
    double SecondsSince(DateTime earlier) const;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// The device's local wall clock. Tests and scripts set it; from then on it runs
// with the engine's real (unscaled) time, so "a day later" is one more Set.
class WallClock {
public:
    DateTime Now() const;
    void Set(DateTime at);
    void UseSystemClock();
    // Advanced by the engine once per frame with the real frame time.
    void Advance(double realSeconds) { elapsed_ += realSeconds; }
    bool IsSet() const { return set_.has_value(); }

private:
    std::optional<DateTime> set_;
    double elapsed_ = 0.0;
};

}  // namespace sky
