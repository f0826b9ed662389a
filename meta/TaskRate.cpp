/*
 * Decides whether the rating pop-up is due on the way home, and ties the end of that pop-up to the
 * close of the rate dialog.
 */
#include "meta/TaskRate.h"

#include "app/PlayerStorageMgr.h"
#include "app/QoGameConfig.h"
#include "app/UIMgr.h"
#include "screens/RateDialog.h"

bool TaskRate::hasBackToHomeNotificationUI() {
    QoGameConfig* config = QoGameConfig::Current();
    return PlayerStorageMgr::S()->showRatePanelCount() == 0 && config && config->GetAutoShowRate();
}

void TaskRate::ShowBackToHomeNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    // Stored before the dialog opens, because both the close handler and the failure path below
    // take it from this member, and the close comes after this method has returned.
    showBackToHomeNotificationUICallback = std::move(finishedCallback);
    UIMgr* ui = UIMgr::Current();
    engine::SceneObject* opened =
        ui ? ui->OpenUIDialog(Kestrel::eUIClassName::RateDialog,
                              [this](engine::SceneObject* o) {
                                  if (auto* dialog = o ? o->GetComponent<RateDialog>() : nullptr)
                                      dialog->closeCallback = [this] {
                                          InvokeAndClear(showBackToHomeNotificationUICallback);
                                      };
                              })
           : nullptr;
    // A dialog that cannot open ends the pop-up at once, so the flow goes on.
    if (!opened) InvokeAndClear(showBackToHomeNotificationUICallback);
}
