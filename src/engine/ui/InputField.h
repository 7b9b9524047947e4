#pragma once

#include <string>
#include <vector>

#include "engine/ui/Bindings.h"
#include "engine/ui/Selectable.h"

namespace sky {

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
