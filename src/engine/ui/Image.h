#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace sky {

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

}  // namespace sky
