#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace sky {

// Base of the controls the player presses, drags and types into.
class Selectable : public Component {
    SKY_COMPONENT(Selectable)
public:
    static void Reflect(ClassBuilder<Selectable>& c);

    bool interactable = true;
    // The graphic the control tints with its state (usually the image on its object).
    Ref<Graphic> targetGraphic;
    Color normalColor = kWhite;
    Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};

    // Live, its flag set, and no CanvasGroup above switching interaction off.
    bool IsInteractable() const;
    // The tint of the target graphic when not pressed.
    Color CurrentTint() const { return IsInteractable() ? normalColor : disabledColor; }
};

}  // namespace sky
