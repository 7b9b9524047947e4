/*
 * Stores a typed line cut to its character limit, and hands it to the end-edit actions when
 * editing ends.
 */
#include "engine/ui/InputField.h"

#include <cstddef>

namespace sky {
namespace {

// Byte length of the first `limit` UTF-8 characters, so a cut never splits one.
std::size_t Utf8Prefix(const std::string& s, int limit) {
    int count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto byte = static_cast<unsigned char>(s[i]);
        // Only bytes that start a character count: "né" with limit 1 returns 1, before the two
        // bytes of "é".
        if ((byte & 0xC0) != 0x80 && count++ == limit) return i;
    }
    return s.size();
}

}  // namespace

void InputField::Reflect(ClassBuilder<InputField>& c) {
    c.Inherits<Selectable>();
    c.Field("text", &InputField::text_);
    c.Field("placeholder", &InputField::placeholder);
    c.Field("characterLimit", &InputField::characterLimit);
}

void InputField::SetText(const std::string& text) {
    text_ = characterLimit > 0 ? text.substr(0, Utf8Prefix(text, characterLimit)) : text;
}

void InputField::EndEdit() { InvokeBindings(onEndEdit, ActionArg{text_}, *this); }

bool InputField::SetTextAndEndEdit(const std::string& text) {
    if (!IsInteractable()) return false;
    // The text is stored first, so the actions receive the cut version.
    SetText(text);
    EndEdit();
    return true;
}

}  // namespace sky
