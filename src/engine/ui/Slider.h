#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Bindings.h"
#include "engine/ui/Selectable.h"

namespace sky {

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

}  // namespace sky
