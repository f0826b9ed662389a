/*
 * Fill stores the row's index and refreshes the parts that exist; a tap on the button that Bind
 * joined hands this stored index to the callback.
 */
#include "screens/LanguageTableCell.h"

void LanguageTableCell::Fill(int rowIndex, const std::string& name, bool selected) {
    m_index = rowIndex;
    if (engine::Text* t = m_textName.Get()) t->text(name);
    if (engine::SceneObject* check = m_goChecker.Get()) check->SetActive(selected);
}

void LanguageTableCell::Bind(SelectedCallback callback) {
    selectedCallback = std::move(callback);
    if (engine::Button* b = m_buttonMain.Get()) b->onClick.Set(this, [this] { onClickMain(); });
}

void LanguageTableCell::onClickMain() {
    if (selectedCallback) selectedCallback(m_index);
}
