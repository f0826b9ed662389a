/*
 * Runs one confirmation for two directions, chosen by m_bUpload. OnStart takes both summaries from
 * TaskBackup and wires the buttons. An upload is answered later, so OnConfirm leaves the dialog
 * open until then, while a restore finishes inside the call. The close callback gets true after a
 * successful upload, the result of FBRecover after a download, and false when the player closes
 * the dialog.
 */
#include "online/FBRecoverConfirmDialog.h"

#include "app/CommonDialog.h"
#include "app/LoadingIndicator.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"

using Kestrel::eUIClassName;

namespace {
std::string Tr(const std::string& term) {
    return CommonDialog::TranslateOrSelf(term);
}
void Close() {
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::FBRecoverConfirmDialog);
}
} // namespace

void FBRecoverConfirmDialog::Show(bool upload, CloseCallback closeCallback) {
    // The lambda borrows closeCallback by reference, so it may run only while Show is still
    // running. OnStart reads m_bUpload and needs it stored first.
    if (UIMgr* ui = UIMgr::Current())
        ui->OpenUIDialog(eUIClassName::FBRecoverConfirmDialog, [&](engine::SceneObject* o) {
            if (auto* dialog = o ? o->GetComponent<FBRecoverConfirmDialog>() : nullptr) {
                dialog->m_bUpload = upload;
                dialog->m_closeCallback = std::move(closeCallback);
            }
        });
}

void FBRecoverConfirmDialog::OnStart() {
    TaskBackup* backup = TaskBackup::S();
    // Without cloud data the labels show 0 coins and rank 1.
    m_cloudData = backup ? backup->GetFBCloudData() : std::nullopt;
    if (backup) m_localData = backup->GetLocalData();
    auto set = [](engine::Handle<engine::Text>& label, const std::string& text) {
        if (engine::Text* t = label.Get()) t->text(text);
    };
    set(m_textTitle, Tr(m_bUpload ? "Upload to Cloud" : "Download from Cloud"));
    set(m_textDescription, Tr(m_bUpload ? "FBUploadConfirmHint" : "FBDownloadConfirmHint"));
    set(m_textCloudCoins, CoinText(m_cloudData ? m_cloudData->coins : 0));
    set(m_textCloudRank, std::to_string(m_cloudData ? m_cloudData->rank : 1));
    set(m_textLocalCoins, CoinText(m_localData.coins));
    set(m_textLocalRank, std::to_string(m_localData.rank));
    if (auto* b = m_buttonConfirm.Get()) b->onClick.Set(this, [this] { OnConfirm(); });
    if (auto* b = m_buttonClose.Get()) b->onClick.Set(this, [this] { OnClose(); });
}

void FBRecoverConfirmDialog::OnConfirm() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    TaskBackup* backup = TaskBackup::S();
    if (!backup) return;
    if (m_bUpload) {
        LoadingIndicator::Show(engine::Localization::Translate("Uploading"));
        // The dialog may be gone when the answer comes: it is reached through its handle only.
        engine::Handle<FBRecoverConfirmDialog> self(this);
        backup->FBUpload([self](bool success) {
            LoadingIndicator::Dismiss();
            // A failed upload leaves the dialog open and its callback in place, so the player can
            // confirm again.
            if (!success) {
                CommonDialog::ShowWarning(Tr("FBUploadDataError"), nullptr);
                return;
            }
            CommonDialog::Show(Tr("Congratulations"), Tr("FBUploadDataSucceed"), std::nullopt, nullptr,
                               false);
            // The callback is moved into a local before Close, since the dialog and its members
            // may not outlive that call. If the dialog is already gone, the local stays empty and
            // nobody is told.
            CloseCallback callback;
            if (FBRecoverConfirmDialog* dialog = self.Get()) callback = std::move(dialog->m_closeCallback);
            if (TaskBackup* task = TaskBackup::S()) task->CancelFBUpload();
            Close();
            if (callback) callback(true);
        });
        return;
    }
    // Taken out before the restore and Close for the same reason; clearing the member keeps a
    // second click from calling it again.
    CloseCallback callback = std::move(m_closeCallback);
    m_closeCallback = nullptr;
    const bool restored = backup->FBRecover();
    Close();
    // A failed restore closes the dialog too; the caller learns of it through false.
    if (callback) callback(restored);
}

void FBRecoverConfirmDialog::OnClose() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    // Closing uses the same order as the download: take the callback, close, then call it.
    CloseCallback callback = std::move(m_closeCallback);
    m_closeCallback = nullptr;
    Close();
    if (callback) callback(false);
}
