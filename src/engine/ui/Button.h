#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/Bindings.h"
#include "engine/ui/Selectable.h"

namespace sky {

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

}  // namespace sky
