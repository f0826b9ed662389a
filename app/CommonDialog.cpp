/*
 * Shows a message box and runs its answer. Show opens the dialog through the current panel manager
 * and passes texts and callback to SetData, which also connects the buttons. Both buttons close
 * the box through the manager, but only the done button runs the callback. The bbanner is paused
 * on opening, if asked for, and resumed on closing.
 */
#include "app/CommonDialog.h"

#include "ads/ADMgr.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"

using Kestrel::eUIClassName;

std::string CommonDialog::TranslateOrSelf(const std::string& term) {
    return engine::Localization::IsTerm(term) ? engine::Localization::Translate(term) : term;
}

void CommonDialog::Show(const OptText& titleText, const OptText& contentText, const OptText& doneButtonText,
                        Action doneCallBack, bool hideClose) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) {
        engine::Log::Error("ui", "no panel manager for the message " + contentText.value_or(""));
        return;
    }
    // The function captures the arguments of Show by reference, so it has to run before
    // OpenUIDialog returns.
    ui->OpenUIDialog(eUIClassName::CommonDialog, [&](engine::SceneObject* o) {
        auto* dialog = o ? o->GetComponent<CommonDialog>() : nullptr;
        if (!dialog) return;
        dialog->SetData(contentText, std::move(doneCallBack), 0, true, hideClose, titleText);
        if (doneButtonText)
            if (engine::Text* label = dialog->m_textButtonTitle.Get()) label->text(*doneButtonText);
    });
}

void CommonDialog::ShowWarning(const OptText& contentText, Action doneCallBack) {
    Show(TranslateOrSelf("Warning"), contentText, std::nullopt, std::move(doneCallBack), false);
}

void CommonDialog::SetData(const OptText& contentText, Action doneCallBack, int, bool bHideBbanner,
                           bool bHideClose, const OptText& titleText) {
    m_clickDoneCallBack = std::move(doneCallBack);
    m_bHideBbanner = bHideBbanner;
    // Set replaces: however often the data is set, a click runs its handler once.
    if (engine::Button* close = m_buttonClose.Get()) close->onClick.Set(this, [this] { OnClickClose(); });
    if (engine::Button* done = m_buttonDone.Get()) done->onClick.Set(this, [this] { OnClickDone(); });

    // A missing or empty content clears the label, so no earlier text stays in it.
    if (engine::Text* content = m_textContent.Get())
        content->text(contentText && !contentText->empty() ? TranslateOrSelf(*contentText) : std::string());
    // A given title is shown as it is; callers translate it first, as ShowWarning does.
    if (engine::Text* title = m_textTitle.Get())
        title->text(titleText ? *titleText : TranslateOrSelf("Message"));
    m_bHideCloseButton = bHideClose;
    // A box that is already open will not get OnOpened for this data, so the close button is
    // updated at once; otherwise OnOpened does it.
    if (HasOpened()) ApplyCloseButton();
}

void CommonDialog::ApplyCloseButton() {
    if (engine::Button* close = m_buttonClose.Get()) close->Owner().SetActive(!m_bHideCloseButton);
}

void CommonDialog::OnOpened() {
    QoDialog::OnOpened();
    // The second flag records that this dialog made the pause. SetData may change m_bHideBbanner
    // while the box is open, and OnClosed must still resume exactly what was paused.
    if (m_bHideBbanner && !m_bbannerPaused) {
        m_bbannerPaused = true;
        ADMgr::S()->PauseBbanner();
    }
    ApplyCloseButton();
}

void CommonDialog::OnClosed() {
    QoDialog::OnClosed();
    if (m_bbannerPaused) {
        m_bbannerPaused = false;
        ADMgr::S()->ResumeBbanner();
    }
}

// Closing this way leaves the done callback unrun.
void CommonDialog::OnClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::CommonDialog);
}

void CommonDialog::OnClickDone() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    // The callback is taken out and the box closed before it runs. A callback that calls Show
    // again therefore sets up a new message, which this click neither closes nor strips of its own
    // callback.
    Action callback = std::move(m_clickDoneCallBack);
    m_clickDoneCallBack = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::CommonDialog);
    if (callback) callback();
}
