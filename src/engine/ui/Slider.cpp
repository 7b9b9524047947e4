/*
 * Keeps a slider's value inside its range: the public setters all end in Set, which constrains the
 * number, stops when nothing changed and otherwise stores it before running the change actions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace sky {

void Slider::Reflect(ClassBuilder<Slider>& c) {
    c.Inherits<Selectable>();
    c.Field("value", &Slider::value_);
    c.Field("minValue", &Slider::minValue_);
    c.Field("maxValue", &Slider::maxValue_);
    c.Field("wholeNumbers", &Slider::wholeNumbers_);
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    // An empty range reads as 0 instead of dividing by zero. A reversed one works too: 10 to 0
    // with value 4 gives -6 / -10 = 0.6.
    return span == 0.0f ? 0.0f : (value_ - minValue_) / span;
}

float Slider::Constrain(float v) const {
    // std::clamp needs its bounds in order, and a range may be reversed: with 10 to 0, 12 becomes
    // 10.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    return std::clamp(wholeNumbers_ ? std::round(v) : v, lo, hi);
}

void Slider::Set(float v, bool notify) {
    const float next = Constrain(v);
    if (next == value_) return;
    value_ = next;
    if (notify) InvokeBindings(onValueChanged, ActionArg{value_}, *this);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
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

}  // namespace sky
