/*
 * Registers the reflected fields of the drawn elements, with Image and Text building on those of
 * Graphic, and keeps an image's fill in range.
 */
#include "engine/ui/Graphics.h"

#include <algorithm>

namespace sky {

void Graphic::Reflect(ClassBuilder<Graphic>& c) { c.Field("raycastTarget", &Graphic::raycastTarget); }

void Image::Reflect(ClassBuilder<Image>& c) {
    c.Inherits<Graphic>();
    c.Field("sprite", &Image::sprite);
    c.Field("fillAmount", &Image::fillAmount_);
}

// Out-of-range amounts are pulled to the nearest end: 1.3 is stored as 1.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Text::Reflect(ClassBuilder<Text>& c) {
    c.Inherits<Graphic>();
    c.Field("text", &Text::text);
    c.Field("fontSize", &Text::fontSize);
    c.Field("bold", &Text::bold);
}

}  // namespace sky
