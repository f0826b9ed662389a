#pragma once
// Keeps emoji and similar symbols out of a text-input field: marks, format characters, surrogates,
// modifier and other symbols are refused as they are typed.
#include "engine/Object.h"
#include "engine/ui/Widgets.h"

class InputMaskEmoji : public engine::Component {
public:
    engine::Handle<engine::InputField> m_inputField;

    static bool IsRefused(char32_t c);
    void OnCreate() override;
};
