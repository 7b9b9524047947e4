/*
 * Flips and reports a switch's state: a click needs an interactable control, and SetIsOn runs the
 * actions only on a change.
 */
#include "engine/ui/Toggle.h"

namespace sky {

void Toggle::Reflect(ClassBuilder<Toggle>& c) {
    c.Inherits<Selectable>();
    c.Field("isOn", &Toggle::isOn_);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    InvokeBindings(onValueChanged, ActionArg{isOn_}, *this);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace sky
