/*
 * Show fills the dialog with a summary of the local data and keeps the caller's callback. The
 * three buttons all end in Close, which closes the dialog and then passes the keep-or-erase answer
 * on; nothing is erased here, that is left to the callback.
 */
#include "online/AccountSelectData.h"

#include "app/UIMgr.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "framework/SFXMgr.h"
#include "screens/PausePanel.h"
#include "table/GameMgr.h"

using Kestrel::eUIClassName;

void AccountSelectData::Show(const TaskBackup::DataSummary& data, CloseCallback closeCallback) {
    UIMgr* ui = UIMgr::Current();
    if (!ui) return;
    // Both data and closeCallback are captured by reference, so the lambda must run before Show
    // returns.
    ui->OpenUIDialog(eUIClassName::AccountSelectData, [&](engine::SceneObject* o) {
        auto* dialog = o ? o->GetComponent<AccountSelectData>() : nullptr;
        if (!dialog) return;
        dialog->m_closeCallback = std::move(closeCallback);
        // 250 coins give the text "#Coin# x250".
        if (engine::Text* t = dialog->m_textCoins.Get()) t->text("#Coin# x" + std::to_string(data.coins));
        if (engine::Text* t = dialog->m_textLevel.Get()) t->text(std::to_string(data.rank));
    });
}

void AccountSelectData::OnStart() {
    if (GameMgr* game = GameMgr::Peek(); game && game->IsPausingByFull()) PausePanel::ForceClose();
    if (engine::Button* b = m_buttonConfirm.Get()) b->onClick.Set(this, [this] { Close(true, true); });
    if (engine::Button* b = m_buttonDelete.Get()) b->onClick.Set(this, [this] { Close(false, false); });
    // Closing passes keep = true, so erasing takes an explicit press of the delete button. The
    // second flag only picks the sound.
    if (engine::Button* b = m_buttonClose.Get()) b->onClick.Set(this, [this] { Close(true, false); });
}

void AccountSelectData::Close(bool keep, bool tap) {
    SFXMgr::S()->Basic(tap ? BasicSound::Tap : BasicSound::CloseDialog);
    // Taken out of the member before the dialog closes, so the answer is given at most once and
    // does not depend on this component still existing.
    CloseCallback callback = std::move(m_closeCallback);
    m_closeCallback = nullptr;
    if (UIMgr* ui = UIMgr::Current()) ui->CloseUIDialog(eUIClassName::AccountSelectData);
    if (callback) callback(keep);
}
