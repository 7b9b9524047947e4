/*
 * Registers the raycast flag as a reflected field; the colour is not registered here.
 */
#include "engine/ui/Graphic.h"

namespace sky {

void Graphic::Reflect(ClassBuilder<Graphic>& c) { c.Field("raycastTarget", &Graphic::raycastTarget); }

}  // namespace sky
