/*
 * Chains the taps on the account rows into callbacks: a login leads to the cloud authorisation,
 * and that leads to a status query whose answer picks the next dialog. Nothing is stored between
 * the steps, so each step asks TaskBackup::S() again and tests the result instead of capturing a
 * pointer. The copy functions read the id through CloudUserId, so the text shown and the text
 * copied come from the same place.
 */
#include "screens/AccountRows.h"

#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/LoadingIndicator.h"
#include "app/QoGameConfig.h"
#include "engine/Localization.h"
#include "engine/System.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/EventSystem.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "native/MvCloud_V2.h"
#include "native/MvFacebook.h"
#include "online/AccountIsDeleteDialog.h"
#include "online/AccountSelectData.h"
#include "online/CancelDeleteAccountDialog.h"
#include "online/TaskBackup.h"
#include "screens/PausePanel.h"
#include "screens/ScreenNav.h"
#include "table/GameMgr.h"

namespace AccountRows {

namespace {

using Kestrel::eUIClassName;

std::string Tr(const std::string& term) {
    return engine::Localization::Translate(term);
}

void OpenRecoverSelect() {
    ScreenNav::OpenDialog(eUIClassName::FBRecoverSelectDialog);
}

// After the account was found deleted: the data on this device is kept, or wiped at the player's
// word and the game started again.
void AfterAccountDeleted() {
    // Without a DataManager the summary reads 0 coins at level 1, the very pair that the test
    // below takes as nothing to keep.
    DataManager* data = DataManager::S();
    TaskBackup::DataSummary summary;
    summary.coins = data ? data->CoinNum() : 0;
    summary.rank = data ? data->Level() : 1;
    // The choice is skipped only when both values are at their start: level 1 with 50 coins, or
    // level 2 with 0 coins, still gets the question.
    if (summary.rank <= 1 && summary.coins <= 0) return;
    AccountSelectData::Show(summary, [](bool keep) {
        if (keep) return;
        PlayerPrefsMgr::DeleteAllData();
        // The wipe goes to the disk now: a kill right after it must not bring the old data back.
        PlayerPrefsMgr::Save(true);
        if (GameMgr* game = GameMgr::Peek(); game && game->IsPausingByFull()) PausePanel::ForceClose();
        Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RestartApp);
    });
}

void OnAccountStatus(int status) {
    // The status arrives as a plain int, so a value outside the three named cases is possible; it
    // ends in the error warning.
    switch (static_cast<TaskBackup::AccountStatusEnum>(status)) {
    case TaskBackup::AccountStatusEnum::Deleting:
        CancelDeleteAccountDialog::Show(&OpenRecoverSelect, false);
        return;
    case TaskBackup::AccountStatusEnum::Deleted:
        MvFacebook::Logout();
        AccountIsDeleteDialog::Show(&AfterAccountDeleted);
        return;
    case TaskBackup::AccountStatusEnum::Normal:
        SFXMgr::S()->Basic(BasicSound::Tap);
        OpenRecoverSelect();
        return;
    default:
        CommonDialog::ShowWarning(Tr("SystemError"), nullptr);
        return;
    }
}

} // namespace

void LoginAndBackup() {
    TaskBackup* backup = TaskBackup::S();
    if (!backup) {
        CommonDialog::ShowWarning(Tr("SystemError"), nullptr);
        return;
    }
    // A player already logged in goes straight to the dialog, without the authorisation and the
    // status query below.
    if (backup->GetFBIsLogin()) {
        SFXMgr::S()->Basic(BasicSound::Tap);
        OpenRecoverSelect();
        return;
    }
    backup->FbLogin([](bool loggedIn) {
        if (!loggedIn) {
            CommonDialog::ShowWarning(Tr(TaskBackup::LoginFailureTerm()), nullptr);
            return;
        }
        // From here each path has to dismiss the indicator: the missing-task branch does it at
        // once, the authorisation callback as its first step, before a warning or dialog can open.
        LoadingIndicator::Show(Tr("Loading"));
        TaskBackup* task = TaskBackup::S();
        if (!task) {
            LoadingIndicator::Dismiss();
            CommonDialog::ShowWarning(Tr("SystemError"), nullptr);
            return;
        }
        task->CloudAuth([](bool authorised) {
            LoadingIndicator::Dismiss();
            TaskBackup* t = TaskBackup::S();
            if (!authorised || !t) {
                CommonDialog::ShowWarning(Tr("LoginFailed"), nullptr);
                return;
            }
            t->GetFBLoginAccountStatus(&OnAccountStatus);
        });
    });
}

void DeleteAccount() {
    QoGameConfig* config = QoGameConfig::Current();
    // Without a config the in-game dialog is used; the web page needs a config that says the
    // switch is off.
    if (config && !config->GetDeleteAccountOpen()) {
        engine::System::OpenURL(kDeleteAccountPage);
        return;
    }
    SFXMgr::S()->Basic(BasicSound::Tap);
    ScreenNav::OpenDialog(eUIClassName::DeleteAccountDialog);
}

std::string CloudUserId() {
    if (!MvCloud_V2::IsAuthorized()) return "null";
    return MvCloud_V2::GetUserId();
}

bool CopyIdVisible() {
    TaskBackup* backup = TaskBackup::S();
    return backup && backup->GetFBIsLogin() && MvCloud_V2::IsAuthorized();
}

std::string CopyIdText() {
    // The hint follows the id directly, so a space or bracket between them has to come from the
    // translation.
    return Tr("ID") + ": " + CloudUserId() + Tr("ClickToCopy");
}

bool CopyId() {
    std::string id = CloudUserId();
    engine::System::SetClipboardText(id);
    return true;
}

void CopyIdWithBubble(engine::SceneObject* bubble) {
    CopyId();
    if (!bubble) return;
    bubble->SetActive(true);
    if (auto* text = bubble->GetComponentInChildren<engine::Text>()) text->text(Tr("Clipboard"));
    // The bubble can be destroyed during the 1.5 seconds, so the delayed call holds a handle and
    // tests it, not the raw pointer.
    engine::Handle<engine::SceneObject> shown(bubble);
    engine::Tweens::DelayedCall(1.5, [shown] {
        if (shown) shown->SetActive(false);
    });
}

} // namespace AccountRows
