/*
 * Loads the stored name into the field, cuts it to the allowed width on each change and saves the
 * trimmed text on OK.
 */
#include "screens/NameDialog.h"

#include "app/PlayerStorageMgr.h"
#include "engine/Unicode.h"
#include "framework/SFXMgr.h"
#include "screens/ScreenNav.h"

namespace {

// "  Al Bo " has its first kept character at 2 and its last at 6, so 5 characters remain. Text of
// blanks alone gives an empty result.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

} // namespace

// Stops at the first character that does not fit, even if a narrower one follows: with limit 3,
// two wide characters and an "a" leave one wide character. A limit of 0 or less cuts nothing.
std::string NameDialog::splitNameByUnicode(const std::string& text, int limit) {
    std::u32string points = engine::DecodeUtf8(text);
    std::u32string kept;
    int width = 0;
    for (char32_t c : points) {
        int w = c < 256 ? 1 : c <= 0xFFFF ? 2 : 4;
        if (limit > 0 && width + w > limit) break;
        width += w;
        kept.push_back(c);
    }
    return engine::EncodeUtf8(kept);
}

void NameDialog::OnOpened() {
    QoDialog::OnOpened();
    if (m_buttonOK) m_buttonOK->onClick.Set(this, [this] { onClickOK(); });
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { onClickClose(); });
    if (m_inputFieldName) {
        m_inputFieldName->onValueChanged.Set(this, [this](const std::string& t) { OnValueChanged(t); });
        m_inputFieldName->text(PlayerStorageMgr::S()->name());
        // Called directly so that the OK button's state matches the stored name from the start.
        OnValueChanged(m_inputFieldName->text());
    }
}

void NameDialog::OnValueChanged(const std::string& text) {
    if (!m_inputFieldName) return;
    // The field itself counts characters; the name's width counts wide characters double.
    std::string kept = splitNameByUnicode(text, m_inputFieldName->characterLimit());
    // Written back only when it was cut, so a change event raised by this call finds nothing more
    // to cut.
    if (kept != text) m_inputFieldName->text(kept);
    if (m_buttonOK) m_buttonOK->interactable(!Trim(kept).empty());
}

void NameDialog::onClickOK() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    std::string name = Trim(m_inputFieldName ? m_inputFieldName->text() : std::string());
    if (name.empty()) return;
    PlayerStorageMgr::S()->name(name);
    onClickClose();
}

void NameDialog::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    ScreenNav::CloseDialog(Kestrel::eUIClassName::NameDialog);
}
