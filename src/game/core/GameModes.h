#pragma once

namespace sky::modes {

// The flight modes as "Mode" stores them.
inline constexpr int kFreeFlight = 1;
inline constexpr int kCareer = 2;
inline constexpr int kThunderstorm = 3;
inline constexpr int kOpenWorld = 4;
inline constexpr int kSpace = 5;
inline constexpr int kPrivateAircraft = 6;

}  // namespace sky::modes
