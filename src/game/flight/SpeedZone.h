#pragma once

#include <optional>
#include <string_view>

namespace sky {

class Collider;

namespace flight {

// What a speed zone writes into the arcade controller of the aircraft in use.
struct SpeedTuning {
    float moveSpeed = 0.0f;
    float turnRate = 0.0f;  // rotationSpeedH and rotationSpeedV alike
};

// The zones know three aircraft by name; any other name is left alone.
std::optional<SpeedTuning> SpeedLowFor(std::string_view aircraft);
std::optional<SpeedTuning> SpeedUpFor(std::string_view aircraft);

// Applies the tuning picked for the entering object to the level controller's
// active aircraft; false when nothing changed.
bool ApplySpeedZone(const Collider& entering, bool faster);

}  // namespace flight
}  // namespace sky
