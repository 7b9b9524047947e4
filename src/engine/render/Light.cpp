/*
 * Binds a light's kind, intensity, range and shadow switch to names in the class builder.
 */
#include "engine/render/Light.h"

namespace sky {

void Light::Reflect(ClassBuilder<Light>& c) {
    c.Field("kind", &Light::kind);
    c.Field("intensity", &Light::intensity);
    c.Field("range", &Light::range);
    c.Field("shadows", &Light::shadows);
}

}  // namespace sky
