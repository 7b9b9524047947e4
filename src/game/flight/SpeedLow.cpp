/*
 * Hands each entering collider to ApplySpeedZone as a slow zone, once Start has opened the gate.
 */
#include "game/flight/SpeedLow.h"

#include "game/flight/SpeedZone.h"

namespace sky {

void SpeedLow::Reflect(ClassBuilder<SpeedLow>& c) { c.Field("once", &SpeedLow::once); }

void SpeedLow::Start() { once = true; }

void SpeedLow::OnTriggerEnter(Collider& other) {
    if (once) flight::ApplySpeedZone(other, false);
}

}  // namespace sky
