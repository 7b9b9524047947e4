/*
 * Holds the state of the pressable, draggable and typed-in controls and reports their changes
 * through InvokeBindings. Player-style entry points (Click, SetTextAndEndEdit) first ask
 * IsInteractable, while the plain setters work on a disabled control too. Slider and Toggle store
 * the new value before they notify, so an action that reads the control back sees the new state.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sky {
namespace {

// Byte length of the first `limit` UTF-8 characters, so a cut never splits one.
std::size_t Utf8Prefix(const std::string& s, int limit) {
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto byte = static_cast<unsigned char>(s[i]);
        // Continuation bytes (10xxxxxx) are not counted. The cut falls where the first character
        // past the limit starts: in "aéb" with limit 2, "é" fills bytes 1 and 2, so the result is
        // 3.
        if ((byte & 0xC0) != 0x80 && count++ == limit) return i;
    }
    return s.size();
}

}  // namespace

void Selectable::Reflect(ClassBuilder<Selectable>& c) { c.Field("interactable", &Selectable::interactable); }

bool Selectable::IsInteractable() const { return interactable && IsLive() && ui::GroupsAllowInteraction(gameObject()); }

void Button::Reflect(ClassBuilder<Button>& c) { c.Inherits<Selectable>(); }

bool Button::Click() {
    if (!IsInteractable()) return false;
    InvokeBindings(onClick, ActionArg{}, *this);
    return true;
}

bool Button::IsBoundTo(std::string_view qualified, std::optional<std::string_view> argText) const {
    return std::any_of(onClick.begin(), onClick.end(),
                       [&](const ActionBinding& b) { return b.Matches(qualified, argText); });
}

FieldValue Button::ScriptValue() const { return FieldValue{std::string(interactable ? "interactable" : "disabled")}; }

void Slider::Reflect(ClassBuilder<Slider>& c) {
    c.Inherits<Selectable>();
    c.Field("value", &Slider::value_);
    c.Field("minValue", &Slider::minValue_);
    c.Field("maxValue", &Slider::maxValue_);
    c.Field("wholeNumbers", &Slider::wholeNumbers_);
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    // Equal bounds give 0 instead of a division by zero. A reversed range still works: from 10 to
    // 0, the value 4 gives -6 / -10 = 0.6.
    return span == 0.0f ? 0.0f : (value_ - minValue_) / span;
}

float Slider::Constrain(float v) const {
    // The bounds are sorted because std::clamp is undefined when the low one exceeds the high one.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    // Rounding comes before the clamp, so the bounds have the last word.
    return std::clamp(wholeNumbers_ ? std::round(v) : v, lo, hi);
}

void Slider::Set(float v, bool notify) {
    const float next = Constrain(v);
    // An action that sets the same value again stops here, which keeps a slider and its listener
    // from calling each other endlessly.
    if (next == value_) return;
    value_ = next;
    if (notify) InvokeBindings(onValueChanged, ActionArg{value_}, *this);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Setting the current value again applies the new bounds: 0.8 in a range cut to 0..0.5 becomes
    // 0.5 and is reported.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

bool Slider::IsBoundTo(std::string_view qualified) const {
    return std::any_of(onValueChanged.begin(), onValueChanged.end(),
                       [&](const ActionBinding& b) { return b.Matches(qualified); });
}

void Toggle::Reflect(ClassBuilder<Toggle>& c) {
    c.Inherits<Selectable>();
    c.Field("isOn", &Toggle::isOn_);
}

void Toggle::SetIsOn(bool on) {
    // Setting the state it already has runs no actions.
    if (on == isOn_) return;
    isOn_ = on;
    InvokeBindings(onValueChanged, ActionArg{isOn_}, *this);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void InputField::Reflect(ClassBuilder<InputField>& c) {
    c.Inherits<Selectable>();
    c.Field("text", &InputField::text_);
    c.Field("placeholder", &InputField::placeholder);
    c.Field("characterLimit", &InputField::characterLimit);
}

void InputField::SetText(const std::string& text) {
    // A limit of zero or less keeps the whole text.
    text_ = characterLimit > 0 ? text.substr(0, Utf8Prefix(text, characterLimit)) : text;
}

void InputField::EndEdit() { InvokeBindings(onEndEdit, ActionArg{text_}, *this); }

bool InputField::SetTextAndEndEdit(const std::string& text) {
    if (!IsInteractable()) return false;
    SetText(text);
    EndEdit();
    return true;
}

}  // namespace sky
