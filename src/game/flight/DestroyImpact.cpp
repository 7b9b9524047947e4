/*
 * Has the object schedule its own delayed destruction at Start.
 */
#include "game/flight/DestroyImpact.h"

namespace sky {

void DestroyImpact::Reflect(ClassBuilder<DestroyImpact>&) {}

void DestroyImpact::Start() { engine().Destroy(gameObject(), kLifeSeconds); }

}  // namespace sky
