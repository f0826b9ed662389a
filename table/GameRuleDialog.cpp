/*
 * Opens and closes the rule dialogs; the derived class supplies the text object, its term, the
 * banner slot and the class name. ShowGameRuleBbanner leaves a timer running, and m_nTimer holds
 * its id until it fires or the dialog closes, with -1 for none pending.
 */
#include "table/GameRuleDialog.h"

#include "ads/ADMgr.h"
#include "engine/Localization.h"
#include "engine/ui/RectTransform.h"
#include "framework/SFXMgr.h"
#include "framework/Timer.h"
#include "table/GameUi.h"

void RuleDialogBase::OnOpened() {
    QoBbannerDlg::OnOpened();
    if (m_buttonClose) m_buttonClose->onClick.Set(this, [this] { onClickClose(); });
    if (engine::Text* text = ContentText()) text->text(engine::Localization::Translate(Term()) + "\n");
}

void RuleDialogBase::onClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    auto dialog = static_cast<GameUi::Dialog>(ClassName());
    // Closing by name is right only if the manager's open dialog is this object; otherwise the
    // object destroys itself.
    if (GameUi::OpenedDialog(dialog) == &Owner())
        GameUi::CloseDialog(dialog);
    else
        engine::SceneObject::Destroy(&Owner());
}

void RuleDialogBase::ShowGameRuleBbanner() {
    if (!ADMgr::S()->AskForABBanner(Slot(), true)) return;
    // The dialog may be gone when the timer fires, so the callback checks a handle.
    engine::Handle<RuleDialogBase> self(this);
    m_nTimer = Kestrel::Timer::S()->Post2Scale(
        [self](int) {
            if (!self) return;
            self->m_nTimer = -1;
            engine::RectTransform* area =
                self->m_goBbanner ? engine::RectTransform::Of(self->m_goBbanner.Get()) : nullptr;
            self->ShowBbannerAd(area, self->Slot());
        },
        0.5);
}

void RuleDialogBase::OnClosed() {
    QoBbannerDlg::OnClosed();
    if (m_nTimer != -1) {
        if (auto* timer = Kestrel::Timer::Peek()) timer->Cancel(m_nTimer);
        m_nTimer = -1;
    }
}
