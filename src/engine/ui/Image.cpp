/*
 * Registers an image's sprite and fill as reflected fields and clamps the fill to 0..1.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace sky {

void Image::Reflect(ClassBuilder<Image>& c) {
    c.Inherits<Graphic>();
    c.Field("sprite", &Image::sprite);
    c.Field("fillAmount", &Image::fillAmount_);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace sky
