#include "engine/ui/Canvas.h"

#include <cmath>

namespace sky {

void Canvas::Reflect(ClassBuilder<Canvas>& c) {
    c.Field("sortOrder", &Canvas::sortOrder);
    c.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    c.Field("followsInterfaceSize", &Canvas::followsInterfaceSize);
}

float Canvas::ScaleFactor(Vec2 screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    // Blended in log space so that a screen twice as wide and half as high keeps scale 1 at 0.5.
    const float w = std::log2(screenSize.x / referenceResolution.x);
    const float h = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

}  // namespace sky
