/*
 * Chains a category filter in front of the validator the input field already has. A refused
 * character becomes 0, and others go to the earlier validator or pass unchanged.
 */
#include "framework/InputMaskEmoji.h"

#include "engine/Unicode.h"

bool InputMaskEmoji::IsRefused(char32_t c) {
    switch (engine::GetUnicodeCategory(c)) {
    case engine::UnicodeCategory::NonSpacingMark:
    case engine::UnicodeCategory::Format:
    case engine::UnicodeCategory::Surrogate:
    case engine::UnicodeCategory::ModifierSymbol:
    case engine::UnicodeCategory::OtherSymbol:
        return true;
    default:
        return false;
    }
}

void InputMaskEmoji::OnCreate() {
    m_inputField = engine::Handle<engine::InputField>(Owner().GetComponent<engine::InputField>());
    engine::InputField* field = m_inputField.Get();
    if (!field) return;
    // Copied before the assignment below replaces it; the lambda owns this copy and does not refer
    // to the component.
    auto previous = field->onValidateInput;
    field->onValidateInput = [previous](const std::string& text, int index, char32_t c) -> char32_t {
        if (IsRefused(c)) return 0;
        return previous ? previous(text, index, c) : c;
    };
}
