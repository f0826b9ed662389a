/*
 * A notice with one outcome: Show opens the dialog and stores the caller's follow-up in it,
 * OnStart wires both buttons to the same handler, and that handler closes the dialog before
 * running the follow-up.
 */
#include "online/AccountIsDeleteDialog.h"

#include "app/UIMgr.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"
#include "screens/PausePanel.h"
#include "table/GameMgr.h"

using Kestrel::eUIClassName;

void AccountIsDeleteDialog::Show(Action done) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    // The lambda captures done by reference, so it must run before Show returns. Without a UI
    // manager or a dialog component the follow-up is never run.
    ui->OpenUIDialog(eUIClassName::AccountIsDeleteDialog, [&](engine::SceneObject* o) {
        if (auto* dialog = o ? o->GetComponent<AccountIsDeleteDialog>() : nullptr)
            dialog->m_confirmCallback = std::move(done);
    });
}

void AccountIsDeleteDialog::OnStart() {
    if (GameMgr* game = GameMgr::Peek(); game && game->IsPausingByFull()) PausePanel::ForceClose();
    for (auto* h : {&m_buttonConfirm, &m_buttonClose})
        if (engine::Button* b = h->Get()) b->onClick.Set(this, [this] { OnConfirm(); });
}

void AccountIsDeleteDialog::OnConfirm() {
    SFXMgr::S()->Basic(BasicSound::Tap);
    // The callback is moved to a local first, so it can still run if closing destroys this
    // component. Clearing the member keeps a second click from running it again.
    Action callback = std::move(m_confirmCallback);
    m_confirmCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::AccountIsDeleteDialog);
    if (callback) callback();
}
