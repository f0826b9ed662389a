/*
 * Leads a player from login to an upload or a download, which both need the cloud's data fetched
 * first. That fetch starts on opening if the player is logged in, or after a login and CloudAuth.
 * OnDownloaded checks the account status before Continue records the outcome in m_dataIsReady and
 * m_dataIsValid. A click that comes before the data is ready is remembered in m_forceClickIndex
 * and carried out by Continue. The confirmation dialog does the transfer itself, and OnClosed
 * cancels what is still running.
 */
#include "online/FBRecoverSelectDialog.h"

#include "app/CommonDialog.h"
#include "app/DataManager.h"
#include "app/LoadingIndicator.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/ui/Widgets.h"
#include "framework/EventSystem.h"
#include "framework/Messages.h"
#include "framework/PlayerPrefsMgr.h"
#include "framework/SFXMgr.h"
#include "native/MvFacebook.h"
#include "native/SdkTA.h"
#include "native/TAData.h"
#include "native/XkJni.h"
#include "online/AccountIsDeleteDialog.h"
#include "online/AccountSelectData.h"
#include "online/CancelDeleteAccountDialog.h"
#include "online/FBRecoverConfirmDialog.h"
#include "online/TaskBackup.h"
#include "screens/PausePanel.h"
#include "table/GameMgr.h"

using Kestrel::eUIClassName;

namespace {
void Warn(const std::string& term) {
    CommonDialog::ShowWarning(CommonDialog::TranslateOrSelf(term), nullptr);
}
void Tap() {
    SFXMgr::S()->Basic(BasicSound::Tap);
}
} // namespace

void FBRecoverSelectDialog::Show() {
    if (UIMgr* ui = UIMgr::Current()) ui->OpenUIDialog(eUIClassName::FBRecoverSelectDialog);
}

void FBRecoverSelectDialog::DisplayErrorMessage(const std::string& text) {
    CommonDialog::ShowWarning(text, nullptr);
}

void FBRecoverSelectDialog::Close() {
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::FBRecoverSelectDialog);
}

void FBRecoverSelectDialog::OnOpened() {
    QoDialog::OnOpened();
    TaskBackup* backup = TaskBackup::S();
    // A missing TaskBackup counts as logged out, so the login button is shown.
    const bool loggedIn = backup && backup->GetFBIsLogin();
    // Each button's parent is switched instead of the button, so whatever shares that parent
    // appears and disappears with it.
    auto parentOf = [](engine::Handle<engine::Button>& b) -> engine::SceneObject* {
        return b ? b->Owner().Parent() : nullptr;
    };
    if (auto* p = parentOf(m_buttonFBLogin)) p->SetActive(!loggedIn);
    if (auto* p = parentOf(m_buttonUpload)) p->SetActive(loggedIn);
    if (auto* p = parentOf(m_buttonDownload)) p->SetActive(loggedIn);
    if (auto* b = m_buttonFBLogin.Get()) b->onClick.Set(this, [this] { OnLogin(); });
    if (auto* b = m_buttonUpload.Get()) b->onClick.Set(this, [this] { OnUploadOrDownload(0); });
    if (auto* b = m_buttonDownload.Get()) b->onClick.Set(this, [this] { OnUploadOrDownload(1); });
    if (auto* b = m_buttonClose.Get())
        b->onClick.Set(this, [] {
            Tap();
            Close();
        });
    // Fetches ahead of the first click, so the data may already be there when the player chooses.
    if (loggedIn) Download();
}

void FBRecoverSelectDialog::OnClosed() {
    QoDialog::OnClosed();
    if (TaskBackup* backup = TaskBackup::S()) {
        // These three cancels keep late answers from reaching a closed dialog; the handles held by
        // the callbacks are a second guard.
        backup->CancelFBLogin();
        backup->CancelFBDownload();
        backup->CancelAccountData();
    }
}

