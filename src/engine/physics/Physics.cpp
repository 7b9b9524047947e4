#include "engine/physics/Physics.h"

namespace sky {

void Physics::Step(double) { (void)engine_; }

}  // namespace sky
