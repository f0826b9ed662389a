/*
 * The player either goes on, which asks TaskBackup to withdraw the deletion, or leaves the
 * application. Show stores the follow-up and the loading flag, and OnPlay copies both to locals,
 * closes the dialog and sends the request. The follow-up runs only when the reply is status 0;
 * another status leads to a warning whose action quits.
 */
#include "online/CancelDeleteAccountDialog.h"

#include "app/CommonDialog.h"
#include "app/LoadingIndicator.h"
#include "app/UIMgr.h"
#include "engine/Localization.h"
#include "engine/Runtime.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"
#include "online/TaskBackup.h"
#include "screens/PausePanel.h"
#include "table/GameMgr.h"

using Kestrel::eUIClassName;

void CancelDeleteAccountDialog::Show(Action callback, bool isLoadScene) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    ui->OpenUIDialog(eUIClassName::CancelDeleteAccountDialog, [&](engine::SceneObject* o) {
        auto* dialog = o ? o->GetComponent<CancelDeleteAccountDialog>() : nullptr;
        if (!dialog) return;
        dialog->m_confirmCallback = std::move(callback);
        dialog->m_IsLoadScene = isLoadScene;
    });
}

void CancelDeleteAccountDialog::OnStart() {
    if (GameMgr* game = GameMgr::Peek(); game && game->IsPausingByFull()) PausePanel::ForceClose();
    if (engine::Button* b = m_buttonPlay.Get()) b->onClick.Set(this, [this] { OnPlay(); });
    if (engine::Button* b = m_buttonQuit.Get()) b->onClick.Set(this, [] { Quit(); });
    // Closing the notice counts as quitting, so the player cannot dismiss it and play on with the
    // deletion pending.
    if (engine::Button* b = m_buttonClose.Get()) b->onClick.Set(this, [] { Quit(); });
}

void CancelDeleteAccountDialog::Quit() {
    engine::Runtime::Get().RequestQuit();
}

void CancelDeleteAccountDialog::OnPlay() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    const bool loadScene = m_IsLoadScene;
    Action confirm = std::move(m_confirmCallback);
    m_confirmCallback = nullptr;
    // Shown before the request goes out, because the reply handler takes it down; the other order
    // could leave it up after an immediate reply. With m_IsLoadScene set, this dialog neither
    // shows nor dismisses it.
    if (!loadScene) LoadingIndicator::Show(engine::Localization::Translate("Loading"));
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::CancelDeleteAccountDialog);
    // The handler captures copies and not this, since the dialog is already closed when the reply
    // arrives.
    TaskBackup::S()->onCancelDeleteAccount([loadScene, confirm](int status) {
        if (!loadScene) LoadingIndicator::Dismiss();
        if (status == 0) {
            if (confirm) confirm();
            return;
        }
        CommonDialog::ShowWarning(CommonDialog::TranslateOrSelf("SystemError") + std::to_string(status),
                                  [] { Quit(); });
    });
}