void FBRecoverSelectDialog::Download() {
    TaskBackup* backup = TaskBackup::S();
    if (!backup) return;
    // Set before FBDownload, so that an answer given inside the call can clear it again.
    m_isDownloading = true;
    // Cancelled when the dialog goes (OnClosed), so the answer only comes while it exists.
    engine::Handle<FBRecoverSelectDialog> self(this);
    backup->FBDownload([self](bool success) {
        if (FBRecoverSelectDialog* dialog = self.Get()) dialog->OnDownloaded(success);
    });
}

void FBRecoverSelectDialog::OnDownloaded(bool success) {
    m_isDownloading = false;
    LoadingIndicator::Dismiss();
    TaskBackup* backup = TaskBackup::S();
    // -1 stands for a missing TaskBackup. It matches neither check below and goes on to Continue.
    int status = backup ? backup->AccountStatus : -1;
    if (status == 2) {
        engine::Handle<FBRecoverSelectDialog> self(this);
        // The download's outcome is carried through this dialog, so Continue later gets the same
        // success value.
        CancelDeleteAccountDialog::Show(
            [self, success] {
                if (FBRecoverSelectDialog* dialog = self.Get()) dialog->Continue(success);
            },
            false);
        return;
    }
    if (status == 1) {
        DeletedAccount();
        return;
    }
    Continue(success);
}

void FBRecoverSelectDialog::Continue(bool success) {
    TaskBackup* backup = TaskBackup::S();
    if (success) {
        m_dataIsReady = true;
        // Ready and valid differ: a download can succeed and still find no backup. Upload then
        // works, while GoToDownload warns.
        m_dataIsValid = backup && backup->GetFBCloudData().has_value();
        // Set when a click was waiting for the data; index 1 goes to the download, otherwise to
        // the upload.
        if (m_isForceDownload) {
            if (m_forceClickIndex == 1)
                GoToDownload();
            else
                GoToUpload();
        }
        return;
    }
    m_dataIsReady = false;
    m_dataIsValid = false;
    // A failure is reported only if the player has clicked; a failed fetch in the background stays
    // silent.
    if (m_isForceDownload) Warn("FBGetCloudDataError");
}

void FBRecoverSelectDialog::OnLogin() {
    Tap();
    TaskBackup* backup = TaskBackup::S();
    if (!backup) return;
    engine::Handle<FBRecoverSelectDialog> self(this);
    backup->FbLogin([self](bool loggedIn) {
        FBRecoverSelectDialog* dialog = self.Get();
        if (!dialog) return;
        if (!loggedIn) {
            Warn(TaskBackup::LoginFailureTerm());
            return;
        }
        // The buttons below appear before CloudAuth has answered, so this flag makes
        // OnUploadOrDownload ignore clicks until then.
        dialog->m_isCloudAuth = true;
        // The buttons themselves: the content keeps their parents shown as the login needs.
        if (auto* b = dialog->m_buttonFBLogin.Get()) b->Owner().SetActive(false);
        for (auto* h : {&dialog->m_buttonUpload, &dialog->m_buttonDownload})
            if (auto* b = h->Get()) {
                b->Owner().SetActive(true);
                // The parent has to be shown as well, because OnOpened hid it for a player who was
                // not logged in.
                if (auto* p = b->Owner().Parent()) p->SetActive(true);
            }
        if (auto* p = dialog->m_buttonFBLogin ? dialog->m_buttonFBLogin->Owner().Parent() : nullptr)
            p->SetActive(false);
        TaskBackup* task = TaskBackup::S();
        if (!task) return;
        task->CloudAuth([self](bool authorised) {
            FBRecoverSelectDialog* d = self.Get();
            if (!d) return;
            d->m_isCloudAuth = false;
            if (!authorised) {
                Warn("LoginFailed");
                return;
            }
            TaskBackup* t = TaskBackup::S();
            // Only status 0 goes straight to the download. Unlike in OnDownloaded, an unknown
            // status, or -1 for a missing TaskBackup, ends in a warning.
            int status = t ? t->AccountStatus : -1;
            switch (status) {
            case 0:
                d->Download();
                return;
            case 1:
                d->DeletedAccount();
                return;
            case 2:
                CancelDeleteAccountDialog::Show(
                    [self] {
                        if (FBRecoverSelectDialog* again = self.Get()) again->Download();
                    },
                    false);
                return;
            default:
                Warn("SystemError");
                return;
            }
        });
    });
}

