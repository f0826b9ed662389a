/*
 * Opens the notice and stores its close callback. OK and OnClosed both finish through
 * InvokeAndClear on that one member, so the later of the two finds nothing left to run.
 */
#include "meta/GiftUpgradeDialog.h"

#include "app/UIMgr.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"
#include "meta/BaseTask.h"

using Kestrel::eUIClassName;

bool GiftUpgradeDialog::Show(CloseCallback closeCallback) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return false;
    engine::SceneObject* o = ui->OpenUIDialog(eUIClassName::GiftUpgradeDialog);
    auto* dialog = o ? o->GetComponent<GiftUpgradeDialog>() : nullptr;
    // On false the callback was neither stored nor run, so the caller has to carry on by itself.
    if (!dialog) return false;
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    dialog->m_closeCallback = BaseTask::Once(std::move(closeCallback));
    return true;
}

void GiftUpgradeDialog::OnCreated() {
    QoDialog::OnCreated();
    if (engine::Button* b = m_buttonOK.Get()) b->onClick.Set(this, [this] { OnClickOK(); });
}

void GiftUpgradeDialog::OnClickOK() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    // Closing comes first, so the callback runs when the notice has already been told to go.
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::GiftUpgradeDialog);
    BaseTask::InvokeAndClear(m_closeCallback);
}

void GiftUpgradeDialog::OnClosed() {
    QoDialog::OnClosed();
    BaseTask::InvokeAndClear(m_closeCallback);
}
