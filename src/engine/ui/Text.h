#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace sky {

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
