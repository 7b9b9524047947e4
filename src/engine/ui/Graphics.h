#pragma once

#include <string>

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

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (drawn by name by the desktop; empty: a plain rectangle) tinted by its
// colour. A filled image shows `fillAmount` (0..1) of itself, from the left, the
// bottom or clockwise from the top.
class Image : public Graphic {
    SKY_COMPONENT(Image)
public:
    static void Reflect(ClassBuilder<Image>& c);

    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line or block of text; fontSize is in canvas units. Scripts read it as its text.
// Unlike images, text lets clicks through unless its raycast flag is set: labels lie
// over the controls they name.
class Text : public Graphic {
    SKY_COMPONENT(Text)
public:
    static void Reflect(ClassBuilder<Text>& c);

    std::string text;
    int fontSize = 36;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;

    Text() { raycastTarget = false; }
    FieldValue ScriptValue() const override { return FieldValue{text}; }
};

}  // namespace sky
