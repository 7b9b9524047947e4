/*
 * Binds the renderer's shadow switch to a name in the class builder.
 */
#include "engine/render/Renderer.h"

namespace sky {

void Renderer::Reflect(ClassBuilder<Renderer>& c) { c.Field("castShadows", &Renderer::castShadows); }

}  // namespace sky
