#pragma once
// The general message box: a title, a content text, a done button and a close button. Texts that
// are localisation terms are shown translated; a text without translation is shown as it is.
#include "app/QoDialog.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

class CommonDialog : public QoDialog {
public:
    using Action = std::function<void()>;
    using OptText = std::optional<std::string>;

    // Set on the template.
    engine::Handle<engine::Text> m_textTitle;
    engine::Handle<engine::Text> m_textContent;
    engine::Handle<engine::Text> m_textButtonTitle;
    engine::Handle<engine::Button> m_buttonDone;
    engine::Handle<engine::Button> m_buttonClose;

    Action m_clickDoneCallBack;
    bool m_bHideBbanner = false;
    bool m_bHideCloseButton = false;

    // Opens the dialog (or takes the open one) and fills it; a done-button text replaces the
    // template's label.
    static void Show(const OptText& titleText, const OptText& contentText, const OptText& doneButtonText,
                     Action doneCallBack, bool hideClose);
    // Show with the translated title "Warning".
    static void ShowWarning(const OptText& contentText, Action doneCallBack);

    // Fills the open dialog; a second call replaces texts, flags and callback. The coin count is
    // not shown (every caller passes 0). A null title gives the translation of "Message".
    void SetData(const OptText& contentText, Action doneCallBack, int nRewardCoinCount, bool bHideBbanner,
                 bool bHideClose, const OptText& titleText);

    // The translation of a term, or the term itself when there is none.
    static std::string TranslateOrSelf(const std::string& term);

    void OnOpened() override;
    void OnClosed() override;

private:
    void OnClickClose();
    void OnClickDone();
    void ApplyCloseButton();

    bool m_bbannerPaused = false;
};
