#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"

// The text of the daily reward's "LastClaimDate".
//
// The game writes one fixed form, "YYYY-MM-DD HH:MM:SS" (local time, 24 hours),
// whatever the system's language: a save must read back after the player changes
// it. Older saves may hold a locale's own form, so reading also accepts the
// slash, dot and dash forms with the day or the month first (or the year first),
// 24-hour or with AM/PM, seconds optional.
namespace sky::claim_date {

std::string Format(DateTime at);

// Nullopt when no reading fits. A text such as "03/04/2026" fits two dates; the
// latest that is not after `now` wins (a claim lies in the past), else the earliest.
std::optional<DateTime> Parse(std::string_view text, DateTime now);

}  // namespace sky::claim_date
