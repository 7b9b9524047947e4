/*
 * Hands each entering collider to ApplySpeedZone as a fast zone, once Start has opened the gate.
 */
#include "game/flight/SpeedUp.h"

#include "game/flight/SpeedZone.h"

namespace sky {

void SpeedUp::Reflect(ClassBuilder<SpeedUp>& c) { c.Field("once", &SpeedUp::once); }

void SpeedUp::Start() { once = true; }

void SpeedUp::OnTriggerEnter(Collider& other) {
    if (once) flight::ApplySpeedZone(other, true);
}

}  // namespace sky
