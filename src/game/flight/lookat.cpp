/*
 * Aims again from the target's current position each step; without one the rotation stays.
 */
#include "game/flight/lookat.h"

namespace sky {

void lookat::Reflect(ClassBuilder<lookat>& c) { c.Field("Target", &lookat::Target); }

void lookat::FixedUpdate() {
    if (Target) transform().LookAt(Target->transform().position());
}

}  // namespace sky
