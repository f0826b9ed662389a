#pragma once
// The dialog in which the player types the name shown on the top bar, opened by the top bar's name
// button and the settings panel's name row. The typed text is kept within the field's width
// (characters above code 255 count double) and cut only between whole characters.
#include "app/QoDialog.h"
#include "engine/ui/Widgets.h"

#include <string>

class NameDialog : public QoDialog {
public:
    engine::Handle<engine::InputField> m_inputFieldName;
    engine::Handle<engine::Button> m_buttonOK;
    engine::Handle<engine::Button> m_buttonClose;
    std::string m_strName;

    // The longest prefix of text whose width is within limit: a character below code 256 counts
    // 1, any other character of the basic plane 2, one beyond it (two UTF-16 units) 4.
    static std::string splitNameByUnicode(const std::string& text, int limit);

    void OnOpened() override;
    void OnValueChanged(const std::string& text);
    void onClickOK();
    void onClickClose();
};
