#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handles.h"
#include "engine/core/Reflection.h"

namespace sky {

// One entry of a control's event list: a registered action of a component, called
// by name through the reflection registry, as the scenes wire buttons.
struct ActionBinding {
    Ref<Component> target;
    std::string action;
    // A fixed argument. Left empty, the control passes its own value (a slider its
    // value, an input field its text, a toggle its state).
    ActionArg arg;

    // "Class.Action", empty once the target is gone.
    std::string QualifiedName() const;
    // True when `qualified` names this action on the target's class or one of its
    // bases and, when `argText` is given, the fixed argument equals it parsed to the
    // action's kind ("LevelSelection.OnMode", "2").
    bool Matches(std::string_view qualified, std::optional<std::string_view> argText = std::nullopt) const;
};

ActionBinding Bind(Component& target, std::string action, ActionArg arg = {});

// An action as a script names it: "Class.Action" and its fixed argument.
struct BoundAction {
    std::string action;
    ActionArg arg;
};
std::vector<BoundAction> Describe(const std::vector<ActionBinding>& bindings);

// Calls the bindings in order on a copy of the list, so an action may rewire the
// control. A target that is gone is skipped; an unknown action or an argument of
// the wrong kind is logged as an error naming `owner` and skipped. Ints and floats
// convert into each other.
void InvokeBindings(const std::vector<ActionBinding>& bindings, const ActionArg& value, const Component& owner);

// "2", "0.5", "true", the string itself; empty for none.
std::string ArgText(const ActionArg& arg);

}  // namespace sky
