/*
 * Registers the component without reflecting any fields, as it declares none.
 */
#include "game/flight/BottomColliderScript.h"

namespace sky {

void BottomColliderScript::Reflect(ClassBuilder<BottomColliderScript>&) {}

}  // namespace sky
