/*
 * Opens the invite dialog on the way home and runs the stored callback when it closes, or at once
 * if no dialog is found.
 */
#include "meta/TaskFBInvite.h"

#include "app/UIMgr.h"
#include "screens/UIFBMessengerInviteDialog.h"

void TaskFBInvite::ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showBackToHomeNotificationUICallback = std::move(finishedCallback);
    UIFBMessengerInviteDialog::Show(nullptr, false);
    UIMgr* ui = UIMgr::Current();
    engine::SceneObject* o =
        ui ? ui->GetOpenedDialogByName(Kestrel::eUIClassName::FBMessengerInviteDialog) : nullptr;
    auto* dialog = o ? o->GetComponent<UIFBMessengerInviteDialog>() : nullptr;
    // With no dialog there is no closeCallback to wait for, and the caller would never hear back.
    if (!dialog) {
        InvokeAndClear(showBackToHomeNotificationUICallback);
        return;
    }
    dialog->closeCallback = [this] { InvokeAndClear(showBackToHomeNotificationUICallback); };
}