// Index 0 means upload and 1 means download. There are three cases: a fetch is running, the data
// is ready, or a new fetch is needed.
void FBRecoverSelectDialog::OnUploadOrDownload(int index) {
    Tap();
    if (m_isCloudAuth) return;
    if (m_isDownloading) {
        // No second fetch is started; the click waits for the running one, and a later click
        // replaces the index.
        m_forceClickIndex = index;
        m_isForceDownload = true;
        LoadingIndicator::Show(engine::Localization::Translate("Loading"));
        return;
    }
    if (m_dataIsReady) {
        if (index == 0)
            GoToUpload();
        else
            GoToDownload();
        return;
    }
    // Stored before Download, since Continue reads both values as soon as the answer comes.
    m_forceClickIndex = index;
    m_isForceDownload = true;
    LoadingIndicator::Show(engine::Localization::Translate("Loading"));
    Download();
}

// Logs out first and then finds out whether this device holds progress worth asking about.
void FBRecoverSelectDialog::DeletedAccount() {
    MvFacebook::Logout();
    AccountIsDeleteDialog::Show([] {
        DataManager* data = DataManager::S();
        const int level = data ? data->Level() : 1;
        const int coins = data ? data->CoinNum() : 0;
        // Level 1 with 0 coins counts as no progress and closes at once, as does a missing
        // DataManager through the defaults above. Level 1 with 50 coins still brings up the
        // question.
        if (level <= 1 && coins <= 0) {
            Close();
            return;
        }
        TaskBackup::DataSummary summary;
        summary.rank = level;
        summary.coins = coins;
        AccountSelectData::Show(summary, [](bool keep) {
            if (!keep) {
                // The data is deleted and saved before the restart is requested, so the restarted
                // app does not load the old progress.
                PlayerPrefsMgr::DeleteAllData();
                PlayerPrefsMgr::Save(true);
                if (GameMgr* game = GameMgr::Peek(); game && game->IsPausingByFull())
                    PausePanel::ForceClose();
                Kestrel::EventSystem::S()->Send(Kestrel::eUICommonMessage::RestartApp);
            }
            Close();
        });
    });
}

void FBRecoverSelectDialog::GoToUpload() {
    FBRecoverConfirmDialog::Show(true, [](bool confirmed) {
        // Backing out of the confirmation leaves this dialog open for another choice.
        if (confirmed) Close();
    });
}

void FBRecoverSelectDialog::GoToDownload() {
    if (!m_dataIsValid) {
        Warn("FBCloudDataIsNull");
        return;
    }
    FBRecoverConfirmDialog::Show(false, [](bool confirmed) {
        // False means that the player closed the confirmation or that the restore failed; this
        // dialog stays open in both cases.
        if (!confirmed) return;
        TaskBackup* backup = TaskBackup::S();
        // The restore already ran (the confirmation restored the data and asked for the restart).
        JsonData json = backup && backup->FbCloudJsonData() ? *backup->FbCloudJsonData() : JsonData();
        TaskBackup::TakeOverAnalytics(json, "FB数据转移，原账号开启TA上传，新安装SdkTa随机关闭，手动开启TA",
                                      "FB数据恢复，原账号关闭TA上传，新安装SdkTa随即开启，手动关闭TA",
                                      "fb_recover");
        // Comes after the analytics takeover, which still uses the downloaded JSON; without that
        // JSON the takeover gets an empty object.
        if (backup) backup->CancelFBDownload();
        Close();
    });
}
