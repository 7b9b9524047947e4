#pragma once

#include <vector>

#include "engine/ui/Bindings.h"
#include "engine/ui/Selectable.h"

namespace sky {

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

}  // namespace sky
