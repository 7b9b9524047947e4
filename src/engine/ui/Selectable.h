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
    Color highlightedColor = Color{1.18f, 1.18f, 1.18f, 1.0f};  // brighter: the keyboard's focus is on it
    Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};

    // Live, its flag set, and no CanvasGroup above switching interaction off.
    bool IsInteractable() const;
    // The tint of the target graphic when not pressed.
    Color CurrentTint() const {
        if (!IsInteractable()) return disabledColor;
        return highlighted_ ? highlightedColor : normalColor;
    }
    // Set by the UI's keyboard and gamepad focus while it rests here.
    bool highlighted() const { return highlighted_; }
    void SetHighlighted(bool on) { highlighted_ = on; }

private:
    bool highlighted_ = false;
};

}  // namespace sky
