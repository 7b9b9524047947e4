/*
 * Turns its object each frame by degrees per second times real seconds; a 0.02 s frame gives 7.2
 * degrees by default.
 */
#include "game/flight/wingsrotator.h"

#include "engine/core/Transform.h"

namespace sky {

void wingsrotator::Reflect(ClassBuilder<wingsrotator>& c) { c.Field("speedtoRotate", &wingsrotator::speedtoRotate); }

void wingsrotator::Update() {
    transform().Rotate(rotationVector * engine().time().unscaledDeltaTime() * speedtoRotate);
}

}  // namespace sky
