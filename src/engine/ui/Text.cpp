/*
 * Registers the text, its size and boldness on top of Graphic's fields.
 */
#include "engine/ui/Text.h"

namespace sky {

void Text::Reflect(ClassBuilder<Text>& c) {
    c.Inherits<Graphic>();
    c.Field("text", &Text::text);
    c.Field("fontSize", &Text::fontSize);
    c.Field("bold", &Text::bold);
}

}  // namespace sky
