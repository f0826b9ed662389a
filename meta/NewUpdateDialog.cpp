/*
 * Show opens the dialog and stores the bonus, the force flag and both callbacks in it; OnOpened
 * reads the first two, so it has to run after they are set. The close click and OnClosed both hand
 * closeCallback to BaseTask::InvokeAndClear, and the wrapper from BaseTask::Once backs up the
 * single run.
 */
#include "meta/NewUpdateDialog.h"

#include "app/UIKit.h"
#include "app/UIMgr.h"
#include "engine/ui/Widgets.h"
#include "framework/Log.h"
#include "framework/SFXMgr.h"
#include "meta/BaseTask.h"
#include "native/XkJni.h"

using Kestrel::eUIClassName;

bool NewUpdateDialog::Show(bool forceUpdate, int bonusNum, Callback closeCallback) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return false;
    engine::SceneObject* o = ui->OpenUIDialog(eUIClassName::NewUpdateDialog);
    auto* dialog = o ? o->GetComponent<NewUpdateDialog>() : nullptr;
    if (!dialog) return false;
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    dialog->bonusNum = bonusNum;
    dialog->forceUpdate = forceUpdate;
    // The game's page in the store of the device.
    dialog->updateCallback = [] { XkJni::GotoRateApp(); };
    dialog->closeCallback = BaseTask::Once(std::move(closeCallback));
    return true;
}

void NewUpdateDialog::OnOpened() {
    QoDialog::OnOpened();
    if (engine::Button* b = m_buttonUpdate.Get()) b->onClick.Set(this, [this] { OnClickUpdate(); });
    if (engine::Button* b = m_buttonClose.Get()) {
        b->onClick.Set(this, [this] { OnClickClose(); });
        // The button's whole object is switched off for a forced update, which leaves the update
        // button as the only one working here.
        b->Owner().SetActive(!forceUpdate);
    }
    if (engine::Text* t = m_textRewardValue.Get()) t->text(Kestrel::Format("#coin# +{0}", bonusNum));
    // The 200 is part of the translation key; the real amount is passed as argument {0}.
    if (engine::Text* t = m_textRewardDescription.Get())
        t->text(Kestrel::Format(UIKit::Tr("Update now and you will get 200 coins"), bonusNum));
}

void NewUpdateDialog::OnClickUpdate() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    if (updateCallback) updateCallback();
}

void NewUpdateDialog::OnClickClose() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    // Runs while the dialog is still open, ahead of the call that OnClosed makes.
    BaseTask::InvokeAndClear(closeCallback);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::NewUpdateDialog);
}

void NewUpdateDialog::OnClosed() {
    QoDialog::OnClosed();
    BaseTask::InvokeAndClear(closeCallback);
}
