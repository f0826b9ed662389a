/*
 * Opens the dialog with an amount and a callback, writes the amount into the reward label, and on
 * a claim passes that same amount to TaskUpdateBonus before closing. OnClickClaim and OnClosed
 * both end in closeCallback, which is cleared as it is invoked, so whichever comes second finds it
 * empty.
 */
#include "meta/UpdateBonusDialog.h"

#include "app/UIMgr.h"
#include "engine/ui/Widgets.h"
#include "framework/Log.h"
#include "framework/SFXMgr.h"
#include "meta/TaskUpdateBonus.h"

using Kestrel::eUIClassName;

bool UpdateBonusDialog::Show(int bonusNum, Callback closeCallback) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return false;
    engine::SceneObject* o = ui->OpenUIDialog(eUIClassName::UpdateBonusDialog);
    auto* dialog = o ? o->GetComponent<UpdateBonusDialog>() : nullptr;
    // A false return comes before the callback is stored, so this class will not run it.
    if (!dialog) return false;
    SFXMgr::S()->Basic(BasicSound::OpenDialog);
    dialog->bonusNum = bonusNum;
    dialog->closeCallback = BaseTask::Once(std::move(closeCallback));
    return true;
}

void UpdateBonusDialog::OnOpened() {
    QoDialog::OnOpened();
    if (engine::Button* b = m_buttonClaim.Get()) b->onClick.Set(this, [this] { OnClickClaim(); });
    if (engine::Text* t = m_textRewardValue.Get()) t->text(Kestrel::Format("#coin# +{0}", bonusNum));
}

void UpdateBonusDialog::OnClickClaim() {
    // Goes first, so a second press cannot claim again.
    if (engine::Button* b = m_buttonClaim.Get()) b->interactable(false);
    SFXMgr::S()->Basic(BasicSound::Tap);
    if (TaskUpdateBonus* task = TaskUpdateBonus::S()) task->ClaimBonus(bonusNum);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::UpdateBonusDialog);
    BaseTask::InvokeAndClear(closeCallback);
}

void UpdateBonusDialog::OnClosed() {
    QoDialog::OnClosed();
    BaseTask::InvokeAndClear(closeCallback);
}
