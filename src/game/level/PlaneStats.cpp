/*
 * Keeps a shared reference to the component whose Start ran last; a component being destroyed
 * clears it only if it still holds it.
 */
#include "game/level/PlaneStats.h"

namespace sky {

void PlaneStats::Reflect(ClassBuilder<PlaneStats>& c) {
    c.Field("isActive", &PlaneStats::isActive);
    c.Field("planeUnlockInstructions", &PlaneStats::planeUnlockInstructions);
    c.Field("price", &PlaneStats::price);
}

void PlaneStats::Start() { instanse = this; }

void PlaneStats::OnDestroy() {
    if (instanse.Get() == this) instanse = nullptr;
}

}  // namespace sky
