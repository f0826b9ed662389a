/*
 * Turns a rise of the installed version into a stored coin bonus. OnStart compares versions, sets
 * the flag and records the new version. The launch pop-up then offers the amount, and ClaimBonus
 * clears the flag as it pays. The flag alone links these steps.
 */
#include "meta/TaskUpdateBonus.h"

#include "app/DataManager.h"
#include "app/QoGameConfig.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/Utils.h"
#include "meta/UpdateBonusDialog.h"
#include "native/XkJni.h"

std::optional<std::string> TaskUpdateBonus::CheckVersion() {
    const std::string installed = XkJni::GetAppVersion();
    std::string last = LastVersion();
    if (last.empty()) {
        // With no record yet, a player with wins counts as coming from 1.0.0, while one at level 1
        // starts at the installed version and gets no bonus.
        last = TasksMgr::GetCurrentLevel() > 1 ? TasksMgr::kFunctionDefaultVersion : installed;
        SetSettingString("LastVersion", last, false, true);
    }
    if (Utils::ConvertVersionStringToNumber(last) < Utils::ConvertVersionStringToNumber(installed))
        return last;
    return std::nullopt;
}

void TaskUpdateBonus::OnStart() {
    if (!CheckVersion()) return;
    // The flag is set before the version is recorded, because afterwards CheckVersion finds
    // nothing to report.
    SetSettingBool("HasUpdateBonus", true, false, false);
    SetSettingString("LastVersion", XkJni::GetAppVersion(), false, true);
}

void TaskUpdateBonus::ShowAppLaunchNotificationUI(TaskProcessFinishedCallback finishedCallback) {
    showAppLaunchNotificationUICallback = Once(std::move(finishedCallback));
    QoGameConfig* config = QoGameConfig::Current();
    const int bonus = config ? config->GetUpdateBonusThisVersion() : 150;
    TaskProcessFinishedCallback done = showAppLaunchNotificationUICallback;
    // When the dialog does not show, the callback runs here so that the launch flow is not left
    // waiting.
    if (!UpdateBonusDialog::Show(bonus, done)) done();
}

bool TaskUpdateBonus::ClaimBonus(int coins) {
    if (!HasUpdateBonus()) return false;
    SetSettingBool("HasUpdateBonus", false, false, false);
    if (DataManager* data = DataManager::S()) data->AddCoin(coins, true);
    // The coins and the cleared flag reach the disk together.
    PlayerPrefsMgr::Save(true);
    return true;
}
