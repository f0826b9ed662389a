/*
 * Moves the player through the pages with three flags. OnOpened wires the buttons and starts the
 * upload in the background, so isUploading and isUploadSuccess can change while the player is
 * still reading. OnInputChanged keeps isInputDelete in step with the typed text, and
 * OnSecondDelete checks it before showing the last page. OnThirdContinue starts WaitForUpload,
 * which waits for the upload's answer and then either asks TaskBackup for the deletion or warns.
 * The result goes to the static OnDeleteResult, which needs no dialog.
 */
#include "online/DeleteAccountDialog.h"

#include "app/CommonDialog.h"
#include "app/LoadingIndicator.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"
#include "native/MvFacebook.h"
#include "online/TaskBackup.h"

#include <cctype>

using Kestrel::eUIClassName;

void DeleteAccountDialog::Show(Action closeCallback) {
    // The lambda holds closeCallback by reference and moves from it, so it may run only while Show
    // is still running.
    if (UIMgr* ui = UIMgr::Current())
        ui->OpenUIDialog(eUIClassName::DeleteAccountDialog, [&](engine::SceneObject* o) {
            if (auto* dialog = o ? o->GetComponent<DeleteAccountDialog>() : nullptr)
                dialog->m_closeCallback = std::move(closeCallback);
        });
}

bool DeleteAccountDialog::IsDeleteWord(const std::string& text) {
    const std::string word = engine::Localization::Translate("Delete");
    // Lengths are compared in bytes and nothing is trimmed: against "Delete", "DELETE" passes, but
    // "Delete " has 7 bytes against 6 and fails.
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

void DeleteAccountDialog::OnOpened() {
    QoDialog::OnOpened();
    ShowPage(1);
    auto wire = [this](engine::Handle<engine::Button>& button, void (DeleteAccountDialog::*action)()) {
        if (engine::Button* b = button.Get()) b->onClick.Set(this, [this, action] { (this->*action)(); });
    };
    for (auto* close : {&m_buttonFirstClose, &m_buttonFirstCancel, &m_buttonSecondClose,
                        &m_buttonSecondCancel, &m_buttonThirdClose})
        wire(*close, &DeleteAccountDialog::CloseDialog);
    wire(m_buttonFirstDelete, &DeleteAccountDialog::OnFirstDelete);
    wire(m_buttonSecondDelete, &DeleteAccountDialog::OnSecondDelete);
    wire(m_buttonThirdContinue, &DeleteAccountDialog::OnThirdContinue);
    if (engine::InputField* input = m_deleteInput.Get())
        input->onValueChanged.Set(this, [this](const std::string& text) { OnInputChanged(text); });

    if (MvFacebook::IsLogin()) {
        // Set before FBUpload is called, so that an answer given inside the call is not
        // overwritten.
        isUploading = true;
        // The upload outlives a closed dialog: its answer reaches the dialog only while it exists.
        engine::Handle<DeleteAccountDialog> self(this);
        // Without a TaskBackup the wait ends at once and isUploadSuccess keeps its value, which
        // starts as false and leads to the warning.
        if (TaskBackup* backup = TaskBackup::S())
            backup->FBUpload([self](bool success) {
                if (DeleteAccountDialog* dialog = self.Get()) {
                    dialog->isUploading = false;
                    dialog->isUploadSuccess = success;
                }
            });
        else
            isUploading = false;
    } else {
        // With no login there is nothing to upload, so WaitForUpload can go straight on to the
        // deletion.
        isUploadSuccess = true;
    }
}

void DeleteAccountDialog::ShowPage(int page) {
    if (auto* p = m_firstPopDialog.Get()) p->SetActive(page == 1);
    if (auto* p = m_secondPopDialog.Get()) p->SetActive(page == 2);
    if (auto* p = m_thirdPopDialog.Get()) p->SetActive(page == 3);
}

void DeleteAccountDialog::OnFirstDelete() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    ShowPage(2);
    // The second page starts locked; a text change that matches the word unlocks it.
    isInputDelete = false;
    if (auto* o = m_imageSecondDelete.Get()) o->SetActive(true);
    if (auto* o = m_imageSecondDelete_ok.Get()) o->SetActive(false);
}

void DeleteAccountDialog::OnInputChanged(const std::string& text) {
    isInputDelete = IsDeleteWord(text);
    if (auto* o = m_imageSecondDelete.Get()) o->SetActive(!isInputDelete);
    if (auto* o = m_imageSecondDelete_ok.Get()) o->SetActive(isInputDelete);
}

void DeleteAccountDialog::OnSecondDelete() {
    // The button still takes clicks while it looks disabled, so this flag is what holds the player
    // back.
    if (!isInputDelete) return;
    SFXMgr::S()->Basic(BasicSound::Tap);
    ShowPage(3);
}

void DeleteAccountDialog::OnThirdContinue() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    LoadingIndicator::Show(engine::Localization::Translate("Loading"));
    StartRoutine(WaitForUpload());
}

engine::Routine DeleteAccountDialog::WaitForUpload() {
    // Checks once a frame; if the upload has already answered, the loop is skipped.
    while (isUploading)
        co_await engine::NextFrame();
    UIMgr* ui = UIMgr::Current();
    if (isUploadSuccess) {
        if (TaskBackup* backup = TaskBackup::S())
            backup->onDeleteAccount(&DeleteAccountDialog::OnDeleteResult);
        // The loading indicator stays up here, because OnDeleteResult dismisses it when the answer
        // comes.
        if (ui) ui->CloseUIDialog(eUIClassName::DeleteAccountDialog);
        co_return;
    }
    LoadingIndicator::Dismiss();
    if (ui) ui->CloseUIDialog(eUIClassName::DeleteAccountDialog);
    CommonDialog::ShowWarning(CommonDialog::TranslateOrSelf("SystemError"), nullptr);
}

void DeleteAccountDialog::OnDeleteResult(int status) {
    LoadingIndicator::Dismiss();
    if (status == 0 || status == 1) return;
    if (status == 2) {
        engine::Runtime::Get().RequestQuit();
        return;
    }
    std::string text = CommonDialog::TranslateOrSelf("SystemError");
    // -1 shows the bare error text; another code follows it directly, so 7 gives the text with "7"
    // at its end.
    if (status != -1) text += std::to_string(status);
    CommonDialog::ShowWarning(text, nullptr);
}

void DeleteAccountDialog::CloseDialog() {
    SFXMgr::S()->Basic(BasicSound::CloseDialog);
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::DeleteAccountDialog);
}
