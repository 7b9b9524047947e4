/*
 * A press runs the bound click actions through InvokeBindings, with an empty value because a
 * button has none of its own to pass.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <string>

namespace sky {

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

// Reads the flag alone, so a button blocked by a CanvasGroup above still reports "interactable".
FieldValue Button::ScriptValue() const { return FieldValue{std::string(interactable ? "interactable" : "disabled")}; }

}  // namespace sky
