#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Graphics.h"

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

class Button : public Selectable {
    SKY_COMPONENT(Button)
public:
    static void Reflect(ClassBuilder<Button>& c);

    std::vector<ActionBinding> onClick;

    // Runs the click actions in order, only while the button is interactable; true when it did.
    bool Click();
    // "Class.Action" and argument of each bound action whose target still exists.
    std::vector<BoundAction> boundActions() const { return Describe(onClick); }
    bool IsBoundTo(std::string_view qualified, std::optional<std::string_view> argText = std::nullopt) const;

    // "interactable" or "disabled", by the flag.
    FieldValue ScriptValue() const override;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue. Setting it clamps (and rounds, with whole
// numbers) and runs the change actions with the new value only when it changed.
class Slider : public Selectable {
    SKY_COMPONENT(Slider)
public:
    static void Reflect(ClassBuilder<Slider>& c);

    SliderDirection direction = SliderDirection::LeftToRight;
    std::vector<ActionBinding> onValueChanged;  // actions taking a float

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    float normalizedValue() const;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * t); }
    // The value is clamped into the new range (and reported when that changes it).
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool whole);
    bool IsBoundTo(std::string_view qualified) const;

    FieldValue ScriptValue() const override { return FieldValue{value_}; }

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

// An on/off switch; a click flips it and the change actions get the new state.
class Toggle : public Selectable {
    SKY_COMPONENT(Toggle)
public:
    static void Reflect(ClassBuilder<Toggle>& c);

    std::vector<ActionBinding> onValueChanged;  // actions taking a bool

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    bool Click();

    FieldValue ScriptValue() const override { return FieldValue{isOn_}; }

private:
    bool isOn_ = false;
};

// A line the player types into. The end of editing (leaving the field, or enter)
// runs the end-edit actions with the text.
class InputField : public Selectable {
    SKY_COMPONENT(InputField)
public:
    static void Reflect(ClassBuilder<InputField>& c);

    std::string placeholder;
    int characterLimit = 0;                // characters, not bytes; 0: no limit
    std::vector<ActionBinding> onEndEdit;  // actions taking a string

    const std::string& text() const { return text_; }
    // Cut to the character limit; runs no actions.
    void SetText(const std::string& text);
    void EndEdit();
    // As a player typing `text` and leaving the field: only while interactable; true when it did.
    bool SetTextAndEndEdit(const std::string& text);

    FieldValue ScriptValue() const override { return FieldValue{text_}; }

private:
    std::string text_;
};

}  // namespace sky
