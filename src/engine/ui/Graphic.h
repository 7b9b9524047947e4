#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace sky {

// Something drawn on a canvas, in its object's rectangle. A raycast target takes
// the pointer: it hides whatever lies beneath it from clicks.
class Graphic : public Component {
    SKY_COMPONENT(Graphic)
public:
    static void Reflect(ClassBuilder<Graphic>& c);

    Color color = kWhite;
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace sky
